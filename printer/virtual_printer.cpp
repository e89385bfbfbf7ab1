#include "printer/virtual_printer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "printer/command_table.h"
#include "printer/glyph_lookup.h"
#include "printer/png_writer.h"
#include "printer/report_list.h"
#include "printer/text_line.h"

namespace printer {
namespace {

constexpr std::uint8_t horizontalTab = 0x09;
constexpr std::uint8_t lineFeed = 0x0A;
constexpr std::uint8_t carriageReturn = 0x0D;
constexpr std::uint8_t deleteByte = 0x7F;
constexpr int singleCellWidth = 8;
constexpr int doubleCellWidth = 16;
constexpr int maxMagnification = 8;
constexpr std::uint8_t doubleHeightBit = 0x10;
constexpr std::uint8_t doubleWidthBit = 0x20;

bool isLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isTrailByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0xFE && byte != deleteByte; }

int magnification(int factor) { return std::clamp(factor, 1, maxMagnification); }

std::string hexByte(std::uint8_t byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 0x0F];
}

// Places a character, printing the line first through `printLine` when it would not fit.
template <typename PrintLine>
void placeWrapped(TextLine& line, const Glyph* glyph, int cellWidth, Scale scale,
                  PrintLine&& printLine) {
  if (!line.fits(cellWidth * scale.width)) {
    printLine(line);
    line.clear();
  }
  line.place(glyph, cellWidth, scale);
}

}  // namespace

PaperWidth paperWidthForDots(int dots) {
  return dots == static_cast<int>(PaperWidth::Dots384) ? PaperWidth::Dots384 : PaperWidth::Dots240;
}

class VirtualPrinter::Interpreter {
 public:
  explicit Interpreter(PrinterConfig config)
      : dots_(static_cast<int>(paperWidthForDots(static_cast<int>(config.width)))),
        paper_(dots_, config.maxRows),
        line_(dots_),
        glyphs_(std::move(config.fontPath), reports_),
        curveRow_(paper_.bytesPerRow()) {
    if (dots_ != static_cast<int>(config.width)) {
      reports_.add("a paper " + std::to_string(static_cast<int>(config.width)) +
                   " dots wide is not made; printing on 240 dots");
    }
  }

  void feed(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* const end = data + size;
    while (data != end) {
      if (state_ == State::Skip) {
        const auto taken = static_cast<std::size_t>(
            std::min<std::uint64_t>(skipLeft_, static_cast<std::uint64_t>(end - data)));
        data += taken;
        skipLeft_ -= taken;
        if (skipLeft_ == 0) continueCommand();
      } else {
        step(*data++);
      }
    }
  }

  const Paper& paper() const { return paper_; }
  const std::vector<std::string>& reports() const { return reports_.all(); }

  bool writePng(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> pending = pendingRows();
    const std::size_t room = paper_.maxRows() - paper_.rows();
    const std::size_t pendingCount = std::min(room, pending.size() / paper_.bytesPerRow());
    if (paper_.rows() + pendingCount == 0) {
      const std::vector<std::uint8_t> blank(blankStripRows * paper_.bytesPerRow(), 0);
      const std::array blocks = {DotRows{blank.data(), blankStripRows}};
      return writeDotRowsPng(path, dots_, blocks, error);
    }
    const std::array blocks = {DotRows{paper_.data(), paper_.rows()},
                               DotRows{pending.data(), pendingCount}};
    return writeDotRowsPng(path, dots_, blocks, error);
  }

 private:
  enum class State {
    Text,
    Trail,
    Code,
    Params,
    Skip,
    UntilNul,
    BlockHeader,
    CurveCount,
    CurvePositions
  };

  void step(std::uint8_t byte) {
    switch (state_) {
      case State::Text:
        return textByte(byte);
      case State::Trail:
        return trailByte(byte);
      case State::Code:
        return commandCode(byte);
      case State::Params:
        params_[taken_++] = byte;
        if (taken_ == command_->paramCount) runCommand();
        return;
      case State::UntilNul:
        if (byte == 0 || --nulLeft_ == 0) continueCommand();
        return;
      case State::BlockHeader:
        header_[taken_++] = byte;
        if (taken_ == data_.blockHeader) {
          data_.bytes = data_.blockBody(params_.data(), header_.data());
          continueCommand();
        }
        return;
      case State::CurveCount:
        return curveCountByte(byte);
      case State::CurvePositions:
        return curvePositionByte(byte);
      case State::Skip:
        return;  // consumed in bulk by feed()
    }
  }

  void textByte(std::uint8_t byte) {
    if (byte == lineFeed) {
      printLine();
    } else if (byte == carriageReturn) {
      if (!line_.empty()) printLine();
    } else if (byte == horizontalTab) {
      line_.tab();
    } else if (byte == esc || byte == gs || byte == fs) {
      prefix_ = byte;
      state_ = State::Code;
    } else if (byte < 0x20 || byte == deleteByte) {
      reports_.add("ignored control byte " + hexByte(byte));
    } else if (isLeadByte(byte)) {
      lead_ = byte;
      state_ = State::Trail;
    } else {
      placeCharacter(glyphs_.singleByte(byte), singleCellWidth);
    }
  }

  // A lead byte without a trail byte prints as a narrow box; the byte after it counts anew.
  void trailByte(std::uint8_t byte) {
    state_ = State::Text;
    if (isTrailByte(byte)) {
      placeCharacter(glyphs_.doubleByte(lead_, byte), doubleCellWidth);
    } else {
      placeCharacter(nullptr, singleCellWidth);
      textByte(byte);
    }
  }

  void commandCode(std::uint8_t code) {
    command_ = findCommand(prefix_, code);
    if (!command_) {
      reports_.add("ignored " + commandName(prefix_, code) + " (unknown command)");
      state_ = State::Text;
      return;
    }
    if (command_->action == CommandAction::Ignore) {
      reports_.add("ignored " + commandName(prefix_, code) + " (" + command_->purpose + ")");
    }
    taken_ = 0;
    state_ = State::Params;
    if (command_->paramCount == 0) runCommand();
  }

  void runCommand() {
    data_ = {};
    switch (command_->action) {
      case CommandAction::Ignore:
        if (command_->data) data_ = command_->data(params_.data());
        break;
      case CommandAction::Reset:
        line_.clear();
        scale_ = {};
        break;
      case CommandAction::PrintMode:
        scale_.width = params_[0] & doubleWidthBit ? 2 : 1;
        scale_.height = params_[0] & doubleHeightBit ? 2 : 1;
        if (params_[0] & ~(doubleWidthBit | doubleHeightBit)) {
          reports_.add("ignored ESC ! modes other than double height and width");
        }
        break;
      case CommandAction::CharacterSize:
        scale_.width = magnification((params_[0] >> 4) + 1);
        scale_.height = magnification((params_[0] & 0x0F) + 1);
        break;
      case CommandAction::FeedDots:
        flushLine();
        feedRows(params_[0]);
        break;
      case CommandAction::CurveLine:
        flushLine();
        curveCount_ = 0;
        taken_ = 0;
        state_ = State::CurveCount;
        return;
    }
    continueCommand();
  }

  // Moves to the next part of an ignored command's data, or back to text when none is left.
  void continueCommand() {
    if (data_.bytes > 0) {
      skipLeft_ = std::exchange(data_.bytes, 0);
      state_ = State::Skip;
    } else if (data_.untilNul && data_.nulLimit > 0) {
      data_.untilNul = false;
      nulLeft_ = data_.nulLimit;
      state_ = State::UntilNul;
    } else if (data_.blocks > 0) {
      --data_.blocks;
      taken_ = 0;
      state_ = State::BlockHeader;
    } else {
      state_ = State::Text;
    }
  }

  // A curve line gives its count and positions in one byte each at 240 dots, in two (low byte
  // first) at 384 dots.
  std::size_t curveValueBytes() const { return dots_ > 255 ? 2 : 1; }

  // Collects a value of curveValueBytes() bytes; true once it is complete in `value_`.
  bool collectValue(std::uint8_t byte) {
    value_ |= static_cast<std::uint32_t>(byte) << (8 * taken_);
    if (++taken_ < curveValueBytes()) return false;
    taken_ = 0;
    return true;
  }

  void curveCountByte(std::uint8_t byte) {
    if (!collectValue(byte)) return;
    curveCount_ = std::exchange(value_, 0);
    std::fill(curveRow_.begin(), curveRow_.end(), 0);
    state_ = State::CurvePositions;
    if (curveCount_ == 0) finishCurveLine();
  }

  void curvePositionByte(std::uint8_t byte) {
    if (!collectValue(byte)) return;
    const std::uint32_t position = std::exchange(value_, 0);
    if (position < static_cast<std::uint32_t>(dots_)) {
      curveRow_[position / 8] =
          static_cast<std::uint8_t>(curveRow_[position / 8] | (0x80U >> (position % 8)));
    } else {
      reports_.add("ignored curve-line positions beyond the " + std::to_string(dots_) +
                   "-dot paper");
    }
    if (--curveCount_ == 0) finishCurveLine();
  }

  void finishCurveLine() {
    appendRows(curveRow_.data(), 1);
    state_ = State::Text;
  }

  void placeCharacter(const Glyph* glyph, int cellWidth) {
    placeWrapped(line_, glyph, cellWidth, scale_, [this](const TextLine&) { printLine(); });
  }

  void flushLine() {
    if (!line_.empty()) printLine();
  }

  // Prints the line buffer (an empty one feeds one text line) and clears it.
  void printLine() {
    if (paper_.full()) {
      reportPaperEnd();
    } else {
      const std::vector<std::uint8_t> rows = line_.render(scale_);
      appendRows(rows.data(), rows.size() / paper_.bytesPerRow());
    }
    line_.clear();
  }

  void appendRows(const std::uint8_t* rows, std::size_t count) {
    if (!(rows ? paper_.append(rows, count) : paper_.feed(count))) reportPaperEnd();
  }

  void feedRows(std::size_t count) { appendRows(nullptr, count); }

  void reportPaperEnd() {
    reports_.add("the paper ran out after " + std::to_string(paper_.maxRows()) +
                 " dot rows; the rest was not printed");
  }

  // The waiting line (and a lone lead byte, as a box) as if the line had ended now.
  std::vector<std::uint8_t> pendingRows() const {
    TextLine line = line_;
    std::vector<std::uint8_t> rows;
    if (state_ == State::Trail) {
      placeWrapped(line, nullptr, singleCellWidth, scale_,
                   [&](const TextLine& full) { rows = full.render(scale_); });
    }
    if (!line.empty()) {
      const std::vector<std::uint8_t> last = line.render(scale_);
      rows.insert(rows.end(), last.begin(), last.end());
    }
    return rows;
  }

  int dots_;
  ReportList reports_;
  Paper paper_;
  TextLine line_;
  GlyphLookup glyphs_;
  Scale scale_;

  State state_ = State::Text;
  std::uint8_t lead_ = 0;
  std::uint8_t prefix_ = 0;
  const Command* command_ = nullptr;
  std::array<std::uint8_t, maxCommandParams> params_{};
  std::array<std::uint8_t, maxBlockHeader> header_{};
  std::size_t taken_ = 0;
  CommandData data_;
  std::uint64_t skipLeft_ = 0;
  std::size_t nulLeft_ = 0;
  std::uint32_t value_ = 0;
  std::uint32_t curveCount_ = 0;
  std::vector<std::uint8_t> curveRow_;
};

VirtualPrinter::VirtualPrinter(PrinterConfig config)
    : interpreter_(std::make_unique<Interpreter>(std::move(config))) {}

VirtualPrinter::~VirtualPrinter() = default;

void VirtualPrinter::feed(const std::uint8_t* data, std::size_t size) {
  if (size > 0) interpreter_->feed(data, size);
}

const Paper& VirtualPrinter::paper() const { return interpreter_->paper(); }

const std::vector<std::string>& VirtualPrinter::reports() const { return interpreter_->reports(); }

bool VirtualPrinter::writePng(const std::string& path, std::string& error) const {
  return interpreter_->writePng(path, error);
}

}  // namespace printer
