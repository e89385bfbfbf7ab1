#include "screen/curve_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace pq207 {
namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t curveCommand = 0x27;
constexpr std::uint8_t carriageReturn = 0x0D;
constexpr std::array<std::uint8_t, 3> feedOneDot = {0x1B, 0x4A, 0x01};

// Two-byte values go low byte first, as 16-bit values lie in memory here.
static_assert(std::endian::native == std::endian::little);

using Word = std::uint64_t;
constexpr std::size_t wordBits = DarkPixels::wordBits;

// A 64 x 64 bit matrix, word i its row i (bit j its column j), turned into its transpose by
// swapping ever smaller blocks across the diagonal.
void transpose(Word* rows) {
  Word mask = 0x00000000FFFFFFFF;
  for (std::size_t half = 32; half != 0; half >>= 1, mask ^= mask << half) {
    for (std::size_t block = 0; block < wordBits; block += 2 * half) {
      for (std::size_t i = block; i < block + half; ++i) {
        const Word t = ((rows[i] >> half) ^ rows[i + half]) & mask;
        rows[i + half] ^= t;
        rows[i] ^= t << half;
      }
    }
  }
}

// For each byte of a dot mask, the places of its set bits, ascending (the rest 0), in lanes of
// `valueSize` bytes (eight of them, in one or two words), and how many there are.
template <std::size_t valueSize>
struct ByteBits {
  std::array<std::array<Word, valueSize>, 256> places{};
  std::array<std::uint8_t, 256> counts{};
};
template <std::size_t valueSize>
constexpr ByteBits<valueSize> makeByteBits() {
  constexpr std::size_t lanesPerWord = sizeof(Word) / valueSize;
  ByteBits<valueSize> table;
  for (std::size_t b = 0; b < 256; ++b) {
    std::uint8_t n = 0;
    for (Word i = 0; i < 8; ++i) {
      if ((b >> i & 1) != 0) {
        table.places[b][n / lanesPerWord] |= i << (8 * valueSize * (n % lanesPerWord));
        ++n;
      }
    }
    table.counts[b] = n;
  }
  return table;
}
template <std::size_t valueSize>
constexpr ByteBits<valueSize> byteBits = makeByteBits<valueSize>();

// Puts the positions of a column's dot mask in `values`, ascending, `valueSize` bytes each (low
// byte first), and returns how many there are: a byte of the mask at a time, eight places
// written (the byte's first position added to every lane of a word at once) and as many kept
// as it has bits, so there is no branch. Writes up to eight values past the last one. One-byte
// values serve 240 dots only: every lane's sum stays below 256.
template <std::size_t valueSize>
std::uint32_t gatherPositions(const Word* dotMask, std::size_t maskWords, std::uint8_t* values) {
  constexpr Word everyLane = ~Word{0} / ((Word{1} << (8 * valueSize)) - 1);
  const ByteBits<valueSize>& table = byteBits<valueSize>;
  std::uint32_t dotCount = 0;
  for (std::size_t w = 0; w < maskWords; ++w) {
    for (std::size_t j = 0; j < sizeof(Word); ++j) {
      const std::size_t b = (dotMask[w] >> (8 * j)) & 0xFF;
      const Word base = (w * wordBits + 8 * j) * everyLane;
      Word places[valueSize];
      for (std::size_t n = 0; n < valueSize; ++n) places[n] = table.places[b][n] + base;
      std::memcpy(values + valueSize * dotCount, places, sizeof places);
      dotCount += table.counts[b];
    }
  }
  return dotCount;
}

}  // namespace

std::int32_t dotsPerLine(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::DotMatrixBuffered:
    case PrinterKind::DotMatrixUnbuffered:
      return 240;
    case PrinterKind::ThermalWide:
      return 384;
  }
  return 240;
}

float rowsPerDot(std::int32_t height, std::int32_t dots) {
  return static_cast<float>(height / static_cast<double>(dots));
}

std::int32_t dotPosition(std::int32_t row, float rowsPerDot) {
  if constexpr (windowsCeBuild) {
    return static_cast<std::int32_t>(static_cast<float>(row) / rowsPerDot);
  } else {
    return static_cast<std::int32_t>(row / static_cast<double>(rowsPerDot));
  }
}

CurveLineBuilder::CurveLineBuilder(PrinterKind kind, const DarkPixels& dark)
    : dark_(dark),
      twoByteValues_(kind == PrinterKind::ThermalWide),
      maskWords_((static_cast<std::size_t>(dotsPerLine(kind)) + wordBits - 1) / wordBits),
      preparedGroup_(SIZE_MAX) {
  const std::int32_t dots = dotsPerLine(kind);
  const float perDot = rowsPerDot(dark.height(), dots);
  const auto rows = static_cast<std::uint32_t>(std::max(dark.height(), 0));
  // Rows map to positions in ascending runs, none when no row reaches a position. The rounding
  // of rowsPerDot could carry the top rows of a capture of millions of rows past the last dot;
  // they stay on it.
  firstRow_.assign(static_cast<std::size_t>(dots) + 1, rows);
  std::size_t q = 0;
  for (std::uint32_t r = 0; r < rows; ++r) {
    const auto p = static_cast<std::size_t>(
        std::min(dotPosition(static_cast<std::int32_t>(r), perDot), dots - 1));
    while (q <= p) firstRow_[q++] = r;
  }
  const std::size_t maskBits = maskWords_ * wordBits;
  groupMasks_.resize(groupColumns * maskWords_);
  positionWords_.assign(maskBits, 0);
  // The gathering writes eight places at a time, at most up to the mask's last bit.
  values_.resize((twoByteValues_ ? 2 : 1) * maskBits);
}

// A position has a dot in a column when any row of its run is dark there: the rows are ORed a
// word (64 columns) at a time, and the positions' words, 64 x 64 bits at a time, turned into
// the columns' dot masks. Position 0 is never sent, so its rows are never looked at, and
// positions past the dots stay clear.
void CurveLineBuilder::prepareGroup(std::size_t group) {
  // The transposes leave the words in their place scrambled: every one is written again.
  const std::size_t dots = firstRow_.size() - 1;
  std::fill(positionWords_.begin(), positionWords_.end(), 0);
  for (std::size_t q = 1; q < dots; ++q) {
    Word columns = 0;
    for (std::uint32_t r = firstRow_[q]; r < firstRow_[q + 1]; ++r) {
      columns |= dark_.row(static_cast<std::int32_t>(r))[group];
    }
    positionWords_[q] = columns;
  }
  for (std::size_t w = 0; w < maskWords_; ++w) {
    Word* block = positionWords_.data() + w * wordBits;
    transpose(block);
    for (std::size_t c = 0; c < groupColumns; ++c) groupMasks_[c * maskWords_ + w] = block[c];
  }
  preparedGroup_ = group;
}

const ByteBuffer& CurveLineBuilder::build(std::int32_t k) {
  const auto column = static_cast<std::size_t>(k);
  if (column / groupColumns != preparedGroup_) prepareGroup(column / groupColumns);
  const Word* dotMask = groupMasks_.data() + column % groupColumns * maskWords_;
  const std::uint32_t dotCount = twoByteValues_
                                     ? gatherPositions<2>(dotMask, maskWords_, values_.data())
                                     : gatherPositions<1>(dotMask, maskWords_, values_.data());
  if (dotCount == 0) {
    curveLine_.SetSize(static_cast<int>(feedOneDot.size()));
    std::copy(feedOneDot.begin(), feedOneDot.end(), curveLine_.GetData());
    return curveLine_;
  }
  // Sized exactly for the dots the mask holds, then filled with them.
  const std::size_t valueSize = twoByteValues_ ? 2 : 1;
  const std::size_t valuesSize = valueSize * dotCount;
  curveLine_.SetSize(static_cast<int>(2 + valueSize + valuesSize + 1));
  std::uint8_t* out = curveLine_.GetData();
  out[0] = esc;
  out[1] = curveCommand;
  if (twoByteValues_) {
    const auto count = static_cast<std::uint16_t>(dotCount);
    std::memcpy(out + 2, &count, 2);
  } else {
    out[2] = static_cast<std::uint8_t>(dotCount);
  }
  std::memcpy(out + 2 + valueSize, values_.data(), valuesSize);
  out[2 + valueSize + valuesSize] = carriageReturn;
  return curveLine_;
}

}  // namespace pq207
