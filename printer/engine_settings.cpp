// The engine's settings families: character style, line layout and the character set.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "printer/command_params.h"
#include "printer/international_sets.h"
#include "printer/print_engine.h"

namespace printer {
namespace {

constexpr int maxMagnification = 8;
constexpr std::uint8_t narrowFontBit = 0x01;
constexpr std::uint8_t emphasisBit = 0x08;
constexpr std::uint8_t doubleHeightBit = 0x10;
constexpr std::uint8_t doubleWidthBit = 0x20;
constexpr std::uint8_t underlineBit = 0x80;

int magnification(int factor) { return std::clamp(factor, 1, maxMagnification); }

}  // namespace

void PrintEngine::setStyle(const Command& command, const std::uint8_t* p) {
  PrintSettings& s = settings_;
  switch (command.action) {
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
    case CommandAction::TwoByteUnderline:
      setUnderline(command, p[0]);
      break;
    case CommandAction::Reverse:
      s.reverse = p[0] & 1U;
      break;
    case CommandAction::UpsideDown:
      s.upsideDown = p[0] & 1U;
      break;
    case CommandAction::Rotation:
      if (const auto rotation = modeNumber(p[0], 2)) {
        s.rotated = *rotation != 0;
      } else {
        report(command, p[0], "no such rotation");
      }
      break;
    case CommandAction::Font:
      if (const auto font = modeNumber(p[0], 1)) {
        s.narrowFont = *font == 1;
      } else {
        report(command, p[0], "no such font");
      }
      break;
    case CommandAction::Italic:
      s.italic = p[0] & 1U;
      break;
    case CommandAction::ItalicOff:
      s.italic = false;
      break;
    case CommandAction::CharacterSpacing:
      s.characterSpacing = p[0];
      break;
    case CommandAction::TwoByteSpacing:
      s.twoByteLeftSpacing = p[0];
      s.twoByteRightSpacing = p[1];
      break;
    default:
      break;
  }
}

void PrintEngine::setUnderline(const Command& command, std::uint8_t n) {
  const auto thickness = modeNumber(n, 2);
  if (!thickness) {
    report(command, n, "no such underline");
  } else if (command.action == CommandAction::Underline) {
    settings_.underline = *thickness;
  } else {
    settings_.twoByteUnderline = *thickness;
  }
}

PrintSettings::PrintSettings(const PrinterModel& model)
    : lineSpacing(model.lineSpacingAtStart > 0 ? std::optional<int>(model.lineSpacingAtStart)
                                               : std::nullopt),
      twoByteMode(model.twoByteAtStart),
      pageArea{.width = 0xFFFF, .height = model.pageLength} {}

// True for ESC D, whose stops come as data.
bool PrintEngine::setLayout(const Command& command, const std::uint8_t* p) {
  switch (command.action) {
    case CommandAction::AbsolutePosition:
      moveWithinLine(command, word(p));
      break;
    case CommandAction::RelativePosition:
      moveWithinLine(command, line_.position() + static_cast<std::int16_t>(word(p)));
      break;
    case CommandAction::TabStops:
      settings_.tabStops.emplace();
      pending_ = PendingData::TabStops;
      return true;
    case CommandAction::Justification:
      if (const auto alignment = modeNumber(p[0], 2)) {
        settings_.alignment = static_cast<Alignment>(*alignment);
      } else {
        report(command, p[0], "no such justification");
      }
      break;
    case CommandAction::LeftMargin:
      settings_.leftMargin = word(p);
      break;
    case CommandAction::PrintAreaWidth:
      settings_.printAreaWidth = word(p);
      break;
    default:
      break;
  }
  return false;
}

// ESC $ and ESC \: a position outside the print area is ignored.
void PrintEngine::moveWithinLine(const Command& command, int x) {
  beginLine();
  if (x >= 0 && x < line_.width()) {
    line_.moveTo(x);
  } else {
    report(command, x, "beyond the print area");
  }
}

// ESC D counts in cells of the font in force, spacing and magnification included; a stop not
// beyond the one before it is dropped.
void PrintEngine::takeTabStop(std::uint8_t n) {
  std::vector<int>& stops = *settings_.tabStops;
  const int stop = n * cellAdvance(singleByteCell(), singleByteStyle());
  if (stops.empty() || stop > stops.back()) stops.push_back(stop);
}

// True for ESC & and FS 2, whose patterns come as data.
bool PrintEngine::setCharacters(const Command& command, const std::uint8_t* p) {
  switch (command.action) {
    case CommandAction::UserCharactersOn:
      settings_.userCharacters = p[0] & 1U;
      break;
    case CommandAction::DefineUserCharacters:
    case CommandAction::DefineTwoByteCharacter:
      std::copy(p, p + (command.action == CommandAction::DefineUserCharacters ? 3 : 2),
                userParams_.begin());
      userData_.clear();
      pending_ = command.action == CommandAction::DefineUserCharacters
                     ? PendingData::UserCharacters
                     : PendingData::TwoByteCharacter;
      return true;
    case CommandAction::CancelUserCharacter:
      userCharactersOfFont().erase(p[0]);
      break;
    case CommandAction::CancelTwoByteCharacter:
      userTwoByte_.erase(static_cast<std::uint16_t>(p[0] << 8 | p[1]));
      break;
    case CommandAction::CodeTable:
      if (const CodeTable* table = findCodeTable(p[0])) {
        settings_.codeTable = table;
      } else {
        report(command, p[0], "no such code table");
      }
      break;
    case CommandAction::TwoByteMode:
      settings_.twoByteMode = true;
      break;
    case CommandAction::SingleByteMode:
      settings_.twoByteMode = false;
      break;
    case CommandAction::InternationalSet:
      if (hasInternationalSet(p[0])) {
        settings_.internationalSet = p[0];
      } else {
        report(command, p[0], "no such international character set");
      }
      break;
    default:
      break;
  }
  return false;
}

// FS 2 c1 c2: 24 columns of 3 bytes, a 24 x 24 pattern fitted to the two-byte cell.
void PrintEngine::endUserCharacters() {
  constexpr int twoByteColumns = 24;
  constexpr int twoByteColumnBytes = 3;
  if (pending_ == PendingData::UserCharacters) {
    defineUserCharacters(userParams_.data(), userData_, singleByteCell(), userCharactersOfFont());
  } else if (userData_.size() == std::size_t{twoByteColumns} * twoByteColumnBytes) {
    userTwoByte_[static_cast<std::uint16_t>(userParams_[0] << 8 | userParams_[1])] =
        userCharacter(userData_.data(), twoByteColumns, twoByteColumnBytes, model_.twoByte, true);
  }
  userData_.clear();
}

}  // namespace printer
