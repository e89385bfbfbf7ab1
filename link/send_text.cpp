#include "link/send_text.h"

#include "link/port_writer.h"
#include "link/text_bytes.h"

namespace pq207 {

std::int32_t sendText(const DeviceRecord& record, std::int32_t mode, TextView text) {
  ByteBuffer bytes;
  switch (mode) {
    case sendModePlain:
      textToBytes(text, bytes);
      break;
    case sendModeHex:
      hexTextToBytes(text, bytes);
      break;
    default:
      return 0;
  }
  return writePort(record, bytes);
}

}  // namespace pq207
