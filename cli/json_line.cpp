#include "cli/json_line.h"

#include <charconv>
#include <cmath>

namespace cli {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when there is none;
// `valid` then counts the bytes that still began one (its maximal part), at least 1.
std::size_t sequenceLength(std::string_view s, std::size_t& valid) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  }
  valid = 1;
  if (length == 0) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return 0;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
    valid = i + 1;
  }
  return length;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t valid = 0;
      const std::size_t length = sequenceLength(text.substr(i), valid);
      if (length > 0) {
        out.append(text.substr(i, length));
        i += length;
      } else {
        out += replacement;
        i += valid;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += hexDigits[c >> 4];
          out += hexDigits[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void JsonLine::key(std::string_view name) {
  if (!first_) out_ += ", ";
  first_ = false;
  appendJsonString(out_, name);
  out_ += ": ";
}

JsonLine& JsonLine::number(std::string_view name, std::uint64_t value) {
  key(name);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

JsonLine& JsonLine::real(std::string_view name, double value) {
  key(name);
  if (!std::isfinite(value)) {
    out_ += "null";  // JSON has no infinities
    return *this;
  }
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const std::string_view shortest(digits, static_cast<std::size_t>(end - digits));
  out_ += shortest;
  // Still a real when read back: 1.0, not 1.
  if (shortest.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  return *this;
}

JsonLine& JsonLine::text(std::string_view name, std::string_view utf8) {
  key(name);
  appendJsonString(out_, utf8);
  return *this;
}

JsonLine& JsonLine::boolean(std::string_view name, bool value) {
  key(name);
  out_ += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::hex(std::string_view name, const std::uint8_t* data, std::size_t size) {
  key(name);
  out_ += '"';
  const std::size_t at = out_.size();
  out_.resize(at + 2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    out_[at + 2 * i] = hexDigits[data[i] >> 4];
    out_[at + 2 * i + 1] = hexDigits[data[i] & 15];
  }
  out_ += '"';
  return *this;
}

}  // namespace cli
