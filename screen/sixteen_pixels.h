#pragma once
// The front of a run of 32-bit pixels judged sixteen at a time, on processors with SSE2.

#include <cstddef>
#include <cstdint>

namespace pq207 {

// For the first n pixels of the run at `first` (blue, green, red, spare byte each), sets
// runFlags[i] to darkFlag when 11 B + 59 G + 30 R is below `bound` (0 to 25600) and to
// lightFlag otherwise, adds to `ties` how many sums equal it, and returns n: the largest
// multiple of 16 up to `count`, or 0 where the processor has no SSE2. The caller judges the
// rest the plain way.
std::size_t flagSixteens(const std::uint8_t* first, std::size_t count, std::int16_t bound,
                         std::uint8_t* runFlags, std::uint32_t& ties);

}  // namespace pq207
