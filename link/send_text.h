#pragma once
// Turning a text into bytes and writing them in one call.

#include <cstdint>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

inline constexpr std::int32_t sendModePlain = 0;  // the text's bytes (textToBytes)
inline constexpr std::int32_t sendModeHex = 1;    // hexadecimal digit pairs (hexTextToBytes)

// Converts the text by `mode` and returns writePort's result; 0 without writing for any other
// mode. A hexadecimal text that is refused leaves the buffer empty, and the empty buffer is
// still written. Never waits for the printer to be ready.
std::int32_t sendText(const DeviceRecord& record, std::int32_t mode, TextView text);

}  // namespace pq207
