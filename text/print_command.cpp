#include "text/print_command.h"

#include <cstring>

#include "driver/device_params.h"
#include "driver/text_convert.h"
#include "link/paced_write.h"
#include "link/send_text.h"
#include "link/text_bytes.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

// Escapes in the order they are replaced, with what they become on each kind of printer.
struct Escape {
  std::string_view sequence;
  char unbuffered;
  char other;
};
constexpr Escape escapes[] = {
    {"\\t", '\n', '\t'}, {"\\r", '\n', '\r'}, {"\\n", '\n', '\n'},
    {"\\T", '\n', '\t'}, {"\\R", '\n', '\r'}, {"\\N", '\n', '\n'},
};

void replaceEscapes(CString& text, bool unbuffered) {
  for (const Escape& e : escapes) {
    const TChar to = static_cast<TChar>(unbuffered ? e.unbuffered : e.other);
    text.Replace(asciiText(e.sequence).view(), TextView(&to, 1));
  }
  if (unbuffered) {
    // Tabs and carriage returns become line feeds too, so CR LF gives two line feeds.
    const TChar lf = TChar('\n');
    for (const TChar c : {TChar('\t'), TChar('\r')})
      text.Replace(TextView(&c, 1), TextView(&lf, 1));
  }
}

// Sends the bytes in lines of at most 120 bytes, each ending in a line feed, each written paced.
std::int32_t printInLines(const DeviceRecord& record, const ByteBuffer& bytes) {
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
    if (writePaced(record, piece) != PacedWrite::Written) return 0;
  }
  return 1;
}

}  // namespace

std::int32_t runPrintCommand(DeviceRecord& record, const CString& argument) {
  // The whole argument, blanks included, is the name asked for.
  CString text = argument;
  CString value;
  if (evalText(argument, value) == 1) text = std::move(value);

  const bool unbuffered = record.params->printerKind() == PrinterKind::DotMatrixUnbuffered;
  replaceEscapes(text, unbuffered);
  if (!unbuffered) return sendText(record, sendModePlain, text.view()) == 1 ? 1 : 0;

  ByteBuffer bytes;
  if (textToBytes(text.view(), bytes) == 0) return 1;
  return printInLines(record, bytes);
}

}  // namespace pq207
