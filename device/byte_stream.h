#pragma once
// The host's stream object behind DeviceRecord::paramBytes. The host creates, saves and restores
// it; the driver moves its bytes with the operations of byte_stream_ops.h.

#include <cstdint>

#include "platform/class_library.h"

struct ByteStream {
  std::uint32_t hostWord = 0;  // the host's own
  platform::CByteArray bytes;  // the stored bytes; their count is the stream's size
  std::int32_t cursor = 0;     // position of the next byte to read or write
  std::uint32_t storing = 0;   // 1 = storing (writing), 0 = loading (reading)
};
