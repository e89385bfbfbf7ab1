#include "link/port_writer.h"

#include "platform/serial.h"

namespace pq207 {
namespace {

// The x86 build writes overlapped, with an event to wait on; the Windows CE build has no
// overlapped files and writes in one synchronous call.
constexpr platform::PortWriteMode portWriteMode() {
  return windowsCeBuild ? platform::PortWriteMode::Synchronous
                        : platform::PortWriteMode::Overlapped;
}

}  // namespace

bool writePort(const DeviceRecord& record, const ByteBuffer& bytes) {
  if (record.linkState != linkStateUp || !hasPort(record)) return false;
  // Either way the platform's write returns only once every byte is taken or the write failed.
  return platform::writePortBytes(record.portHandle, bytes.GetData(),
                                  static_cast<std::size_t>(bytes.GetSize()), portWriteMode());
}

}  // namespace pq207
