#pragma once
// The front of a run of 32-bit pixels judged and painted several at a time, on processors with
// SSE2 (sixteen at a time) or AVX2 (32).

#include <cstddef>
#include <cstdint>

namespace pq207 {

// Of the run of `count` pixels at `first` (blue, green, red, spare byte each; count at most
// 64), takes a block of sixteen or 32 at a time: a pixel whose 11 B + 59 G + 30 R is below
// `bound` (0 to 25600) is dark, its blue, green and red become 0x00 and bit i of `darkBits` is
// set for it (pixel i of the run); the others' become 0xFF. The spare byte keeps its value.
// Stops before the first block that holds a sum equal to `bound`, and returns how many pixels
// it did: a multiple of 16, or 0 where the processor has neither. The caller judges the rest
// the plain way.
std::size_t paintInVectors(std::uint8_t* first, std::size_t count, std::int16_t bound,
                           std::uint64_t& darkBits);

}  // namespace pq207
