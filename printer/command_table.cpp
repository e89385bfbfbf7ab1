#include "printer/command_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace printer {
namespace {

using Action = CommandAction;

constexpr std::uint8_t eot = 0x04;
constexpr std::uint8_t enq = 0x05;
constexpr std::uint8_t dc4 = 0x14;

std::uint64_t word(const std::uint8_t* bytes, std::size_t at) {
  return bytes[at] | static_cast<std::uint64_t>(bytes[at + 1]) << 8;
}

CommandData length(std::uint64_t bytes) { return CommandData{.bytes = bytes}; }

// ESC & y c1 c2, then for each character c1..c2 a width x and y * x bytes.
CommandData userCharacters(const std::uint8_t* p) {
  const std::uint32_t count = p[2] >= p[1] ? p[2] - p[1] + 1U : 0U;
  return CommandData{.blocks = count,
                     .blockHeader = 1,
                     .blockBody = [](const std::uint8_t* params, const std::uint8_t* header) {
                       return static_cast<std::uint64_t>(params[0]) * header[0];
                     }};
}

// ESC * m nL nH: n columns of one byte (8-dot modes 0, 1) or three (24-dot modes).
CommandData bitImage(const std::uint8_t* p) { return length(word(p, 1) * (p[0] <= 1 ? 1 : 3)); }

// ESC K nL nH: n columns of one byte.
CommandData columnImage(const std::uint8_t* p) { return length(word(p, 0)); }

// ESC (, FS ( and GS ( fn pL pH: pL + 256 pH bytes.
CommandData extendedFunction(const std::uint8_t* p) { return length(word(p, 1)); }

// FS g fn m a1 a2 a3 a4 nL nH: writing the user memory (fn 1) sends n bytes; reading (2) none.
CommandData userMemory(const std::uint8_t* p) { return length(p[0] == '1' ? word(p, 6) : 0); }

// ESC 4 takes 0, 1, '0' or '1'; anything else after it is not its parameter.
bool switchValue(std::uint8_t next) { return next <= 1 || next == '0' || next == '1'; }

CommandData downloadedImage(const std::uint8_t* p) {
  return length(static_cast<std::uint64_t>(p[0]) * p[1] * 8);
}

// GS 8 L p1 p2 p3 p4: a 32-bit length.
CommandData largeExtendedFunction(const std::uint8_t* p) {
  return length(word(p, 1) | word(p, 3) << 16);
}

// GS V m: the feed-and-cut modes 65 and 66 take one more byte.
CommandData cut(const std::uint8_t* p) { return length(p[0] == 65 || p[0] == 66 ? 1 : 0); }

// GS k m: modes 0-6 end with NUL; modes 65 and above give their length first.
CommandData barCode(const std::uint8_t* p) {
  if (p[0] <= 6) return CommandData{.untilNul = true, .nulLimit = 256};
  return CommandData{.blocks = 1,
                     .blockHeader = 1,
                     .blockBody = [](const std::uint8_t*, const std::uint8_t* header) {
                       return static_cast<std::uint64_t>(header[0]);
                     }};
}

// GS v 0 m xL xH yL yH: x bytes by y rows.
CommandData rasterImage(const std::uint8_t* p) { return length(word(p, 2) * word(p, 4)); }

CommandData userChineseCharacter(const std::uint8_t*) { return length(72); }

// FS q n, then n images, each xL xH yL yH and x * y * 8 bytes.
CommandData nvImages(const std::uint8_t* p) {
  return CommandData{.blocks = p[0],
                     .blockHeader = 4,
                     .blockBody = [](const std::uint8_t*, const std::uint8_t* header) {
                       return word(header, 0) * word(header, 2) * 8;
                     }};
}

// DLE EOT n: the ink (7) and peeler (8) statuses name which in one more byte.
CommandData realTimeStatus(const std::uint8_t* p) { return length(p[0] == 7 || p[0] == 8 ? 1 : 0); }

// DLE DC4 fn: the pulse (1) and power-off (2) functions take two more bytes, the buzzer (3)
// five, the status request (7) one and clearing the buffers (8) seven.
CommandData realTimeCommand(const std::uint8_t* p) {
  switch (p[0]) {
    case 3:
      return length(5);
    case 7:
      return length(1);
    case 8:
      return length(7);
    default:
      return length(2);
  }
}

// At most 32 tab positions and the closing NUL.
CommandData tabPositions(const std::uint8_t*) {
  return CommandData{.untilNul = true, .nulLimit = 33};
}

constexpr std::array commands = {
    Command{esc, 0x0C, 0, Action::PrintPage, "print the page"},
    Command{esc, 0x0E, 0, Action::Ignore, "double-width line"},
    Command{esc, 0x14, 0, Action::Ignore, "double-width line off"},
    Command{esc, ' ', 1, Action::CharacterSpacing, "character spacing"},
    Command{esc, '!', 1, Action::PrintMode, "print mode"},
    Command{esc, '$', 2, Action::AbsolutePosition, "absolute print position"},
    Command{esc, '%', 1, Action::UserCharactersOn, "user-defined characters on or off"},
    Command{esc, '&', 3, Action::DefineUserCharacters, "define user-defined characters",
            userCharacters},
    Command{esc, '\'', 0, Action::CurveLine, "curve line"},
    Command{esc, '*', 3, Action::BitImage, "bit image", bitImage},
    Command{esc, '-', 1, Action::Underline, "underline"},
    Command{esc, '1', 1, Action::LineSpacing, "line spacing in dots"},
    Command{esc, '2', 0, Action::DefaultLineSpacing, "default line spacing"},
    Command{esc, '3', 1, Action::LineSpacing, "line spacing"},
    Command{esc, '(', 3, Action::Ignore, "extended function", extendedFunction},
    Command{esc, '4', 0, Action::Italic, "italic", nullptr, switchValue},
    Command{esc, '5', 0, Action::ItalicOff, "italic off"},
    Command{esc, '6', 0, Action::Ignore, "character set 1"},
    Command{esc, '7', 0, Action::Ignore, "character set 2"},
    Command{esc, '=', 1, Action::Ignore, "peripheral device"},
    Command{esc, '?', 1, Action::CancelUserCharacter, "cancel a user-defined character"},
    Command{esc, '@', 0, Action::Reset, "reset"},
    Command{esc, 'B', 2, Action::Beeper, "beeper"},
    Command{esc, 'D', 0, Action::TabStops, "horizontal tab positions", tabPositions},
    Command{esc, 'E', 1, Action::Emphasis, "emphasis"},
    Command{esc, 'G', 1, Action::DoubleStrike, "double strike"},
    Command{esc, 'J', 1, Action::FeedDots, "feed dot rows"},
    Command{esc, 'K', 2, Action::SingleDensityImage, "single-density bit image", columnImage},
    Command{esc, 'L', 0, Action::EnterPageMode, "page mode"},
    Command{esc, 'M', 1, Action::Font, "character font"},
    Command{esc, 'Q', 1, Action::Ignore, "right margin"},
    Command{esc, 'R', 1, Action::InternationalSet, "international character set"},
    Command{esc, 'S', 0, Action::StandardMode, "standard mode"},
    Command{esc, 'T', 1, Action::PageDirection, "page-mode print direction"},
    Command{esc, 'U', 1, Action::Ignore, "unidirectional printing"},
    Command{esc, 'V', 1, Action::Rotation, "90-degree rotation"},
    Command{esc, 'W', 8, Action::PageArea, "page-mode print area"},
    Command{esc, '\\', 2, Action::RelativePosition, "relative print position"},
    Command{esc, 'a', 1, Action::Justification, "justification"},
    Command{esc, 'c', 2, Action::Ignore, "sensor and panel settings"},
    Command{esc, 'd', 1, Action::FeedLines, "print and feed lines"},
    Command{esc, 'e', 1, Action::ReverseFeed, "reverse feed"},
    Command{esc, 'f', 2, Action::Ignore, "blank characters or lines"},
    Command{esc, 'i', 0, Action::FullCut, "full cut"},
    Command{esc, 'k', 1, Action::Ignore, "font selection"},
    Command{esc, 'l', 1, Action::Ignore, "left margin"},
    Command{esc, 'm', 0, Action::PartialCut, "partial cut"},
    Command{esc, 'p', 3, Action::Drawer, "drawer pulse"},
    Command{esc, 'r', 1, Action::Ignore, "print colour"},
    Command{esc, 't', 1, Action::CodeTable, "character code table"},
    Command{esc, 'u', 1, Action::PeripheralStatus, "peripheral status"},
    Command{esc, 'v', 0, Action::PaperStatus, "paper status"},
    Command{esc, '{', 1, Action::UpsideDown, "upside-down printing"},
    Command{gs, '!', 1, Action::CharacterSize, "character size"},
    Command{gs, '$', 2, Action::PageVerticalPosition, "absolute vertical position"},
    Command{gs, '(', 3, Action::Symbol, "extended function", extendedFunction},
    Command{gs, '*', 2, Action::DefineImage, "define downloaded bit image", downloadedImage},
    Command{gs, '/', 1, Action::PrintImage, "print downloaded bit image"},
    Command{gs, '8', 5, Action::Symbol, "extended graphics", largeExtendedFunction},
    Command{gs, ':', 0, Action::Ignore, "macro definition"},
    Command{gs, 'B', 1, Action::Reverse, "reverse printing"},
    Command{gs, 'E', 1, Action::Ignore, "print speed"},
    Command{gs, 'H', 1, Action::BarCodeSetting, "bar code text position"},
    Command{gs, 'I', 1, Action::PrinterIdentity, "printer identity"},
    Command{gs, 'L', 2, Action::LeftMargin, "left margin"},
    Command{gs, 'P', 2, Action::Ignore, "motion units"},
    Command{gs, 'V', 1, Action::Cut, "cut", cut},
    Command{gs, 'W', 2, Action::PrintAreaWidth, "print area width"},
    Command{gs, '\\', 2, Action::PageRelativeVertical, "relative vertical position"},
    Command{gs, '^', 3, Action::Ignore, "run macro"},
    Command{gs, 'T', 1, Action::Ignore, "print position to the line start"},
    Command{gs, 'a', 1, Action::AutomaticStatus, "automatic status"},
    Command{gs, 'c', 0, Action::Ignore, "print counter"},
    Command{gs, 'b', 1, Action::Ignore, "smoothing"},
    Command{gs, 'f', 1, Action::BarCodeSetting, "bar code text font"},
    Command{gs, 'h', 1, Action::BarCodeSetting, "bar code height"},
    Command{gs, 'k', 1, Action::Symbol, "bar code", barCode},
    Command{gs, 'r', 1, Action::TransmitStatus, "status"},
    Command{gs, 'v', 6, Action::RasterImage, "raster bit image", rasterImage},
    Command{gs, 'g', 4, Action::Ignore, "maintenance counter"},
    Command{gs, 'w', 1, Action::BarCodeSetting, "bar code width"},
    Command{gs, 'z', 3, Action::Ignore, "online recovery wait time"},
    Command{fs, '!', 1, Action::Ignore, "Chinese print mode"},
    Command{fs, '&', 0, Action::TwoByteMode, "Chinese character mode"},
    Command{fs, '(', 3, Action::Ignore, "extended function", extendedFunction},
    Command{fs, '-', 1, Action::TwoByteUnderline, "Chinese underline"},
    Command{fs, '.', 0, Action::SingleByteMode, "leave Chinese character mode"},
    Command{fs, '2', 2, Action::DefineTwoByteCharacter, "define a user-defined Chinese character",
            userChineseCharacter},
    Command{fs, 'C', 1, Action::Ignore, "Chinese code system"},
    Command{fs, 'S', 2, Action::TwoByteSpacing, "Chinese character spacing"},
    Command{fs, '?', 2, Action::CancelTwoByteCharacter, "cancel a user-defined Chinese character"},
    Command{fs, 'W', 1, Action::Ignore, "quadruple-size Chinese characters"},
    Command{fs, 'g', 8, Action::Ignore, "user memory", userMemory},
    Command{fs, 'p', 2, Action::PrintImage, "print a stored bit image"},
    Command{fs, 'q', 1, Action::DefineImage, "define stored bit images", nvImages},
    Command{dle, eot, 1, Action::RealTimeStatus, "real-time status", realTimeStatus},
    Command{dle, enq, 1, Action::Ignore, "real-time request"},
    Command{dle, dc4, 1, Action::RealTimeRequest, "real-time command", realTimeCommand},
};

static_assert(std::all_of(commands.begin(), commands.end(),
                          [](const Command& c) { return c.paramCount <= maxCommandParams; }));

}  // namespace

std::span<const Command> commandTable() { return commands; }

const Command* findCommand(std::uint8_t prefix, std::uint8_t code) {
  const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& c) {
    return c.prefix == prefix && c.code == code;
  });
  return found == commands.end() ? nullptr : &*found;
}

std::string commandName(std::uint8_t prefix, std::uint8_t code) {
  std::string name = prefix == esc ? "ESC " : prefix == gs ? "GS " : prefix == fs ? "FS " : "DLE ";
  if (prefix == dle && (code == eot || code == enq || code == dc4)) {
    name += code == eot ? "EOT" : code == enq ? "ENQ" : "DC4";
  } else if (code == ' ') {
    name += "SP";
  } else if (code > ' ' && code < 0x7F) {
    name += static_cast<char>(code);
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", code);
    name += hex;
  }
  return name;
}

}  // namespace printer
