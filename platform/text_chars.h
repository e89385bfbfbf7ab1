#pragma once
// Character-level rules of the two text types. Narrow texts are code page 936: a lead byte
// 0x81-0xFE and the byte after it form one character, so searching, folding and splitting
// never look at a trail byte on its own. UTF-16 texts are one unit per character.

#include <cstddef>
#include <string_view>

namespace platform {

template <class Ch>
struct TextChars;

template <>
struct TextChars<char> {
  static constexpr bool isLeadByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x81 && u <= 0xFE;
  }
  // Length in units of the character that starts at `pos` (a lone lead byte at the end is one).
  static constexpr std::size_t charLength(std::string_view s, std::size_t pos) {
    return isLeadByte(s[pos]) && pos + 1 < s.size() ? 2 : 1;
  }
};

template <>
struct TextChars<char16_t> {
  static constexpr std::size_t charLength(std::u16string_view, std::size_t) { return 1; }
};

// White space as the runtime's isspace sees it in the "C" locale.
template <class Ch>
constexpr bool isSpaceChar(Ch c) {
  return c == Ch(' ') || c == Ch('\t') || c == Ch('\n') || c == Ch('\v') || c == Ch('\f') ||
         c == Ch('\r');
}

// Case folding of single characters: ASCII letters only, as the runtime does in the "C" locale.
template <class Ch>
constexpr Ch toUpperChar(Ch c) {
  return c >= Ch('a') && c <= Ch('z') ? Ch(c - Ch('a') + Ch('A')) : c;
}
template <class Ch>
constexpr Ch toLowerChar(Ch c) {
  return c >= Ch('A') && c <= Ch('Z') ? Ch(c - Ch('A') + Ch('a')) : c;
}

// Position of the first occurrence of `needle` in `hay` at or after `from` that begins on a
// character boundary, or npos. An empty needle is found at `from`.
template <class Ch>
constexpr std::size_t findOnBoundary(std::basic_string_view<Ch> hay,
                                     std::basic_string_view<Ch> needle, std::size_t from = 0) {
  if (from > hay.size()) return std::basic_string_view<Ch>::npos;
  if (needle.empty()) return from;
  // Walk boundaries from the start so that `from` inside a pair still lands on a boundary.
  std::size_t pos = 0;
  while (pos < from) pos += TextChars<Ch>::charLength(hay, pos);
  for (; pos + needle.size() <= hay.size(); pos += TextChars<Ch>::charLength(hay, pos)) {
    if (hay.compare(pos, needle.size(), needle) == 0) return pos;
  }
  return std::basic_string_view<Ch>::npos;
}

// Case-insensitive comparison: _mbsicmp for narrow texts (double-byte characters compared as
// units, never folded), _wcsicmp for UTF-16 texts. Negative, zero or positive.
template <class Ch>
constexpr int compareNoCase(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t la = TextChars<Ch>::charLength(a, i);
    const std::size_t lb = TextChars<Ch>::charLength(b, j);
    unsigned long ca = 0, cb = 0;
    for (std::size_t k = 0; k < la; ++k)
      ca = (ca << 16) | static_cast<std::make_unsigned_t<Ch>>(la == 1 ? toLowerChar(a[i]) : a[i + k]);
    for (std::size_t k = 0; k < lb; ++k)
      cb = (cb << 16) | static_cast<std::make_unsigned_t<Ch>>(lb == 1 ? toLowerChar(b[j]) : b[j + k]);
    if (ca != cb) return ca < cb ? -1 : 1;
    i += la;
    j += lb;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace platform
