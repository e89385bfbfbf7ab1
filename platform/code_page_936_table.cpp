#include "platform/code_page_936_table.h"

#include <array>

#include "platform/text_chars.h"

namespace platform::cp936 {
namespace {

constexpr char defaultChar = '?';
constexpr char16_t replacementUnit = u'\uFFFD';
// No byte sequence: a pair's trail byte is never 0xFF, so 0xFFFF stands for none.
constexpr std::uint16_t noBytes = 0xFFFF;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The bytes of each unit (a byte, or lead and trail as one number), the reading table turned
// round. Made in place at the first conversion that needs it; it has nothing to destroy, so a
// conversion while the library unloads still finds it.
class WritingTable {
 public:
  WritingTable() {
    bytes_.fill(noBytes);
    for (unsigned byte = 0; byte < 256; ++byte) {
      if (singleByteUnits[byte] != noUnit)
        bytes_[singleByteUnits[byte]] = static_cast<std::uint16_t>(byte);
    }
    for (std::size_t i = 0; i < pairCount; ++i) {
      if (pairUnits[i] == noUnit) continue;
      const auto lead = static_cast<unsigned>(firstLead + i / trailsPerLead);
      const auto trail = static_cast<unsigned>(firstTrail + i % trailsPerLead);
      bytes_[pairUnits[i]] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
    for (const OneWayEncoding& e : oneWayEncodings) {
      bytes_[e.unit] =
          e.size == 1 ? e.bytes[0] : static_cast<std::uint16_t>(e.bytes[0] << 8 | e.bytes[1]);
    }
  }
  std::uint16_t operator[](char16_t unit) const { return bytes_[unit]; }

 private:
  std::array<std::uint16_t, 0x10000> bytes_;
};

const WritingTable& writingTable() {
  static const WritingTable table;
  return table;
}

void appendBytes(char16_t unit, const WritingTable& table, std::string& out) {
  const std::uint16_t bytes = table[unit];
  if (bytes == noBytes) {
    out.push_back(defaultChar);
  } else if (bytes > 0xFF) {
    out.push_back(static_cast<char>(bytes >> 8));
    out.push_back(static_cast<char>(bytes & 0xFF));
  } else {
    out.push_back(static_cast<char>(bytes));
  }
}

char16_t pairUnit(unsigned lead, unsigned trail) {
  if (lead < firstLead || lead > lastLead || trail < firstTrail || trail > lastTrail) return noUnit;
  return pairUnits[(lead - firstLead) * trailsPerLead + trail - firstTrail];
}

}  // namespace

std::string fromUtf16(std::u16string_view text) {
  const WritingTable& table = writingTable();
  std::string result;
  result.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSurrogate(text[i])) {
      appendBytes(text[i], table, result);
      continue;
    }
    result.push_back(defaultChar);
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) ++i;
  }
  return result;
}

// Character by character, as the system reads a text it refuses as a whole: a sequence that
// stands for no character costs its first byte, and reading goes on at the next.
std::u16string toUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto first = static_cast<unsigned char>(text[pos]);
    const bool pair = TextChars<char>::charLength(text, pos) == 2;
    const char16_t unit =
        pair ? pairUnit(first, static_cast<unsigned char>(text[pos + 1])) : singleByteUnits[first];
    if (unit == noUnit) {
      result.push_back(replacementUnit);
      ++pos;
    } else {
      result.push_back(unit);
      pos += pair ? 2 : 1;
    }
  }
  return result;
}

}  // namespace platform::cp936
