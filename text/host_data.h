#pragma once
// Values of the host's data objects, fetched through the run-time automation object at the
// moment a command runs.

#include <cstdint>
#include <optional>

#include "device/text_type.h"

namespace pq207 {

// What "GetDataType" answers for a name.
enum HostDataType : std::int32_t {
  IntegerObject = 1,
  RealObject = 2,
  TextObject = 3,
};

// The type code of `name`, passed exactly as given. 0 (a literal) when no run-time object is
// attached, the method cannot be looked up or the call fails.
std::int32_t hostGetDataType(const CString& name);

// Fetches the value of `name` into `value`, which also is the starting value the host receives.
// Returns what "GetValueFromName" returned (0 when its result is no number; the value is read
// back all the same once the call succeeded), nothing when the call could not be made. A value
// the host hands back in another type is converted when it can be, else `value` keeps its start.
std::optional<std::int32_t> hostGetValue(const CString& name, std::int32_t& value);
std::optional<std::int32_t> hostGetValue(const CString& name, float& value);
std::optional<std::int32_t> hostGetValue(const CString& name, CString& value);

}  // namespace pq207
