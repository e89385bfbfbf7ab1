#pragma once
// The line step of SAVESCREEN: the flags of one screen column as one printed dot row, sent
// with the curve-printing command ESC ' (or ESC J 1, a one-dot feed, when it has no dot).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "driver/device_params.h"
#include "driver/text_type.h"
#include "screen/column_flags.h"

namespace pq207 {

// Dot positions across the paper: 240 on the dot-matrix kinds, 384 on ThermalWide.
std::int32_t dotsPerLine(PrinterKind kind);

// Rows of the capture per printed dot: height / dots in double precision, kept as a 32-bit real.
float rowsPerDot(std::int32_t height, std::int32_t dots);

// The dot position of row `row`, truncated toward zero. The Windows CE build divides in single
// precision, the x86 build in double, so a row whose exact quotient lies just below a whole
// number can come out one higher on Windows CE.
std::int32_t dotPosition(std::int32_t row, float rowsPerDot);

// Builds the line of every column of a capture `height` rows high in one buffer, reused from
// column to column.
//   Dot-matrix kinds: 1B 27, dotCount, then each position, one byte each, then 0D.
//   ThermalWide:      1B 27, then dotCount and each position as two bytes, low byte first,
//                     then 0D.
// The positions are those of the dark rows, ascending, each once; position 0 is never sent.
class CurveLineBuilder {
 public:
  CurveLineBuilder(PrinterKind kind, std::int32_t height);

  // The line for column `k` of `flags` (made for a capture of this height). It stays valid
  // until the next call.
  const ByteBuffer& build(const ColumnFlags& flags, std::int32_t k);

 private:
  template <std::size_t valueSize>
  std::uint32_t gather();

  // Up to eight rows of one position's run, read as one word of flags.
  struct FlagWord {
    std::uint32_t row;   // the first of them
    std::uint64_t mask;  // keeps their flags of that word; 0 for a run without rows
  };
  // The rows of a run after its first eight, in captures over eight times as high as the dots.
  struct RunRest {
    FlagWord word;
    std::uint32_t position;
  };
  static bool anyDark(const std::uint8_t* column, const FlagWord& word);

  bool twoByteValues_;
  std::vector<FlagWord> runStarts_;  // per position; position 0's is never read
  std::vector<RunRest> runRests_;
  std::vector<std::uint8_t> hasDot_;  // per position, for the column being built
  std::vector<std::uint8_t> values_;  // the bytes of the positions it sends, ascending
  // ThermalWide: the two bytes of every value a line can hold (counts and positions alike).
  std::vector<std::array<std::uint8_t, 2>> twoBytes_;
  ByteBuffer curveLine_;
};

}  // namespace pq207
