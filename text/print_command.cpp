#include "text/print_command.h"

#include <algorithm>
#include <cstring>

#include "device/device_params.h"
#include "link/paced_write.h"
#include "link/send_text.h"
#include "link/text_bytes.h"
#include "platform/text_chars.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

// What the letter after a backslash makes of the pair on each kind of printer; 0 for a letter
// that makes no escape.
TChar escaped(TChar letter, bool unbuffered) {
  switch (letter) {
    case TChar('t'):
    case TChar('T'):
      return TChar(unbuffered ? '\n' : '\t');
    case TChar('r'):
    case TChar('R'):
      return TChar(unbuffered ? '\n' : '\r');
    case TChar('n'):
    case TChar('N'):
      return TChar('\n');
    default:
      return TChar(0);
  }
}

// Replaces the escapes \t \r \n \T \R \N in one pass, in place (each pair becomes one character,
// so the text only shrinks). That is what replacing each kind in turn over the whole text gives:
// a backslash starts at most one pair, and no replacement makes a backslash or a letter. On a
// printer without a buffer tabs and carriage returns become line feeds too, so CR LF gives two
// line feeds. A trail byte is never taken for a character: a position is a character's start
// when an even number of lead bytes stand right before it, counted back no further than the
// last start known. The text between the characters looked at is moved in runs.
void replaceEscapes(CString& text, bool unbuffered) {
  using Chars = platform::TextChars<TChar>;
  auto& s = text.str();
  const auto special = [unbuffered](TChar c) {
    return c == TChar('\\') || (unbuffered && (c == TChar('\t') || c == TChar('\r')));
  };
  std::size_t in = 0, out = 0;  // `in` is always a character's start
  const auto keep = [&](std::size_t end) {
    if (out != in) std::copy(s.data() + in, s.data() + end, s.data() + out);
    out += end - in;
    in = end;
  };
  for (;;) {
    std::size_t at = in;
    while (at < s.size() && !special(s[at])) ++at;
    if (at == s.size()) break;
    std::size_t leads = 0;
    while (at - leads > in && Chars::isLeadByte(s[at - 1 - leads])) ++leads;
    if (leads % 2 == 1) {
      keep(at + 1);  // a trail byte: the pair ends here
      continue;
    }
    keep(at);
    const TChar to =
        s[at] == TChar('\\') && at + 1 < s.size() ? escaped(s[at + 1], unbuffered) : TChar(0);
    if (to != 0) {
      s[out++] = to;
      in = at + 2;
    } else {
      s[out++] = s[at] == TChar('\\') ? s[at] : TChar('\n');
      in = at + 1;
    }
  }
  keep(s.size());
  s.resize(out);
}

// Sends the bytes in lines of at most 120 bytes, each ending in a line feed, each written paced.
bool printInLines(const DeviceRecord& record, const ByteBuffer& bytes) {
  const std::uint8_t* data = bytes.GetData();
  const std::size_t size = static_cast<std::size_t>(bytes.GetSize());
  const std::size_t maxLine = unbufferedLineBytes;
  ByteBuffer piece;
  std::size_t pos = 0;
  // The next line feed at or after pos; searched again only once pos has passed it, so a long
  // text without line feeds is not scanned once per piece.
  const std::uint8_t* nextLf = nullptr;
  while (pos < size) {
    if (!nextLf || nextLf < data + pos) {
      nextLf = static_cast<const std::uint8_t*>(std::memchr(data + pos, '\n', size - pos));
      if (!nextLf) nextLf = data + size;  // none: stands past the end
    }
    const std::size_t lfIndex = static_cast<std::size_t>(nextLf - (data + pos));
    const bool endsAtOwnLf = nextLf < data + size && lfIndex <= maxLine;
    const std::size_t take = endsAtOwnLf ? lfIndex + 1 : std::min(maxLine, size - pos);
    piece.SetSize(static_cast<int>(endsAtOwnLf ? take : take + 1));
    std::memcpy(piece.GetData(), data + pos, take);
    if (!endsAtOwnLf) piece[static_cast<int>(take)] = '\n';
    pos += take;
    if (writePaced(record, piece) != PacedWrite::Written) return false;
  }
  return true;
}

}  // namespace

bool runPrintCommand(DeviceRecord& record, const CString& argument) {
  // The whole argument, blanks included, is the name asked for; a numeric object's name is
  // printed itself.
  CString text = evalText(argument).value_or(argument);

  const bool unbuffered = record.params->printerKind() == PrinterKind::DotMatrixUnbuffered;
  replaceEscapes(text, unbuffered);
  if (!unbuffered) return sendText(record, SendMode::Plain, text.view());

  ByteBuffer bytes;
  if (textToBytes(text.view(), bytes) == 0) return true;
  return printInLines(record, bytes);
}

}  // namespace pq207
