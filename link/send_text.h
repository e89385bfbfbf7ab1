#pragma once
// Turning a text into bytes and writing them in one call.

#include <cstdint>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

enum class SendMode : std::int32_t {
  Plain = 0,  // the text's bytes (textToBytes)
  Hex = 1,    // hexadecimal digit pairs (hexTextToBytes)
};

// Converts the text by `mode` and returns writePort's result; false without writing for a value
// that is no mode. A hexadecimal text that is refused leaves the buffer empty, and the empty
// buffer is still written. Never waits for the printer to be ready.
bool sendText(const DeviceRecord& record, SendMode mode, TextView text);

}  // namespace pq207
