#include "printer/print_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "printer/character_cell.h"
#include "printer/international_sets.h"

namespace printer {
namespace {

constexpr const char* cutCharacterReport = "a character wider than the print area was cut off";

// Places a character on `line` of `layout`, handing the line to `printFull` (which prints and
// clears it) first when the character would not fit before the print area's edge. True when it
// does not fit even on an empty line, so it prints cut at that edge.
template <typename PrintFull>
bool placeWrapped(TextLine& line, const LineLayout& layout, const Glyph* glyph, CellSize cell,
                  const CharacterStyle& style, PrintFull&& printFull,
                  std::shared_ptr<const UserCharacter> user = nullptr) {
  if (line.empty()) line.setLayout(layout);
  if (cellAdvance(cell, style) > line.room() && !line.empty()) {
    printFull(line);
    line.setLayout(layout);
  }
  line.placeCharacter(glyph, cell, style, std::move(user));
  return line.room() < 0;
}

}  // namespace

PrintEngine::PrintEngine(const PrinterModel& model, int dots, std::size_t maxRows,
                         std::vector<std::string> fontPaths, ReportList& reports, Reply reply)
    : model_(model),
      dots_(dots),
      reports_(reports),
      reply_(std::move(reply)),
      paper_(dots, maxRows),
      line_(dots),
      glyphs_(std::move(fontPaths), reports),
      settings_(model),
      symbols_(glyphs_, reports, reply_, model),
      graphics_(reports, reply_) {}

CharacterStyle PrintEngine::style() const {
  return CharacterStyle{.scale = settings_.scale,
                        .bold = settings_.emphasis || settings_.doubleStrike,
                        .italic = settings_.italic,
                        .reverse = settings_.reverse,
                        .rotated = settings_.rotated};
}

CharacterStyle PrintEngine::singleByteStyle() const {
  CharacterStyle single = style();
  single.underline = settings_.underline;
  single.rightSpacing = settings_.characterSpacing;
  return single;
}

CellSize PrintEngine::singleByteCell() const {
  return settings_.narrowFont ? model_.fontB : model_.fontA;
}

// Lines run across the paper, or in page mode along the print direction.
int PrintEngine::lineWidth() const { return page_ ? page_->lineWidth() : dots_; }

// Page mode has no margins, justification or upside-down lines: the print area stands in.
LineLayout PrintEngine::currentLayout() const {
  if (page_) return LineLayout{.width = page_->lineWidth()};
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

void PrintEngine::place(const Glyph* glyph, CellSize cell, const CharacterStyle& style,
                        std::shared_ptr<const UserCharacter> user) {
  if (placeWrapped(
          line_, currentLayout(), glyph, cell, style, [this](TextLine&) { printLine(); },
          std::move(user))) {
    reports_.add(cutCharacterReport);
  }
}

UserCharacterSet& PrintEngine::userCharactersOfFont() {
  return settings_.narrowFont ? userFontB_ : userFontA_;
}

// ASCII bytes are characters of the international set in force, in either mode; with ESC %
// on, those ESC & defined for the font in force print instead.
void PrintEngine::character(std::uint8_t byte) {
  if (settings_.userCharacters) {
    const UserCharacterSet& defined = userCharactersOfFont();
    if (const auto found = defined.find(byte); found != defined.end()) {
      return place(nullptr, singleByteCell(), singleByteStyle(), found->second);
    }
  }
  const Glyph* glyph =
      byte < 0x80 ? glyphs_.character(internationalCharacter(settings_.internationalSet, byte))
      : settings_.twoByteMode ? glyphs_.singleByte(byte)
                              : glyphs_.tableByte(*settings_.codeTable, byte);
  place(glyph, singleByteCell(), singleByteStyle());
}

void PrintEngine::pair(std::uint8_t lead, std::uint8_t trail) {
  CharacterStyle wide = style();
  wide.underline = settings_.twoByteUnderline;
  wide.leftSpacing = settings_.twoByteLeftSpacing;
  wide.rightSpacing = settings_.twoByteRightSpacing;
  const auto defined = userTwoByte_.find(static_cast<std::uint16_t>(lead << 8 | trail));
  place(glyphs_.doubleByte(lead, trail), model_.twoByte, wide,
        defined == userTwoByte_.end() ? nullptr : defined->second);
}

void PrintEngine::loneLeadByte() { place(nullptr, singleByteCell(), singleByteStyle()); }

void PrintEngine::lineFeed() { printLine(); }

void PrintEngine::carriageReturn() {
  if (!line_.empty()) printLine();
}

void PrintEngine::formFeed() {
  if (!page_) return carriageReturn();
  printPage();
  leavePageMode();
}

void PrintEngine::cancelPage() {
  line_.clear();
  if (page_) page_->clear();
}

// To the next stop after the position; one beyond the print area fills the line, and past
// the last stop HT does nothing.
void PrintEngine::tab() {
  beginLine();
  const int position = line_.position();
  if (settings_.tabStops) {
    const auto& stops = *settings_.tabStops;
    const auto next = std::upper_bound(stops.begin(), stops.end(), position);
    if (next != stops.end()) line_.moveTo(*next);
    return;
  }
  const int every = 8 * model_.fontA.width;
  line_.moveTo((position / every + 1) * every);
}

int PrintEngine::blankLineHeight() const {
  return settings_.lineSpacing.value_or(model_.fontA.height * settings_.scale.height);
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
  if (paper_.full() && !page_) {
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
  if (page_) {
    DotMatrix copy(dots_, static_cast<int>(count));
    std::copy(rows, rows + count * copy.bytesPerRow(), copy.row(0));
    return page_->append(copy);
  }
  if (!paper_.append(rows, count)) reportPaperEnd();
}

void PrintEngine::appendRows(const DotMatrix& rows) {
  if (page_) return page_->append(rows);
  if (!paper_.append(rows.data(), static_cast<std::size_t>(rows.height()))) reportPaperEnd();
}

void PrintEngine::feedRows(std::size_t count) {
  if (page_) return page_->feed(static_cast<int>(count));
  if (!paper_.feed(count)) reportPaperEnd();
}

// With automatic status on, the client hears of the roll's end once, when printing first runs
// into it.
void PrintEngine::reportPaperEnd() {
  // Once: every row after it costs nothing.
  if (std::exchange(paperEndAnnounced_, true)) return;
  if (automaticStatus_) sendAutomaticStatus();
  reports_.add("the paper ran out after " + std::to_string(paper_.maxRows()) +
               " dot rows; the rest was not printed");
}

void PrintEngine::report(const Command& command, int value, const std::string& why) {
  reports_.add("ignored " + commandName(command.prefix, command.code) + " " +
               std::to_string(value) + " (" + why + ")");
}

bool PrintEngine::run(const Command& command, const std::uint8_t* params) {
  switch (familyOf(command.action)) {
    case CommandFamily::Setup:
      reset();
      return false;
    case CommandFamily::Style:
      setStyle(command, params);
      return false;
    case CommandFamily::Layout:
      return setLayout(command, params);
    case CommandFamily::Feed:
      feed(command, params);
      return false;
    case CommandFamily::Characters:
      return setCharacters(command, params);
    case CommandFamily::Image:
      return startImage(command, params);
    case CommandFamily::Paper:
      return startPaperCommand(command, params);
    case CommandFamily::Device:
      runDeviceCommand(command, params);
      return false;
    case CommandFamily::PageMode:
      runPageCommand(command, params);
      return false;
    case CommandFamily::Status:
      answerStatus(command, params);
      return false;
    case CommandFamily::Symbols:
      return runSymbolCommand(command, params);
    case CommandFamily::Ignore:
      break;
  }
  return false;
}

void PrintEngine::reset() {
  line_.clear();
  if (page_) leavePageMode();
  settings_ = PrintSettings(model_);
  automaticStatus_ = false;
  userFontA_.clear();
  userFontB_.clear();
  userTwoByte_.clear();
  symbols_.reset();
  graphics_.reset();
}

DotMatrix PrintEngine::waitingRows(bool leadWaiting) {
  // A page not yet printed is not on the paper.
  if (page_) return DotMatrix(dots_, 0);
  TextLine line = line_;
  const int blank = blankLineHeight();
  std::vector<DotMatrix> parts;
  if (leadWaiting && placeWrapped(line, currentLayout(), nullptr, singleByteCell(),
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
