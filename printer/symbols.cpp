#include "printer/symbols.h"

#include <zint.h>

#include <algorithm>

#include "printer/bar_codes.h"
#include "printer/character_cell.h"
#include "printer/command_table.h"
#include "printer/module_drawing.h"
#include "printer/text_line.h"

namespace printer {
namespace {

constexpr int hriGap = 4;  // dot rows between the bars and their text
constexpr std::uint8_t pdf417 = 48;
constexpr std::uint8_t qrCode = 49;
constexpr std::uint8_t maxiCode = 50;
constexpr std::uint8_t aztec = 53;
constexpr std::uint8_t dataMatrix = 54;
constexpr std::uint8_t storeFunction = 80;
constexpr std::uint8_t printFunction = 81;
constexpr std::uint8_t sizeFunction = 82;
constexpr float maxiCodePixels = 1.5F;  // about the standard's 28 mm at 8 dots a millimetre

// A parameter given as a number or its digit character.
int digitValue(std::uint8_t n) { return n >= '0' && n <= '9' ? n - '0' : n; }

// The dot edges of bar modules `halfDots` half dots wide. The narrow and wide elements of the
// binary-level codes are one module and a run of more; a wide one prints 2.5 narrow ones wide.
std::vector<int> barEdges(const DotMatrix& modules, int halfDots, bool binaryLevel) {
  std::vector<int> edges{0};
  int position = 0;  // half dots
  for (int x = 0; x < modules.width();) {
    int run = 1;
    while (binaryLevel && x + run < modules.width() && modules.dot(x + run, 0) == modules.dot(x, 0))
      ++run;
    const int width = binaryLevel && run > 1 ? halfDots * 5 / 2 : halfDots * run;
    for (int i = 1; i <= run; ++i) edges.push_back((position + width * i / run) / 2);
    position += width;
    x += run;
  }
  return edges;
}

const char* symbolName(std::uint8_t symbol) {
  switch (symbol) {
    case pdf417:
      return "PDF417";
    case qrCode:
      return "QR Code";
    case maxiCode:
      return "MaxiCode";
    case aztec:
      return "Aztec Code";
    case dataMatrix:
      return "Data Matrix";
    default:
      return "2-D code";
  }
}

// Aztec's error correction in percent as the library's four levels.
int aztecLevel(int percent) {
  return percent <= 10 ? 1 : percent <= 23 ? 2 : percent <= 36 ? 3 : 4;
}

// PDF417's error correction as a ratio of the data: the level whose 2^(level + 1) codewords
// are at least that many tenths of the data's (a codeword holds about 1.8 bytes of text).
int pdfLevelForRatio(int tenths, std::size_t dataBytes) {
  const auto wanted = static_cast<std::size_t>(tenths) * (dataBytes * 10 / 18 + 1) / 10;
  int level = 1;
  while (level < 8 && (std::size_t{2} << level) < wanted) ++level;
  return level;
}

}  // namespace

void Symbols::set(std::uint8_t code, std::uint8_t n) {
  Settings& s = settings_;
  switch (code) {
    case 'h':
      if (n >= 1) s.barHeight = n;
      break;
    case 'w':
      if (n >= 2 && n <= 6) {
        s.moduleHalfDots = 2 * n;
      } else if (n >= 68 && n <= 76) {
        s.moduleHalfDots = n - 64;
      } else {
        reports_.add("ignored GS w " + std::to_string(n) + " (no such bar code width)");
      }
      break;
    case 'H':
      if (digitValue(n) <= 3) s.hri = static_cast<Hri>(digitValue(n));
      break;
    case 'f':
      s.hriNarrowFont = digitValue(n) == 1;
      break;
    default:
      break;
  }
}

std::optional<DotMatrix> Symbols::barCode(std::uint8_t kind, std::span<const std::uint8_t> data) {
  std::string error;
  auto request = barCodeRequest(kind, data, error);
  std::optional<EncodedSymbol> symbol;
  if (request) {
    symbol = encodeSymbol(request->spec,
                          std::span(reinterpret_cast<const std::uint8_t*>(request->data.data()),
                                    request->data.size()),
                          error);
  }
  if (!symbol) {
    reports_.add("ignored GS k " + std::to_string(kind) + " (" + error + ")");
    return std::nullopt;
  }
  const std::vector<int> columns =
      barEdges(symbol->modules, settings_.moduleHalfDots, request->binaryLevel);
  // Every row of the library's bars as tall as GS h makes them, in proportion.
  std::vector<int> rows;
  for (int y = 0; y <= symbol->modules.height(); ++y)
    rows.push_back(settings_.barHeight * y / symbol->modules.height());
  return withText(drawModules(symbol->modules, columns, rows), symbol->text);
}

// The model's font A or B, as GS f selects.
CellSize Symbols::hriCell() const { return settings_.hriNarrowFont ? model_.fontB : model_.fontA; }

// One line of HRI text centred on `width` dots, in font A or B.
DotMatrix Symbols::textRow(const std::string& text, int width) const {
  const CellSize cell = hriCell();
  TextLine line(width);
  line.setLayout(LineLayout{.left = 0, .width = width, .alignment = Alignment::Centre});
  for (const char c : text) {
    if (line.room() < cell.width) break;
    // Control characters of the data (CODE128's code set A) print as spaces.
    const auto byte = static_cast<std::uint8_t>(c);
    line.placeCharacter(glyphs_.singleByte(byte < ' ' ? ' ' : byte), cell, {});
  }
  return line.render(cell.height);
}

DotMatrix Symbols::withText(const DotMatrix& bars, const std::string& text) const {
  const bool above = settings_.hri == Hri::Above || settings_.hri == Hri::Both;
  const bool below = settings_.hri == Hri::Below || settings_.hri == Hri::Both;
  if ((!above && !below) || text.empty()) return bars;
  const int width = std::max(bars.width(), static_cast<int>(text.size()) * hriCell().width);
  const DotMatrix line = textRow(text, width);
  const int textRows = line.height() + hriGap;
  DotMatrix image(width, bars.height() + (above ? textRows : 0) + (below ? textRows : 0));
  const auto copy = [&](const DotMatrix& part, int left, int top) {
    for (int y = 0; y < part.height(); ++y) {
      for (int x = 0; x < part.width(); ++x) {
        if (part.dot(x, y)) image.set(left + x, top + y);
      }
    }
  };
  if (above) copy(line, 0, 0);
  copy(bars, (width - bars.width()) / 2, above ? textRows : 0);
  if (below) copy(line, 0, image.height() - line.height());
  return image;
}

std::optional<DotMatrix> Symbols::function(std::span<const std::uint8_t> data, int areaWidth) {
  if (data.size() < 2) {
    reports_.add("ignored GS ( k (no symbol function)");
    return std::nullopt;
  }
  const std::uint8_t symbol = data[0];
  const std::uint8_t fn = data[1];
  const std::span<const std::uint8_t> p = data.subspan(2);
  if (fn == storeFunction && !p.empty()) {
    stored_[symbol].assign(p.begin() + 1, p.end());
    return std::nullopt;
  }
  if (fn == sizeFunction) {
    answerSize(symbol, areaWidth);
    return std::nullopt;
  }
  if (fn != printFunction) {
    if (!setting(symbol, fn, p)) report(symbol, fn, "not carried out");
    return std::nullopt;
  }
  std::string error;
  auto image = encodeStored(symbol, error);
  if (!image) report(symbol, fn, error);
  return image;
}

void Symbols::report(std::uint8_t symbol, std::uint8_t fn, const std::string& why) {
  reports_.add("ignored GS ( k " + std::to_string(symbol) + " " + std::to_string(fn) + " (" +
               symbolName(symbol) + ": " + why + ")");
}

// The setting functions of each symbol; false for one the printer does not know.
bool Symbols::setting(std::uint8_t symbol, std::uint8_t fn, std::span<const std::uint8_t> p) {
  if (p.empty()) return false;
  Settings& s = settings_;
  const int n = p[0];
  const auto second = [&](int fallback) {
    return p.size() > 1 ? static_cast<int>(p[1]) : fallback;
  };
  switch (symbol * 256 + fn) {
    case qrCode * 256 + 'A':
      s.qrModel = std::clamp(digitValue(static_cast<std::uint8_t>(n)), 1, 3);
      return true;
    case qrCode * 256 + 'C':
      s.qrModule = std::clamp(n, 1, 16);
      return true;
    case qrCode * 256 + 'E':
      s.qrLevel = std::clamp(digitValue(static_cast<std::uint8_t>(n)) + 1, 1, 4);
      return true;
    case pdf417 * 256 + 'A':
      s.pdfColumns = std::min(n, 30);
      return true;
    case pdf417 * 256 + 'B':
      s.pdfRows = n == 0 || (n >= 3 && n <= 90) ? n : s.pdfRows;
      return true;
    case pdf417 * 256 + 'C':
      s.pdfModule = std::clamp(n, 2, 8);
      return true;
    case pdf417 * 256 + 'D':
      s.pdfRowHeight = std::clamp(n, 2, 8);
      return true;
    case pdf417 * 256 + 'E':
      if (n == '0') {
        s.pdfLevel = std::clamp(digitValue(static_cast<std::uint8_t>(second('1'))), 0, 8);
      } else {
        s.pdfLevel = -1;
        s.pdfRatio = std::clamp(second(1), 1, 40);
      }
      return true;
    case pdf417 * 256 + 'F':
      s.pdfTruncated = (n & 1) != 0;
      return true;
    case maxiCode * 256 + 'A':
      s.maxiMode = std::clamp(digitValue(static_cast<std::uint8_t>(n)), 2, 6);
      return true;
    case dataMatrix * 256 + 'B':
      s.dmRectangle = digitValue(static_cast<std::uint8_t>(n)) == 1;
      s.dmColumns = second(0);
      s.dmRows = p.size() > 2 ? p[2] : 0;
      return true;
    case dataMatrix * 256 + 'C':
      s.dmModule = std::clamp(n, 2, 16);
      return true;
    case aztec * 256 + 'B':
      s.aztecCompact = digitValue(static_cast<std::uint8_t>(n)) == 1;
      s.aztecLayers = second(0);
      return true;
    case aztec * 256 + 'C':
      s.aztecModule = std::clamp(n, 2, 16);
      return true;
    case aztec * 256 + 'E':
      s.aztecPercent = std::clamp(n, 5, 95);
      return true;
    default:
      return false;
  }
}

std::optional<DotMatrix> Symbols::encodeStored(std::uint8_t symbol, std::string& error) {
  const auto found = stored_.find(symbol);
  if (found == stored_.end() || found->second.empty()) {
    error = "no data stored";
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& data = found->second;
  const Settings& s = settings_;
  SymbolSpec spec;
  int moduleWidth = 3;
  int moduleHeight = 3;
  switch (symbol) {
    case qrCode:
      if (s.qrModel == 1) reports_.add("QR Code model 1 is drawn as model 2");
      spec = {.symbology = s.qrModel == 3 ? BARCODE_MICROQR : BARCODE_QRCODE, .option1 = s.qrLevel};
      moduleWidth = moduleHeight = s.qrModule;
      break;
    case pdf417:
      spec = {.symbology = s.pdfTruncated ? BARCODE_PDF417COMP : BARCODE_PDF417,
              .option1 = s.pdfLevel >= 0 ? s.pdfLevel : pdfLevelForRatio(s.pdfRatio, data.size()),
              .option2 = s.pdfColumns,
              .option3 = s.pdfRows};
      moduleWidth = s.pdfModule;
      moduleHeight = s.pdfModule * s.pdfRowHeight;
      break;
    case maxiCode:
      // Modes 2 and 3 need a structured carrier message the printer's data does not split.
      if (s.maxiMode < 4) reports_.add("MaxiCode modes 2 and 3 are drawn as mode 4");
      spec = {.symbology = BARCODE_MAXICODE,
              .option1 = s.maxiMode < 4 ? 4 : s.maxiMode,
              .pixelsPerModule = maxiCodePixels};
      moduleWidth = moduleHeight = 1;
      break;
    case dataMatrix:
      spec = {.symbology = BARCODE_DATAMATRIX, .option3 = s.dmRectangle ? 0 : DM_SQUARE};
      moduleWidth = moduleHeight = s.dmModule;
      break;
    case aztec:
      spec = {.symbology = BARCODE_AZTEC,
              .option1 = s.aztecLayers == 0 ? aztecLevel(s.aztecPercent) : -1,
              .option2 = s.aztecLayers == 0 ? 0
                         : s.aztecCompact   ? std::min(s.aztecLayers, 4)
                                            : 4 + std::min(s.aztecLayers, 32)};
      moduleWidth = moduleHeight = s.aztecModule;
      break;
    default:
      error = "no such symbol";
      return std::nullopt;
  }
  auto encoded = encodeSymbol(spec, data, error);
  if (!encoded) return std::nullopt;
  return magnify(encoded->modules, moduleWidth, moduleHeight);
}

// The size answer: header '7' '6', width and height in dots as decimal digits, each after a
// unit separator, the fixed '1', and '0' when the symbol can print ('1' when not), then NUL.
void Symbols::answerSize(std::uint8_t symbol, int areaWidth) {
  std::string error;
  const auto image = encodeStored(symbol, error);
  const bool printable = image && image->width() <= areaWidth;
  const std::string width = std::to_string(image ? image->width() : 0);
  const std::string height = std::to_string(image ? image->height() : 0);
  std::string answer = "76" + width + "\x1F" + height + "\x1F" + "1\x1F" + (printable ? "0" : "1");
  answer += '\0';
  if (!reply_) {
    reports_.add("GS ( k " + std::to_string(symbol) + " 82 (" + symbolName(symbol) +
                 " size) is not answered: nobody reads the port");
    return;
  }
  reply_(std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()));
}

}  // namespace printer
