#pragma once
// Character-level rules of the two text types. Narrow texts are code page 936: a lead byte
// 0x81-0xFE and the byte after it form one character, so searching, folding and splitting
// never look at a trail byte on its own. UTF-16 texts are one unit per character.

#include <cstddef>
#include <string_view>
#include <type_traits>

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
  // The first character boundary at or after `pos` (at most s.size()). A byte that is no lead
  // byte always ends a character, and the lead bytes after it pair up: `pos` is inside a pair
  // exactly when an odd number of them stand right before it. So the walk goes back only over
  // those, never to the start of the text.
  static constexpr std::size_t boundaryAtOrAfter(std::string_view s, std::size_t pos) {
    if (pos >= s.size()) return s.size();
    std::size_t leads = 0;
    while (leads < pos && isLeadByte(s[pos - 1 - leads])) ++leads;
    return leads % 2 == 0 ? pos : pos + 1;
  }
};

template <>
struct TextChars<char16_t> {
  static constexpr bool isLeadByte(char16_t) { return false; }
  static constexpr std::size_t charLength(std::u16string_view, std::size_t) { return 1; }
  static constexpr std::size_t boundaryAtOrAfter(std::u16string_view s, std::size_t pos) {
    return pos < s.size() ? pos : s.size();
  }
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

// Whether the run of `count` units at the boundary `pos` ends on a boundary too, so that a
// needle ending in a lone lead byte never takes the lead byte of a pair.
template <class Ch>
constexpr bool endsOnBoundary(std::basic_string_view<Ch> s, std::size_t pos, std::size_t count) {
  std::size_t end = pos;
  while (end < pos + count) end += TextChars<Ch>::charLength(s, end);
  return end == pos + count;
}

// Position of the first occurrence of `needle` in `hay` at or after `boundary`, itself a
// character boundary, that begins and ends on boundaries, or npos. The units are searched
// directly; the boundary walk only follows the candidates forward, so the search is linear in
// the text.
template <class Ch>
constexpr std::size_t findFromBoundary(std::basic_string_view<Ch> hay,
                                       std::basic_string_view<Ch> needle, std::size_t boundary) {
  constexpr auto npos = std::basic_string_view<Ch>::npos;
  for (std::size_t candidate = hay.find(needle, boundary); candidate != npos;
       candidate = hay.find(needle, boundary)) {
    while (boundary < candidate) boundary += TextChars<Ch>::charLength(hay, boundary);
    if (boundary == candidate && endsOnBoundary(hay, candidate, needle.size())) return candidate;
    if (boundary == candidate) boundary += TextChars<Ch>::charLength(hay, boundary);
  }
  return npos;
}

// Position of the first occurrence of `needle` in `hay` at or after `from` that begins on a
// character boundary, or npos. An empty needle is found at `from`.
template <class Ch>
constexpr std::size_t findOnBoundary(std::basic_string_view<Ch> hay,
                                     std::basic_string_view<Ch> needle, std::size_t from = 0) {
  if (from > hay.size()) return std::basic_string_view<Ch>::npos;
  if (needle.empty()) return from;
  return findFromBoundary(hay, needle, TextChars<Ch>::boundaryAtOrAfter(hay, from));
}

// Case-insensitive comparison as _mbsicmp (narrow: double-byte characters compared as units,
// never folded) and _wcsicmp (UTF-16) do it: single units are compared lower-cased, a text ends
// at its first zero unit, and a lead byte with nothing after it counts as that end.
// Negative, zero or positive.
template <class Ch>
constexpr int compareNoCase(std::basic_string_view<Ch> a, std::basic_string_view<Ch> b) {
  using Unit = std::make_unsigned_t<Ch>;
  // The next character as one number, 0 at the end of the text; `pos` moves past it.
  const auto next = [](std::basic_string_view<Ch> s, std::size_t& pos) -> unsigned long {
    if (pos >= s.size()) return 0;
    const std::size_t start = pos;
    pos += TextChars<Ch>::charLength(s, start);
    if (pos - start == 1) {
      // A lead byte with nothing after it ends the text.
      return TextChars<Ch>::isLeadByte(s[start]) ? 0 : static_cast<Unit>(toLowerChar(s[start]));
    }
    const auto trail = static_cast<Unit>(s[start + 1]);
    // A zero after a lead byte ends a zero-terminated text there.
    return trail == 0 ? 0 : (static_cast<unsigned long>(static_cast<Unit>(s[start])) << 8) | trail;
  };
  std::size_t i = 0, j = 0;
  for (;;) {
    const unsigned long ca = next(a, i);
    const unsigned long cb = next(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

}  // namespace platform
