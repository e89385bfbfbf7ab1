#pragma once
// Writing a byte buffer to the host's serial port.

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// Writes the whole buffer (an empty one too, as a zero-length write) in one blocking write and
// tells whether the platform reports it done. False without writing while the link is not up
// or the record holds no port (handle 0 or -1). A failed write is reported only by the false;
// nothing is retried.
bool writePort(const DeviceRecord& record, const ByteBuffer& bytes);

}  // namespace pq207
