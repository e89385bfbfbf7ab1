#pragma once
// How many descriptors (POSIX) or handles (Windows) the process holds, for tests that check
// nothing was left open.

#include <cstddef>

namespace pq207test {

std::size_t openHandleCount();

}  // namespace pq207test
