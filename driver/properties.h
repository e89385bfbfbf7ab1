#pragma once
// The four parameters as the host's property grid lists, shows and changes them.

#include "device/device_params.h"
#include "device/text_type.h"

namespace pq207 {

// Names, values (enumerated: the kind's text; free: decimal) and flags (1 enumerated, 0 free).
void getProperties(DeviceRecord& record, CStringArray& names, CStringArray& values,
                   CByteArray& flags);
// Appends the enumerated texts of every parameter called `name` (letter case ignored).
void enumPropertyValues(DeviceRecord& record, const CString& name, CStringArray& texts);
// Takes the values whose names match their parameter's, then stores all four.
void setProperties(DeviceRecord& record, const CStringArray& names, const CStringArray& values);

}  // namespace pq207
