#include "printer/virtual_printer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "printer/command_table.h"
#include "printer/png_writer.h"
#include "printer/print_engine.h"
#include "printer/report_list.h"

namespace printer {
namespace {

constexpr std::uint8_t horizontalTab = 0x09;
constexpr std::uint8_t lineFeed = 0x0A;
constexpr std::uint8_t formFeed = 0x0C;
constexpr std::uint8_t carriageReturn = 0x0D;
constexpr std::uint8_t cancel = 0x18;
constexpr std::uint8_t deleteByte = 0x7F;

bool isLeadByte(std::uint8_t byte) { return byte >= 0x81 && byte <= 0xFE; }
bool isTrailByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0xFE && byte != deleteByte; }

std::string hexByte(std::uint8_t byte) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 0x0F];
}

}  // namespace

PaperWidth paperWidthForDots(int dots) {
  for (const PaperWidth width : {PaperWidth::Dots384, PaperWidth::Dots576}) {
    if (dots == static_cast<int>(width)) return width;
  }
  return PaperWidth::Dots240;
}

namespace {

const PrinterModel& modelOf(Model model) {
  return printerModels()[model == Model::Receipt ? 1 : 0];
}

}  // namespace

// Splits the stream into characters, control bytes and commands with their parameters and
// data, whatever the chunks; the engine carries them out.
class VirtualPrinter::Interpreter {
 public:
  explicit Interpreter(PrinterConfig config)
      : engine_(modelOf(config.model),
                static_cast<int>(paperWidthForDots(static_cast<int>(config.width))), config.maxRows,
                std::move(config.fontPaths), reports_, std::move(config.reply)),
        curveRow_(engine_.paper().bytesPerRow()) {
    if (engine_.dots() != static_cast<int>(config.width)) {
      reports_.add("a paper " + std::to_string(static_cast<int>(config.width)) +
                   " dots wide is not made; printing on 240 dots");
    }
  }

  void feed(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* const end = data + size;
    while (data != end) {
      if (state_ == State::Data) {
        const auto taken = static_cast<std::size_t>(
            std::min<std::uint64_t>(bytesLeft_, static_cast<std::uint64_t>(end - data)));
        if (dataTaken_) engine_.commandData(data, taken);
        data += taken;
        bytesLeft_ -= taken;
        if (bytesLeft_ == 0) continueCommand();
      } else {
        step(*data++);
      }
    }
  }

  const Paper& paper() const { return engine_.paper(); }
  const std::vector<std::string>& reports() const { return reports_.all(); }

  bool writePng(const std::string& path, std::string& error) {
    const Paper& paper = engine_.paper();
    // Text still waiting is rendered apart from the paper, so writing an image does not print it
    // and feeding may go on.
    const DotMatrix pending = engine_.waitingRows(state_ == State::Trail);
    const auto pendingCount = static_cast<std::size_t>(pending.height());
    if (paper.rows() + pendingCount == 0) {
      const DotMatrix blank(engine_.dots(), static_cast<int>(blankStripRows));
      const std::array blocks = {DotRows{blank.data(), blankStripRows}};
      return writeDotRowsPng(path, engine_.dots(), blocks, error);
    }
    const std::array blocks = {DotRows{paper.data(), paper.rows()},
                               DotRows{pending.data(), pendingCount}};
    return writeDotRowsPng(path, engine_.dots(), blocks, error);
  }

 private:
  enum class State {
    Text,
    Trail,
    Code,
    Params,
    OptionalParam,
    Data,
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
      case State::OptionalParam:
        return optionalParamByte(byte);
      case State::UntilNul:
        if (byte != 0 && dataTaken_) engine_.commandData(&byte, 1);
        if (byte == 0 || --nulLeft_ == 0) continueCommand();
        return;
      case State::BlockHeader:
        header_[taken_++] = byte;
        if (dataTaken_) engine_.commandData(&byte, 1);
        if (taken_ == data_.blockHeader) {
          data_.bytes = data_.blockBody(params_.data(), header_.data());
          continueCommand();
        }
        return;
      case State::CurveCount:
        return curveCountByte(byte);
      case State::CurvePositions:
        return curvePositionByte(byte);
      case State::Data:
        return;  // consumed in bulk by feed()
    }
  }

  void textByte(std::uint8_t byte) {
    if (byte == lineFeed) {
      engine_.lineFeed();
    } else if (byte == carriageReturn) {
      engine_.carriageReturn();
    } else if (byte == formFeed) {
      engine_.formFeed();
    } else if (byte == cancel && engine_.pageMode()) {
      engine_.cancelPage();
    } else if (byte == horizontalTab) {
      engine_.tab();
    } else if (byte == esc || byte == gs || byte == fs || byte == dle) {
      prefix_ = byte;
      state_ = State::Code;
    } else if (byte < 0x20 || byte == deleteByte) {
      reportControlByte(byte);
    } else if (engine_.twoByteMode() && isLeadByte(byte)) {
      lead_ = byte;
      state_ = State::Trail;
    } else {
      engine_.character(byte);
    }
  }

  void reportControlByte(std::uint8_t byte) {
    reports_.add("ignored control byte " + hexByte(byte));
  }

  // A lead byte without a trail byte prints as a narrow box; the byte after it counts anew.
  void trailByte(std::uint8_t byte) {
    // Set before textByte(), which may start a new command or pair with the same byte.
    state_ = State::Text;
    if (isTrailByte(byte)) {
      engine_.pair(lead_, byte);
    } else {
      engine_.loneLeadByte();
      textByte(byte);
    }
  }

  void commandCode(std::uint8_t code) {
    state_ = State::Text;
    command_ = findCommand(prefix_, code);
    if (!command_ && prefix_ == dle) {
      // DLE starts nothing here: it was a control byte, and this byte counts on its own.
      reportControlByte(dle);
      return textByte(code);
    }
    if (!command_) {
      reports_.add("ignored " + commandName(prefix_, code) + " (unknown command)");
      return;
    }
    if (command_->action == CommandAction::Ignore) {
      reports_.add("ignored " + commandName(prefix_, code) + " (" + command_->purpose + ")");
    }
    taken_ = 0;
    state_ = command_->optionalParam ? State::OptionalParam : State::Params;
    if (command_->paramCount == 0 && !command_->optionalParam) runCommand();
  }

  // Without its parameter the command is sent as on (1), and the byte counts on its own.
  void optionalParamByte(std::uint8_t byte) {
    const bool isParam = command_->optionalParam(byte);
    params_[0] = isParam ? byte : 1;
    runCommand();
    if (!isParam) step(byte);
  }

  void runCommand() {
    data_ = command_->data ? command_->data(params_.data()) : CommandData{};
    if (command_->action == CommandAction::CurveLine) {
      engine_.flushLine();
      curveCount_ = 0;
      taken_ = 0;
      state_ = State::CurveCount;
      return;
    }
    dataTaken_ =
        command_->action != CommandAction::Ignore && engine_.run(*command_, params_.data());
    continueCommand();
  }

  // Moves to the next part of a command's data, or back to text when none is left. The data
  // of a command the engine took goes to it, and the engine hears of its end.
  void continueCommand() {
    if (data_.bytes > 0) {
      bytesLeft_ = std::exchange(data_.bytes, 0);
      state_ = State::Data;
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
      if (std::exchange(dataTaken_, false)) engine_.endCommandData();
    }
  }

  // A curve line gives its count and positions in one byte each at 240 dots, in two (low byte
  // first) at 384 dots.
  std::size_t curveValueBytes() const { return engine_.dots() > 255 ? 2 : 1; }

  // Collects a value of curveValueBytes() bytes; true once it is complete in `value_`.
  bool collectValue(std::uint8_t byte) {
    // At 384 dots the bytes 0x2C, 0x01 give 0x2C + 0x100 = 300. Bits are only added, so callers
    // reset value_ to 0 once they have read it.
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
    // A count of 0 has no position to wait for, but still prints one empty row.
    if (curveCount_ == 0) finishCurveLine();
  }

  void curvePositionByte(std::uint8_t byte) {
    if (!collectValue(byte)) return;
    const std::uint32_t position = std::exchange(value_, 0);
    if (position < static_cast<std::uint32_t>(engine_.dots())) {
      // The leftmost dot is the top bit: position 10 sets 0x20 in byte 1. Or-ing keeps dots
      // already set, and a repeated position changes nothing.
      curveRow_[position / 8] =
          static_cast<std::uint8_t>(curveRow_[position / 8] | (0x80U >> (position % 8)));
    } else {
      reports_.add("ignored curve-line positions beyond the " + std::to_string(engine_.dots()) +
                   "-dot paper");
    }
    // A position beyond the paper counts too, so the stream stays in step.
    if (--curveCount_ == 0) finishCurveLine();
  }

  void finishCurveLine() {
    engine_.appendRows(curveRow_.data(), 1);
    state_ = State::Text;
  }

  // Members are built in this order: engine_ takes a reference to reports_, and curveRow_ asks
  // engine_ for its row size.
  ReportList reports_;
  PrintEngine engine_;

  State state_ = State::Text;
  std::uint8_t lead_ = 0;
  std::uint8_t prefix_ = 0;
  const Command* command_ = nullptr;
  std::array<std::uint8_t, maxCommandParams> params_{};
  std::array<std::uint8_t, maxBlockHeader> header_{};
  std::size_t taken_ = 0;
  CommandData data_;
  std::uint64_t bytesLeft_ = 0;
  bool dataTaken_ = false;  // the engine takes the current command's data
  std::size_t nulLeft_ = 0;
  std::uint32_t value_ = 0;
  std::uint32_t curveCount_ = 0;
  std::vector<std::uint8_t> curveRow_;
};

VirtualPrinter::VirtualPrinter(PrinterConfig config)
    : interpreter_(std::make_unique<Interpreter>(std::move(config))) {}

// Defaulted here, where Interpreter is complete, as deleting it through the pointer requires.
VirtualPrinter::~VirtualPrinter() = default;

void VirtualPrinter::feed(const std::uint8_t* data, std::size_t size) {
  if (size > 0) interpreter_->feed(data, size);
}

const Paper& VirtualPrinter::paper() const { return interpreter_->paper(); }

const std::vector<std::string>& VirtualPrinter::reports() const { return interpreter_->reports(); }

bool VirtualPrinter::writePng(const std::string& path, std::string& error) {
  return interpreter_->writePng(path, error);
}

}  // namespace printer
