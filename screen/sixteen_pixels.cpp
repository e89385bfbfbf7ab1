#include "screen/sixteen_pixels.h"

#include "screen/column_flags.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pq207 {

#if defined(__SSE2__)

// Multiply-add of 16-bit pairs gives blue x 11 + red x 30 for four pixels in one step and
// green x 59 in another; left to itself the compiler sorts the bytes out at twice the cost.
std::size_t flagSixteens(const std::uint8_t* first, std::size_t count, std::int16_t bound,
                         std::uint8_t* runFlags, std::uint32_t& ties) {
  static_assert(darkFlag == 0 && lightFlag == 1);
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  const __m128i blueRedWeights = _mm_set1_epi32((30 << 16) | 11);
  const __m128i greenWeight = _mm_set1_epi32(59);
  const __m128i bounds = _mm_set1_epi16(bound);
  const __m128i ones = _mm_set1_epi8(1);
  __m128i tieCounts = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    __m128i sums[4];
    for (std::size_t q = 0; q < 4; ++q) {
      const __m128i pixels =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + 4 * (i + 4 * q)));
      const __m128i blueRed = _mm_madd_epi16(_mm_and_si128(pixels, lowBytes), blueRedWeights);
      const __m128i green =
          _mm_madd_epi16(_mm_and_si128(_mm_srli_epi16(pixels, 8), lowBytes), greenWeight);
      sums[q] = _mm_add_epi32(blueRed, green);
    }
    // At most 25500: the sums pack into signed 16-bit lanes unchanged, pixels in order.
    const __m128i low = _mm_packs_epi32(sums[0], sums[1]);
    const __m128i high = _mm_packs_epi32(sums[2], sums[3]);
    tieCounts = _mm_sub_epi16(tieCounts, _mm_cmpeq_epi16(low, bounds));
    tieCounts = _mm_sub_epi16(tieCounts, _mm_cmpeq_epi16(high, bounds));
    const __m128i dark =
        _mm_packs_epi16(_mm_cmplt_epi16(low, bounds), _mm_cmplt_epi16(high, bounds));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(runFlags + i), _mm_andnot_si128(dark, ones));
  }
  alignas(16) std::int16_t counts[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(counts), tieCounts);
  for (const std::int16_t c : counts) ties += static_cast<std::uint32_t>(c);
  return i;
}

#else

std::size_t flagSixteens(const std::uint8_t*, std::size_t, std::int16_t, std::uint8_t*,
                         std::uint32_t&) {
  return 0;
}

#endif

}  // namespace pq207
