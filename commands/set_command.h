#pragma once
// SET(textObject, byte, ...): control sequences by name, then byte values, in one write.

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// True when the bytes were written; false when the first argument gave no control text, an
// unbuffered printer did not become ready, or the port write failed.
bool runSetCommand(DeviceRecord& record, const CString& arguments);

}  // namespace pq207
