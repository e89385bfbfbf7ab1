#pragma once
// Both driver builds, loaded once per process as a host loads them, and what an input's bytes
// are to each: the narrow build takes them as code page 936 as they are, the UTF-16 build takes
// their conversion, as a host converts what it is given.

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/driver_library.h"
#include "require.h"

namespace fuzz {

template <class Ch>
const host::DriverLibrary<Ch>& loadedDriver();

template <class Ch>
platform::CStringT<Ch> driverText(std::string_view bytes);

// Whether `bytes` come back unchanged from code page 936 through UTF-16: only then do both
// builds see one and the same text, and must do the same with it.
bool sameTextInBothBuilds(std::string_view bytes);

// The stored form of the four parameters, as a host keeps it with its project.
std::vector<std::uint8_t> storedParams(const std::int32_t (&values)[4]);

}  // namespace fuzz
