#pragma once
// The 32-bit pixels of a row judged and painted several at a time, on processors with SSE2
// (sixteen at a time) or AVX2 (32).

#include <cstddef>
#include <cstdint>

namespace pq207 {

// How 32-bit rows are judged, narrowest first: the caller's plain loop alone, SSE2 (sixteen
// pixels at a time) or AVX2 (32 at a time, then sixteen).
enum class PixelVectors { Plain, Sse2, Avx2 };

// The widest this processor runs (found once): what the pixel step uses unless told otherwise.
PixelVectors widestPixelVectors();

// Of the `count` pixels at `first` (blue, green, red, spare byte each), takes a block of
// sixteen or 32 at a time: a pixel whose 11 B + 59 G + 30 R is below `bound` (0 to 25600) is
// dark, its blue, green and red become 0x00 and bit i % 64 of darkWords[i / 64] is set for it
// (pixel i from `first`; the words start clear); the others' become 0xFF. The spare byte keeps
// its value. Stops before the first block that holds a sum equal to `bound`, and returns how
// many pixels it did: a multiple of 16, or 0 for Plain. The caller judges the rest the plain
// way. `vectors` wider than the processor runs are narrowed to what it runs.
std::size_t paintInVectors(PixelVectors vectors, std::uint8_t* first, std::size_t count,
                           std::int16_t bound, std::uint64_t* darkWords);

}  // namespace pq207
