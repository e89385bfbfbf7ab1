#include "host/utf8_text.h"

#include <cstdint>

namespace host {
namespace {

// Reads the character at `i` and calls `unit` with each of its UTF-16 units; returns its length.
template <class Unit>
std::size_t decodeAt(std::string_view text, std::size_t i, Unit unit) {
  const auto c = static_cast<unsigned char>(text[i]);
  const auto next = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]) & 0x3Fu);
  };
  std::uint32_t cp = 0xFFFD;
  std::size_t len = 1;
  if (c < 0x80) {
    cp = c;
  } else if ((c >> 5) == 6 && i + 1 < text.size()) {
    cp = (c & 0x1Fu) << 6 | next(1);
    len = 2;
  } else if ((c >> 4) == 14 && i + 2 < text.size()) {
    cp = (c & 0x0Fu) << 12 | next(1) << 6 | next(2);
    len = 3;
  } else if ((c >> 3) == 30 && i + 3 < text.size()) {
    cp = (c & 0x07u) << 18 | next(1) << 12 | next(2) << 6 | next(3);
    len = 4;
  }
  if (cp >= 0x10000) {
    cp -= 0x10000;
    unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
    unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    unit(static_cast<char16_t>(cp));
  }
  return len;
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) i += decodeAt(utf8, i, [&](char16_t) { ++units; });
  return units;
}

void utf8ToUtf16Into(std::string_view utf8, char16_t* out) {
  for (std::size_t i = 0; i < utf8.size();) i += decodeAt(utf8, i, [&](char16_t u) { *out++ = u; });
}

std::u16string utf8ToUtf16(std::string_view utf8) {
  // Measured first, so a long text is made in one block of its own size.
  std::u16string out(utf16Length(utf8), u'\0');
  utf8ToUtf16Into(utf8, out.data());
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00u);
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace host
