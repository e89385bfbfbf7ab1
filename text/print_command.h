#pragma once
// PRINT(text): a literal or a text object's value, with escapes, on the printer.

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// Longest run of text bytes in one line sent to a printer without a buffer.
inline constexpr int unbufferedLineBytes = 120;

// True when the whole text reached the port; false when an unbuffered printer did not become
// ready before a line (the lines before it stay printed) or a port write failed.
bool runPrintCommand(DeviceRecord& record, const CString& argument);

}  // namespace pq207
