#include "screen/curve_line.h"

#include <algorithm>
#include <cstring>

#include "link/text_bytes.h"
#include "text/format_number.h"

namespace pq207 {
namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t curveCommand = 0x27;
constexpr std::uint8_t carriageReturn = 0x0D;
constexpr std::array<std::uint8_t, 3> feedOneDot = {0x1B, 0x4A, 0x01};

// The printer's own encoding of a 16-bit value: four hexadecimal digits, low byte's pair first,
// read back as bytes.
std::array<std::uint8_t, 2> lowByteFirst(std::int32_t value) {
  ByteBuffer bytes;
  hexTextToBytes(formatNumber(value, NumberFormatCode::Unsigned16, 2, 2).view(), bytes);
  return {bytes[0], bytes[1]};
}

// Flags are read eight at a time. A word of light flags is the same in either byte order.
constexpr std::uint64_t allLight = 0x0101010101010101 * lightFlag;
static_assert(ColumnFlags::readAhead >= sizeof(std::uint64_t));

std::uint64_t flagWord(const std::uint8_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// A mask that keeps the first n flags of a word (n = 0 to 8) in the machine's byte order.
std::uint64_t firstFlagsMask(std::size_t n) {
  std::array<std::uint8_t, 8> bytes{};
  std::fill_n(bytes.begin(), n, 0xFF);
  std::uint64_t mask;
  std::memcpy(&mask, bytes.data(), sizeof mask);
  return mask;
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

CurveLineBuilder::CurveLineBuilder(PrinterKind kind, std::int32_t height)
    : twoByteValues_(kind == PrinterKind::ThermalWide) {
  const std::int32_t dots = dotsPerLine(kind);
  const float perDot = rowsPerDot(height, dots);
  const auto rows = static_cast<std::uint32_t>(std::max(height, 0));
  // Rows map to positions in ascending runs: position q takes rows firstRow[q] up to
  // firstRow[q + 1], none when no row reaches it. The rounding of rowsPerDot could carry the
  // top rows of a capture of millions of rows past the last dot; they stay on it.
  std::vector<std::uint32_t> firstRow(static_cast<std::size_t>(dots) + 1, rows);
  std::size_t q = 0;
  for (std::uint32_t r = 0; r < rows; ++r) {
    const auto p = static_cast<std::size_t>(
        std::min(dotPosition(static_cast<std::int32_t>(r), perDot), dots - 1));
    while (q <= p) firstRow[q++] = r;
  }
  // Position 0 is never sent, so its rows are never looked at.
  runStarts_.assign(static_cast<std::size_t>(dots), {});
  for (std::size_t position = 1; position < static_cast<std::size_t>(dots); ++position) {
    const std::uint32_t end = firstRow[position + 1];
    std::uint32_t r = firstRow[position];
    runStarts_[position] = {r, firstFlagsMask(std::min<std::uint32_t>(8, end - r))};
    for (r += 8; r < end; r += 8) {
      runRests_.push_back({{r, firstFlagsMask(std::min<std::uint32_t>(8, end - r))},
                           static_cast<std::uint32_t>(position)});
    }
  }
  hasDot_.assign(static_cast<std::size_t>(dots), 0);
  values_.resize((twoByteValues_ ? 2 : 1) * static_cast<std::size_t>(dots));
  if (twoByteValues_) {
    twoBytes_.resize(static_cast<std::size_t>(dots));
    for (std::int32_t v = 0; v < dots; ++v)
      twoBytes_[static_cast<std::size_t>(v)] = lowByteFirst(v);
  }
}

bool CurveLineBuilder::anyDark(const std::uint8_t* column, const FlagWord& word) {
  return ((flagWord(column + word.row) ^ allLight) & word.mask) != 0;
}

// A dark row whose position differs from the last one sent is the first dark row of its run,
// so a position is sent when any row of its run is dark. The counting pass reads each run a
// word of flags at a time, then counts the positions and gathers their bytes, all without a
// branch; a word may reach up to seven flags past its run, which ColumnFlags keeps readable.
const ByteBuffer& CurveLineBuilder::build(const ColumnFlags& flags, std::int32_t k) {
  const std::uint8_t* column = flags.column(k).data();
  // Plain pointers: stores through a vector's element could alias the vectors' own fields.
  const FlagWord* runStarts = runStarts_.data();
  std::uint8_t* hasDot = hasDot_.data();
  const std::size_t positions = hasDot_.size();
  for (std::size_t q = 1; q < positions; ++q) hasDot[q] = anyDark(column, runStarts[q]) ? 1 : 0;
  for (const RunRest& rest : runRests_) hasDot[rest.position] |= anyDark(column, rest.word) ? 1 : 0;
  const std::uint32_t dotCount = twoByteValues_ ? gather<2>() : gather<1>();
  if (dotCount == 0) {
    curveLine_.SetSize(static_cast<int>(feedOneDot.size()));
    std::copy(feedOneDot.begin(), feedOneDot.end(), curveLine_.GetData());
    return curveLine_;
  }
  // Sized exactly for the dots the counting pass found, then filled with them.
  const std::size_t valueSize = twoByteValues_ ? 2 : 1;
  const std::size_t valuesSize = valueSize * dotCount;
  curveLine_.SetSize(static_cast<int>(2 + valueSize + valuesSize + 1));
  std::uint8_t* out = curveLine_.GetData();
  out[0] = esc;
  out[1] = curveCommand;
  if (twoByteValues_) {
    std::memcpy(out + 2, twoBytes_[dotCount].data(), 2);
  } else {
    out[2] = static_cast<std::uint8_t>(dotCount);
  }
  std::memcpy(out + 2 + valueSize, values_.data(), valuesSize);
  out[2 + valueSize + valuesSize] = carriageReturn;
  return curveLine_;
}

// Puts the printer's bytes of every position with a dot, ascending, in values_ and returns how
// many there are. Each position's bytes are written where the next dot goes and kept only when
// it is one, so there is no branch.
template <std::size_t valueSize>
std::uint32_t CurveLineBuilder::gather() {
  const std::uint8_t* hasDot = hasDot_.data();
  const std::size_t positions = hasDot_.size();
  std::uint8_t* values = values_.data();
  const std::array<std::uint8_t, 2>* twoBytes = twoBytes_.data();
  std::uint32_t dotCount = 0;
  for (std::size_t q = 1; q < positions; ++q) {
    if constexpr (valueSize == 1) {
      values[dotCount] = static_cast<std::uint8_t>(q);
    } else {
      std::memcpy(values + 2 * dotCount, twoBytes[q].data(), 2);
    }
    dotCount += hasDot[q];
  }
  return dotCount;
}

}  // namespace pq207
