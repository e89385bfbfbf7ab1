// Code page 936 through the system's converters: one default character for every character the
// code page cannot hold (a surrogate pair is one character, a lone surrogate another; no best-fit
// look-alikes), and U+FFFD for every byte that starts no character. The other systems convert by
// a table read from these very calls (platform/code_page_936_table.h, made by
// make_code_page_936.sh), with the same flags and the same handling of surrogates and bad bytes,
// so every build sends the same bytes; the Windows tests hold the two equal for every byte, every
// pair and every UTF-16 unit.

#include <windows.h>

#include <limits>

#include "platform/code_page.h"
#include "platform/text_chars.h"

namespace platform {
namespace {

constexpr UINT codePage936 = 936;
constexpr char defaultChar[] = "?";  // read as a text: a DBCS default may be two bytes
// Texts are handed to the system in pieces that its int counts always hold.
constexpr std::size_t pieceUnits = 1 << 20;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Appends a run without surrogates; characters the code page lacks become '?', never a
// look-alike of the system's best-fit tables.
void appendNarrow(std::u16string_view run, std::string& out) {
  while (!run.empty()) {
    const std::u16string_view piece = run.substr(0, pieceUnits);
    const auto* wide = reinterpret_cast<const wchar_t*>(piece.data());
    const int units = static_cast<int>(piece.size());
    const int needed = WideCharToMultiByte(codePage936, WC_NO_BEST_FIT_CHARS, wide, units, nullptr,
                                           0, defaultChar, nullptr);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(needed));
    WideCharToMultiByte(codePage936, WC_NO_BEST_FIT_CHARS, wide, units, out.data() + start, needed,
                        defaultChar, nullptr);
    run.remove_prefix(piece.size());
  }
}

// Whether `bytes` converts as a whole; if so its characters are appended.
bool appendWideIfValid(std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return true;
  const int count = static_cast<int>(bytes.size());
  const int needed =
      MultiByteToWideChar(codePage936, MB_ERR_INVALID_CHARS, bytes.data(), count, nullptr, 0);
  if (needed <= 0) return false;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(needed));
  MultiByteToWideChar(codePage936, MB_ERR_INVALID_CHARS, bytes.data(), count,
                      reinterpret_cast<wchar_t*>(out.data() + start), needed);
  return true;
}

// A piece with a bad byte somewhere: character by character, each bad byte costing itself.
void appendWideByCharacter(std::string_view bytes, std::u16string& out) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t length = TextChars<char>::charLength(bytes, pos);
    if (appendWideIfValid(bytes.substr(pos, length), out)) {
      pos += length;
    } else {
      out.push_back(u'\uFFFD');
      ++pos;
    }
  }
}

}  // namespace

std::string utf16ToCp936(std::u16string_view text) {
  std::string result;
  result.reserve(text.size() * 2);
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isSurrogate(text[i])) continue;
    appendNarrow(text.substr(runStart, i - runStart), result);
    result.push_back(defaultChar[0]);
    if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) ++i;
    runStart = i + 1;
  }
  appendNarrow(text.substr(runStart), result);
  return result;
}

std::u16string cp936ToUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  while (!text.empty()) {
    // Pieces end on a character boundary, so no character is split between two of them.
    std::size_t end = 0;
    while (end < text.size() && end < pieceUnits) end += TextChars<char>::charLength(text, end);
    const std::string_view piece = text.substr(0, end);
    if (!appendWideIfValid(piece, result)) appendWideByCharacter(piece, result);
    text.remove_prefix(end);
  }
  return result;
}

}  // namespace platform
