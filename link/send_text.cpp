#include "link/send_text.h"

#include "link/port_writer.h"
#include "link/text_bytes.h"

namespace pq207 {

bool sendText(const DeviceRecord& record, SendMode mode, TextView text) {
  ByteBuffer bytes;
  switch (mode) {
    case SendMode::Plain:
      textToBytes(text, bytes);
      break;
    case SendMode::Hex:
      hexTextToBytes(text, bytes);
      break;
    default:  // a value cast to SendMode that names no mode
      return false;
  }
  return writePort(record, bytes);
}

}  // namespace pq207
