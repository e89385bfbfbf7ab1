#include "screen/sixteen_pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pq207 {

#if defined(__SSE2__)

// Multiply-add of 16-bit pairs gives blue x 11 + red x 30 for four pixels in one step and
// green x 59 (the spare byte x 0) in another; left to itself the compiler sorts the bytes out
// at twice the cost.
std::size_t paintSixteens(std::uint8_t* first, std::size_t count, std::int16_t bound,
                          std::uint64_t& darkBits) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  const __m128i blueRedWeights = _mm_set1_epi32((30 << 16) | 11);
  const __m128i greenWeight = _mm_set1_epi32(59);
  const __m128i bounds = _mm_set1_epi16(bound);
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __m128i pixels[4];
    __m128i sums[4];
    for (std::size_t q = 0; q < 4; ++q) {
      pixels[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 4 * (i + 4 * q)));
      const __m128i blueRed = _mm_madd_epi16(_mm_and_si128(pixels[q], lowBytes), blueRedWeights);
      const __m128i green = _mm_madd_epi16(_mm_srli_epi16(pixels[q], 8), greenWeight);
      sums[q] = _mm_add_epi32(blueRed, green);
    }
    // At most 25500: the sums pack into signed 16-bit lanes unchanged, pixels in order.
    const __m128i low = _mm_packs_epi32(sums[0], sums[1]);
    const __m128i high = _mm_packs_epi32(sums[2], sums[3]);
    const __m128i ties =
        _mm_packs_epi16(_mm_cmpeq_epi16(low, bounds), _mm_cmpeq_epi16(high, bounds));
    if (_mm_movemask_epi8(ties) != 0) break;
    const __m128i darkLow = _mm_cmplt_epi16(low, bounds);
    const __m128i darkHigh = _mm_cmplt_epi16(high, bounds);
    const auto dark =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(darkLow, darkHigh)));
    darkBits |= std::uint64_t{dark} << i;
    const __m128i masks[4] = {
        _mm_unpacklo_epi16(darkLow, darkLow), _mm_unpackhi_epi16(darkLow, darkLow),
        _mm_unpacklo_epi16(darkHigh, darkHigh), _mm_unpackhi_epi16(darkHigh, darkHigh)};
    for (std::size_t q = 0; q < 4; ++q) {
      // The spare byte as it was, blue, green and red all ones for a light pixel.
      const __m128i painted =
          _mm_or_si128(_mm_andnot_si128(colour, pixels[q]), _mm_andnot_si128(masks[q], colour));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(first + 4 * (i + 4 * q)), painted);
    }
  }
  return i;
}

#else

std::size_t paintSixteens(std::uint8_t*, std::size_t, std::int16_t, std::uint64_t&) { return 0; }

#endif

}  // namespace pq207
