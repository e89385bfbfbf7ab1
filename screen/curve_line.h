#pragma once
// The line step of SAVESCREEN: the dark pixels of one screen column as one printed dot row, sent
// with the curve-printing command ESC ' (or ESC J 1, a one-dot feed, when it has no dot).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/device_params.h"
#include "device/text_type.h"
#include "screen/dark_pixels.h"

namespace pq207 {

// Dot positions across the paper: 240 on the dot-matrix kinds, 384 on ThermalWide.
std::int32_t dotsPerLine(PrinterKind kind);

// Rows of the capture per printed dot: height / dots in double precision, kept as a 32-bit real.
float rowsPerDot(std::int32_t height, std::int32_t dots);

// The dot position of row `row`, truncated toward zero. The Windows CE build divides in single
// precision, the x86 build in double, so a row whose exact quotient lies just below a whole
// number can come out one higher on Windows CE.
std::int32_t dotPosition(std::int32_t row, float rowsPerDot);

// Builds the line of every column of a capture in one buffer, reused from column to column.
//   Dot-matrix kinds: 1B 27, dotCount, then each position, one byte each, then 0D.
//   ThermalWide:      1B 27, then dotCount and each position as two bytes, low byte first,
//                     then 0D.
// The positions are those of the dark rows, ascending, each once; position 0 is never sent.
class CurveLineBuilder {
 public:
  // `dark` must outlive the builder and stay as it is.
  CurveLineBuilder(PrinterKind kind, const DarkPixels& dark);

  // The line for column `k`. It stays valid until the next call.
  const ByteBuffer& build(std::int32_t k);

 private:
  static constexpr std::size_t groupColumns = DarkPixels::wordBits;

  void prepareGroup(std::size_t group);

  const DarkPixels& dark_;
  bool twoByteValues_;
  std::size_t maskWords_;  // words of a column's dot mask: bit q of word q / 64 for position q
  // Position q takes rows firstRow_[q] up to firstRow_[q + 1].
  std::vector<std::uint32_t> firstRow_;
  // The dot masks of the 64 columns of one word of the dark pixels, column by column.
  std::size_t preparedGroup_;
  std::vector<std::uint64_t> groupMasks_;
  std::vector<std::uint64_t> positionWords_;  // per position: which of the group's columns
  std::vector<std::uint8_t> values_;          // the column being built: its positions' bytes
  ByteBuffer curveLine_;
};

}  // namespace pq207
