#pragma once
// How many GDI objects this process holds, for tests that check a screen copy leaves none.

#include <cstddef>
#include <optional>

namespace windowsscreen {

// Empty when the system gives no way to count them.
std::optional<std::size_t> gdiObjectCount();

}  // namespace windowsscreen
