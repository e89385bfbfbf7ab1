#include "printer/print_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "printer/character_cell.h"
#include "printer/module_drawing.h"

namespace printer {
namespace {

constexpr int maxMagnification = 8;
constexpr std::uint8_t narrowFontBit = 0x01;
constexpr std::uint8_t emphasisBit = 0x08;
constexpr std::uint8_t doubleHeightBit = 0x10;
constexpr std::uint8_t doubleWidthBit = 0x20;
constexpr std::uint8_t underlineBit = 0x80;
constexpr std::uint8_t rasterFunction = '0';
constexpr int cutMarkRows = 8;   // the dashes in the middle two, so text never touches them
constexpr int cutDash = 4;       // dots on, then as many off
constexpr int uncutBridge = 16;  // dots a partial cut leaves in the middle
// The most data of a symbol or graphic command that is kept: NV graphics of the largest size.
constexpr std::size_t maxCollected = std::size_t{8} << 20;

int magnification(int factor) { return std::clamp(factor, 1, maxMagnification); }

int word(const std::uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

// A mode given as 0..highest or as the digit characters '0'..: the mode, or none.
std::optional<int> modeNumber(std::uint8_t n, int highest) {
  if (n <= highest) return n;
  if (n >= '0' && n <= '0' + highest) return n - '0';
  return std::nullopt;
}

constexpr const char* cutCharacterReport = "a character wider than the print area was cut off";

// Places a character on `line` of `layout`, handing the line to `printFull` (which prints and
// clears it) first when the character would not fit before the print area's edge. True when it
// does not fit even on an empty line, so it prints cut at that edge.
template <typename PrintFull>
bool placeWrapped(TextLine& line, const LineLayout& layout, const Glyph* glyph, int cellWidth,
                  const CharacterStyle& style, PrintFull&& printFull) {
  if (line.empty()) line.setLayout(layout);
  if (cellAdvance(cellWidth, style) > line.room() && !line.empty()) {
    printFull(line);
    line.setLayout(layout);
  }
  line.placeCharacter(glyph, cellWidth, style);
  return line.room() < 0;
}

int alignmentShift(Alignment alignment, int spare) {
  spare = std::max(0, spare);
  return alignment == Alignment::Centre ? spare / 2 : alignment == Alignment::Right ? spare : 0;
}

}  // namespace

PrintEngine::PrintEngine(int dots, std::size_t maxRows, std::string fontPath, ReportList& reports,
                         Reply reply)
    : dots_(dots),
      reports_(reports),
      paper_(dots, maxRows),
      line_(dots),
      glyphs_(std::move(fontPath), reports),
      reply_(std::move(reply)),
      symbols_(glyphs_, reports, reply_),
      graphics_(reports, reply_) {}

CharacterStyle PrintEngine::style() const {
  return CharacterStyle{.scale = settings_.scale,
                        .bold = settings_.emphasis || settings_.doubleStrike,
                        .reverse = settings_.reverse,
                        .rotated = settings_.rotated};
}

CharacterStyle PrintEngine::singleByteStyle() const {
  CharacterStyle single = style();
  single.underline = settings_.underline;
  single.rightSpacing = settings_.characterSpacing;
  return single;
}

int PrintEngine::singleByteCellWidth() const {
  return settings_.narrowFont ? narrowCellWidth : singleCellWidth;
}

LineLayout PrintEngine::currentLayout() const {
  const int left = std::min(settings_.leftMargin, dots_ - 1);
  return LineLayout{.left = left,
                    .width = std::clamp(settings_.printAreaWidth, 1, dots_ - left),
                    .alignment = settings_.alignment,
                    .upsideDown = settings_.upsideDown};
}

// Margins, width, alignment and upside-down printing count from the start of a line.
void PrintEngine::beginLine() {
  if (line_.empty()) line_.setLayout(currentLayout());
}

void PrintEngine::place(const Glyph* glyph, int cellWidth, const CharacterStyle& style) {
  if (placeWrapped(line_, currentLayout(), glyph, cellWidth, style,
                   [this](TextLine&) { printLine(); })) {
    reports_.add(cutCharacterReport);
  }
}

void PrintEngine::character(std::uint8_t byte) {
  const Glyph* glyph = settings_.twoByteMode ? glyphs_.singleByte(byte)
                                             : glyphs_.tableByte(*settings_.codeTable, byte);
  place(glyph, singleByteCellWidth(), singleByteStyle());
}

void PrintEngine::pair(std::uint8_t lead, std::uint8_t trail) {
  CharacterStyle wide = style();
  wide.underline = settings_.twoByteUnderline;
  wide.leftSpacing = settings_.twoByteLeftSpacing;
  wide.rightSpacing = settings_.twoByteRightSpacing;
  place(glyphs_.doubleByte(lead, trail), wideCellWidth, wide);
}

void PrintEngine::loneLeadByte() { place(nullptr, singleByteCellWidth(), singleByteStyle()); }

void PrintEngine::lineFeed() { printLine(); }

void PrintEngine::carriageReturn() {
  if (!line_.empty()) printLine();
}

void PrintEngine::tab() {
  beginLine();
  line_.tab();
}

int PrintEngine::blankLineHeight() const {
  return settings_.lineSpacing.value_or(glyphHeight * settings_.scale.height);
}

// Prints the line buffer and feeds to the next line: by the line spacing, or by the line's own
// height when that is more. An empty line feeds one blank line.
void PrintEngine::printLine() {
  if (line_.empty()) {
    feedRows(static_cast<std::size_t>(blankLineHeight()));
    return;
  }
  const int height = printWaitingLine();
  const int spacing = settings_.lineSpacing.value_or(0);
  if (spacing > height) feedRows(static_cast<std::size_t>(spacing - height));
}

void PrintEngine::flushLine() {
  if (!line_.empty()) printWaitingLine();
}

// Once the roll has run out the line is not drawn at all: none of it would be kept.
int PrintEngine::printWaitingLine() {
  const int blank = blankLineHeight();
  const int height = line_.height(blank);
  if (paper_.full()) {
    reportPaperEnd();
  } else {
    appendRows(line_.render(blank));
  }
  line_.clear();
  return height;
}

// ESC d n: the waiting line and n - 1 blank lines, so ESC d 1 is LF; ESC d 0 only prints.
void PrintEngine::feedLines(int count) {
  if (count == 0) return flushLine();
  printLine();
  // The blank lines in one feed, as the paper keeps what fits of them either way.
  if (count > 1)
    feedRows(static_cast<std::size_t>(count - 1) * static_cast<std::size_t>(blankLineHeight()));
}

void PrintEngine::appendRows(const std::uint8_t* rows, std::size_t count) {
  if (!paper_.append(rows, count)) reportPaperEnd();
}

void PrintEngine::appendRows(const DotMatrix& rows) {
  appendRows(rows.data(), static_cast<std::size_t>(rows.height()));
}

void PrintEngine::feedRows(std::size_t count) {
  if (!paper_.feed(count)) reportPaperEnd();
}

void PrintEngine::reportPaperEnd() {
  if (std::exchange(paperEndReported_, true)) return;
  reports_.add("the paper ran out after " + std::to_string(paper_.maxRows()) +
               " dot rows; the rest was not printed");
}

void PrintEngine::report(const Command& command, int value, const std::string& why) {
  reports_.add("ignored " + commandName(command.prefix, command.code) + " " +
               std::to_string(value) + " (" + why + ")");
}

bool PrintEngine::run(const Command& command, const std::uint8_t* p) {
  const auto name = [&] { return commandName(command.prefix, command.code); };
  PrintSettings& s = settings_;
  switch (command.action) {
    case CommandAction::Reset:
      line_.clear();
      s = PrintSettings{};
      symbols_.reset();
      graphics_.reset();
      break;
    case CommandAction::PrintMode:
      s.narrowFont = p[0] & narrowFontBit;
      s.emphasis = p[0] & emphasisBit;
      s.scale.height = p[0] & doubleHeightBit ? 2 : 1;
      s.scale.width = p[0] & doubleWidthBit ? 2 : 1;
      s.underline = p[0] & underlineBit ? 1 : 0;
      break;
    case CommandAction::CharacterSize:
      s.scale.width = magnification((p[0] >> 4) + 1);
      s.scale.height = magnification((p[0] & 0x0F) + 1);
      break;
    case CommandAction::Emphasis:
      s.emphasis = p[0] & 1U;
      break;
    case CommandAction::DoubleStrike:
      s.doubleStrike = p[0] & 1U;
      break;
    case CommandAction::Underline:
    case CommandAction::TwoByteUnderline: {
      const auto thickness = modeNumber(p[0], 2);
      if (!thickness) {
        report(command, p[0], "no such underline");
      } else if (command.action == CommandAction::Underline) {
        s.underline = *thickness;
      } else {
        s.twoByteUnderline = *thickness;
      }
      break;
    }
    case CommandAction::Reverse:
      s.reverse = p[0] & 1U;
      break;
    case CommandAction::UpsideDown:
      s.upsideDown = p[0] & 1U;
      break;
    case CommandAction::Rotation: {
      const auto rotation = modeNumber(p[0], 2);
      if (rotation) {
        s.rotated = *rotation != 0;
      } else {
        report(command, p[0], "no such rotation");
      }
      break;
    }
    case CommandAction::Font: {
      const auto font = modeNumber(p[0], 1);
      if (font) {
        s.narrowFont = *font == 1;
      } else {
        report(command, p[0], "no such font");
      }
      break;
    }
    case CommandAction::Justification: {
      const auto alignment = modeNumber(p[0], 2);
      if (alignment) {
        s.alignment = static_cast<Alignment>(*alignment);
      } else {
        report(command, p[0], "no such justification");
      }
      break;
    }
    case CommandAction::LeftMargin:
      s.leftMargin = word(p);
      break;
    case CommandAction::PrintAreaWidth:
      s.printAreaWidth = word(p);
      break;
    case CommandAction::DefaultLineSpacing:
      s.lineSpacing.reset();
      break;
    case CommandAction::LineSpacing:
      s.lineSpacing = p[0];
      break;
    case CommandAction::CharacterSpacing:
      s.characterSpacing = p[0];
      break;
    case CommandAction::TwoByteSpacing:
      s.twoByteLeftSpacing = p[0];
      s.twoByteRightSpacing = p[1];
      break;
    case CommandAction::FeedDots:
      flushLine();
      feedRows(p[0]);
      break;
    case CommandAction::FeedLines:
      feedLines(p[0]);
      break;
    case CommandAction::ReverseFeed:
      flushLine();
      reports_.add(name() + " (reverse feed) does not move the paper back");
      break;
    case CommandAction::CodeTable: {
      const CodeTable* table = findCodeTable(p[0]);
      if (table) {
        s.codeTable = table;
      } else {
        report(command, p[0], "no such code table");
      }
      break;
    }
    case CommandAction::TwoByteMode:
      s.twoByteMode = true;
      break;
    case CommandAction::SingleByteMode:
      s.twoByteMode = false;
      break;
    case CommandAction::RasterImage:
      return startRaster(command, p);
    case CommandAction::BitImage:
      switch (p[0]) {
        case 0:
        case 1:
          startColumns(static_cast<std::uint32_t>(word(p + 1)), 1, p[0] == 0 ? 2 : 1);
          return true;
        case 32:
        case 33:
          startColumns(static_cast<std::uint32_t>(word(p + 1)), 3, p[0] == 32 ? 2 : 1);
          return true;
        default:
          report(command, p[0], "no such bit image mode");
          return false;
      }
    case CommandAction::SingleDensityImage:
    case CommandAction::DoubleDensityImage:
      startColumns(static_cast<std::uint32_t>(word(p)), 1,
                   command.action == CommandAction::SingleDensityImage ? 2 : 1);
      return true;
    case CommandAction::Cut:
      return startCut(command, p[0]);
    case CommandAction::FullCut:
    case CommandAction::PartialCut:
      flushLine();
      cut(command.action == CommandAction::PartialCut);
      break;
    case CommandAction::Drawer:
      reports_.add(name() + " (" + command.purpose + ") has no drawer to open");
      break;
    case CommandAction::RealTimeRequest:
      if (p[0] == 1) {
        reports_.add(name() + " 1 (drawer pulse) has no drawer to open");
      } else {
        report(command, p[0], command.purpose);
      }
      break;
    case CommandAction::StatusRequest:
      reports_.add(name() + " (" + command.purpose +
                   ") is not answered: the port only carries bytes to the printer");
      break;
    case CommandAction::BarCodeSetting:
      symbols_.set(command.code, p[0]);
      break;
    case CommandAction::Symbol:
    case CommandAction::DefineImage:
    case CommandAction::PrintImage:
      return startCollecting(command, p);
    case CommandAction::Ignore:
    case CommandAction::CurveLine:
      break;
  }
  return false;
}

// GS v 0 m xL xH yL yH: printed at once, below the waiting line, placed in the print area
// by the justification.
bool PrintEngine::startRaster(const Command& command, const std::uint8_t* p) {
  const auto mode = modeNumber(p[1], 3);
  if (p[0] != rasterFunction) {
    report(command, p[0], "no such raster function");
    return false;
  }
  if (!mode) {
    report(command, p[1], "no such raster scale");
    return false;
  }
  flushLine();
  const Scale scale{.width = *mode & 1 ? 2 : 1, .height = *mode & 2 ? 2 : 1};
  const auto rowBytes = static_cast<std::size_t>(word(p + 2));
  const LineLayout layout = currentLayout();
  const long long width = static_cast<long long>(rowBytes) * 8 * scale.width;
  const int spare = static_cast<int>(std::max(0LL, layout.width - width));
  raster_.emplace(rowBytes, scale, layout.left + alignmentShift(layout.alignment, spare),
                  layout.left + layout.width, dots_);
  pending_ = PendingData::Raster;
  return true;
}

// A bit image joins the line like a character; what does not fit is dropped.
void PrintEngine::startColumns(std::uint32_t columns, int bytesPerColumn, int columnWidth) {
  beginLine();
  columns_.emplace(columns, bytesPerColumn, columnWidth, line_.room());
  pending_ = PendingData::Columns;
}

// GS V m: full (0) or partial (1) cut where the paper is; 65 and 66 feed n dot rows first.
bool PrintEngine::startCut(const Command& command, std::uint8_t mode) {
  const bool feeds = mode == 65 || mode == 66;
  const auto plain = modeNumber(mode, 1);
  if (!feeds && !plain) {
    report(command, mode, "no such cut");
    return false;
  }
  flushLine();
  partialCut_ = feeds ? mode == 66 : *plain == 1;
  pending_ = PendingData::CutFeed;
  return true;
}

void PrintEngine::commandData(const std::uint8_t* data, std::size_t size) {
  switch (pending_) {
    case PendingData::Raster:
      while (size > 0) {
        const std::size_t taken = raster_->take(data, size);
        if (taken == 0) break;
        data += taken;
        size -= taken;
        if (!raster_->rowReady()) continue;
        for (int copy = 0; copy < raster_->copies(); ++copy) appendRows(raster_->row());
      }
      break;
    case PendingData::Columns:
      columns_->take(data, size);
      break;
    case PendingData::CutFeed:
      if (size > 0) feedRows(data[size - 1]);
      break;
    case PendingData::Collect:
      if (collected_.size() + size > maxCollected) {
        collectedAll_ = false;
      } else {
        collected_.insert(collected_.end(), data, data + size);
      }
      break;
    case PendingData::None:
      break;
  }
}

void PrintEngine::endCommandData() {
  switch (std::exchange(pending_, PendingData::None)) {
    case PendingData::Raster:
      if (raster_->cut()) reports_.add("a raster image wider than the print area was cut off");
      raster_.reset();
      break;
    case PendingData::Columns: {
      if (columns_->cut()) reports_.add("a bit image longer than the line's room was cut off");
      DotMatrix image = columns_->takeImage();
      columns_.reset();
      if (image.width() > 0) line_.placeImage(std::move(image));
      break;
    }
    case PendingData::CutFeed:
      cut(partialCut_);
      break;
    case PendingData::Collect: {
      auto image = runCollected();
      collected_.clear();
      if (!image) break;
      flushLine();
      bool cut = false;
      appendRows(placeInPrintArea(*image, currentLayout(), dots_, cut));
      if (cut) reports_.add("a symbol or graphic wider than the print area was cut off");
      break;
    }
    case PendingData::None:
      break;
  }
}

// A dashed line across the paper; a partial cut leaves a bridge in the middle.
void PrintEngine::cut(bool partial) {
  DotMatrix mark(dots_, cutMarkRows);
  for (int x = 0; x < dots_; ++x) {
    const bool bridge = partial && std::abs(2 * x - dots_ + 1) < uncutBridge;
    if (x % (2 * cutDash) < cutDash && !bridge) mark.fill(x, cutMarkRows / 2 - 1, 1, 2);
  }
  appendRows(mark);
}

// GS ( takes the symbol (k) and graphics (L) functions; GS 8 only graphics.
bool PrintEngine::startCollecting(const Command& command, const std::uint8_t* p) {
  if ((command.code == '(' && p[0] != 'k' && p[0] != 'L') || (command.code == '8' && p[0] != 'L')) {
    reports_.add("ignored " + commandName(command.prefix, command.code) + " " +
                 static_cast<char>(p[0]) + " (" + command.purpose + ")");
    return false;
  }
  collecting_ = &command;
  collectedParams_.assign(p, p + command.paramCount);
  collected_.clear();
  collectedAll_ = true;
  pending_ = PendingData::Collect;
  return true;
}

std::optional<DotMatrix> PrintEngine::runCollected() {
  const Command& command = *collecting_;
  const std::vector<std::uint8_t>& p = collectedParams_;
  if (!collectedAll_) {
    reports_.add("ignored " + commandName(command.prefix, command.code) + " (more than " +
                 std::to_string(maxCollected) + " bytes of data)");
    return std::nullopt;
  }
  // The data of GS k ends with its NUL or comes after its length byte.
  const std::span<const std::uint8_t> data(collected_);
  switch (command.prefix << 8 | command.code) {
    case gs << 8 | 'k':
      if (p[0] <= 6)
        return symbols_.barCode(
            p[0], data.first(data.empty() || data.back() != 0 ? data.size() : data.size() - 1));
      return symbols_.barCode(p[0], data.empty() ? data : data.subspan(1));
    case gs << 8 | '(':
      if (p[0] == 'k') return symbols_.function(data, currentLayout().width);
      return graphics_.function(data);
    case gs << 8 | '8':
      return graphics_.function(data);
    case gs << 8 | '*':
      graphics_.defineDownloaded(p[0], p[1], data);
      return std::nullopt;
    case gs << 8 | '/':
      return graphics_.printDownloaded(p[0]);
    case fs << 8 | 'q':
      graphics_.defineNvImages(p[0], data);
      return std::nullopt;
    case fs << 8 | 'p':
      return graphics_.printNvImage(p[0], p[1]);
    default:
      return std::nullopt;
  }
}

DotMatrix PrintEngine::waitingRows(bool leadWaiting) {
  TextLine line = line_;
  const int blank = blankLineHeight();
  std::vector<DotMatrix> parts;
  if (leadWaiting && placeWrapped(line, currentLayout(), nullptr, singleByteCellWidth(),
                                  singleByteStyle(), [&](TextLine& full) {
                                    parts.push_back(full.render(blank));
                                    full.clear();
                                  })) {
    reports_.add(cutCharacterReport);
  }
  if (!line.empty()) parts.push_back(line.render(blank));
  std::size_t height = 0;
  for (const DotMatrix& part : parts) height += static_cast<std::size_t>(part.height());
  const std::size_t room = paper_.maxRows() - paper_.rows();
  if (height > room) reportPaperEnd();
  DotMatrix rows(dots_, static_cast<int>(std::min(height, room)));
  int y = 0;
  for (const DotMatrix& part : parts) {
    const int count = std::min(part.height(), rows.height() - y);
    std::copy(part.data(), part.data() + part.bytesPerRow() * static_cast<std::size_t>(count),
              rows.row(y));
    y += count;
  }
  return rows;
}

}  // namespace printer
