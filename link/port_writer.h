#pragma once
// Writing a byte buffer to the host's serial port.

#include <cstdint>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// Writes the whole buffer (an empty one too, as a zero-length write) in one blocking write and
// returns 1 when the platform reports it done, 0 when it failed. Returns 0 without writing
// while the link is not up or the record holds no port (handle 0 or -1). A failed write is
// reported only by the 0; nothing is retried.
std::int32_t writePort(const DeviceRecord& record, const ByteBuffer& bytes);

}  // namespace pq207
