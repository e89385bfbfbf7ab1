#pragma once
// SET(textObject, byte, ...): control sequences by name, then byte values, in one write.

#include <cstdint>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// 1 when the bytes were written; 0 when the first argument gave no control text, an unbuffered
// printer did not become ready, or the port write failed.
std::int32_t runSetCommand(DeviceRecord& record, const CString& arguments);

}  // namespace pq207
