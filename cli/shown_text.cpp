#include "cli/shown_text.h"

#include <cstdint>
#include <string>

namespace cli {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

void appendByte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += hexDigits[byte >> 4];
  out += hexDigits[byte & 15];
}

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t characterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
  if (length == 0 || length > text.size()) return 0;
  std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  // Over-long forms, surrogates and values past Unicode are not characters.
  static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// Where a cut at `at` falls back to, so that it splits no UTF-8 character.
std::size_t characterStart(std::string_view text, std::size_t at) {
  for (std::size_t back = 0; back < 4 && back <= at; ++back) {
    if ((static_cast<unsigned char>(text[at - back]) & 0xC0) != 0x80) return at - back;
  }
  return at;  // no UTF-8 here: any cut will do
}

}  // namespace

std::string escapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = characterLength(text.substr(i));
    if (byte == '\n') {
      out += "\\n";
      ++i;
    } else if (byte == '\r') {
      out += "\\r";
      ++i;
    } else if (byte == '\t') {
      out += "\\t";
      ++i;
    } else if (length == 0 || byte < 0x20 || byte == 0x7F) {  // no UTF-8, or a control
      appendByte(out, byte);
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      const auto c1 = static_cast<unsigned char>(text[i + 1]);
      out += "\\u00";
      out += hexDigits[c1 >> 4];
      out += hexDigits[c1 & 15];
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string shortenedForTerminal(std::string_view command) {
  constexpr std::size_t longest = 200;
  constexpr std::size_t head = 120;
  constexpr std::size_t tail = 40;
  if (command.size() <= longest) return escapedForTerminal(command);
  const std::size_t headEnd = characterStart(command, head);
  const std::size_t tailStart = characterStart(command, command.size() - tail);
  return escapedForTerminal(command.substr(0, headEnd)) + "…" +
         escapedForTerminal(command.substr(tailStart)) + " (" + std::to_string(command.size()) +
         " bytes)";
}

}  // namespace cli
