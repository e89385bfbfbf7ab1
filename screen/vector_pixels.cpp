#include "screen/vector_pixels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PQ207_AVX2_PIXELS 1
#endif

namespace pq207 {

#if defined(__SSE2__)
namespace {

void putDarkBits(std::uint64_t* darkWords, std::size_t at, std::uint32_t bits) {
  darkWords[at / 64] |= std::uint64_t{bits} << (at % 64);
}

#if defined(PQ207_AVX2_PIXELS)
// Eight pixels per register. One multiply-add of unsigned bytes by signed ones gives
// 11 B + 59 G and 30 R (the spare byte x 0) in 16-bit lanes, at most 17850, and a second one
// adds the pair; the sums, compared as 32-bit lanes, give the paint mask of every pixel in its
// place and the dark bits of eight pixels in one step.
__attribute__((target("avx2"))) std::size_t paintThirtyTwos(std::uint8_t* first, std::size_t count,
                                                            std::int16_t bound,
                                                            std::uint64_t* darkWords) {
  const __m256i weights = _mm256_set1_epi32((30 << 16) | (59 << 8) | 11);
  const __m256i pairs = _mm256_set1_epi16(1);
  const __m256i bounds = _mm256_set1_epi32(bound);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    __m256i pixels[4];
    __m256i sums[4];
    __m256i ties = _mm256_setzero_si256();
    for (std::size_t q = 0; q < 4; ++q) {
      pixels[q] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + 4 * (i + 8 * q)));
      sums[q] = _mm256_madd_epi16(_mm256_maddubs_epi16(pixels[q], weights), pairs);
      ties = _mm256_or_si256(ties, _mm256_cmpeq_epi32(sums[q], bounds));
    }
    if (!_mm256_testz_si256(ties, ties)) break;
    std::uint32_t bits = 0;
    for (std::size_t q = 0; q < 4; ++q) {
      const __m256i dark = _mm256_cmpgt_epi32(bounds, sums[q]);
      bits |= static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(dark))) << (8 * q);
      const __m256i painted = _mm256_or_si256(_mm256_andnot_si256(colour, pixels[q]),
                                              _mm256_andnot_si256(dark, colour));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + 4 * (i + 8 * q)), painted);
    }
    putDarkBits(darkWords, i, bits);
  }
  return i;
}
#endif

// Multiply-add of 16-bit pairs gives blue x 11 + red x 30 for four pixels in one step and
// green x 59 (the spare byte x 0) in another; left to itself the compiler sorts the bytes out
// at twice the cost. Starts at pixel `from`.
std::size_t paintSixteens(std::uint8_t* first, std::size_t from, std::size_t count,
                          std::int16_t bound, std::uint64_t* darkWords) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  const __m128i blueRedWeights = _mm_set1_epi32((30 << 16) | 11);
  const __m128i greenWeight = _mm_set1_epi32(59);
  const __m128i bounds = _mm_set1_epi16(bound);
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  std::size_t i = from;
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
    putDarkBits(darkWords, i,
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(darkLow, darkHigh))));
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

}  // namespace

#endif

PixelVectors widestPixelVectors() {
#if defined(PQ207_AVX2_PIXELS)
  static const PixelVectors widest =
      __builtin_cpu_supports("avx2") ? PixelVectors::Avx2 : PixelVectors::Sse2;
  return widest;
#elif defined(__SSE2__)
  return PixelVectors::Sse2;
#else
  return PixelVectors::Plain;
#endif
}

std::size_t paintInVectors(PixelVectors vectors, [[maybe_unused]] std::uint8_t* first,
                           [[maybe_unused]] std::size_t count, [[maybe_unused]] std::int16_t bound,
                           [[maybe_unused]] std::uint64_t* darkWords) {
  // Never an instruction the processor lacks, whatever the caller asked for.
  vectors = std::min(vectors, widestPixelVectors());
  std::size_t done = 0;
#if defined(PQ207_AVX2_PIXELS)
  if (vectors == PixelVectors::Avx2) done = paintThirtyTwos(first, count, bound, darkWords);
#endif
#if defined(__SSE2__)
  // What is left (a tie stopped it, or fewer than 32 were left) sixteen at a time.
  if (vectors != PixelVectors::Plain) done = paintSixteens(first, done, count, bound, darkWords);
#endif
  return done;
}

}  // namespace pq207
