#include "link/port_writer.h"

#include "platform/serial.h"

namespace pq207 {
namespace {

bool hasPort(platform::PortHandle handle) { return handle != 0 && handle != -1; }

}  // namespace

std::int32_t writePort(const DeviceRecord& record, const ByteBuffer& bytes) {
  if (record.linkState != linkStateUp || !hasPort(record.portHandle)) return 0;
  // The platform's write blocks until every byte is taken or the write fails, so the overlapped
  // write with its event and the synchronous write of the two builds are the same call here.
  const bool written = platform::writePortBytes(record.portHandle, bytes.GetData(),
                                                static_cast<std::size_t>(bytes.GetSize()));
  return written ? 1 : 0;
}

}  // namespace pq207
