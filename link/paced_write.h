#pragma once
// Every write to a printer without a buffer waits first: a fixed pause, then the ready signal.
// The other kinds are written at once.

#include <cstdint>

#include "device/device_params.h"
#include "device/text_type.h"

namespace pq207 {

inline constexpr std::uint32_t unbufferedPauseMs = 500;

enum class PacedWrite {
  Written,      // the port took the whole buffer
  NotReady,     // an unbuffered printer did not signal ready in time: nothing was written
  WriteFailed,  // the port write failed (link not up, no port, write error)
};

PacedWrite writePaced(const DeviceRecord& record, const ByteBuffer& bytes);

}  // namespace pq207
