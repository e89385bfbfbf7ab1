#pragma once
// The escape sequences the printer knows (after ESC, GS or FS) and how long each one is, so
// that a sequence the printer does not carry out is still consumed whole and never printed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace printer {

inline constexpr std::uint8_t esc = 0x1B;
inline constexpr std::uint8_t gs = 0x1D;
inline constexpr std::uint8_t fs = 0x1C;
// Starts a real-time command when EOT, ENQ or DC4 follows; alone it is a control byte.
inline constexpr std::uint8_t dle = 0x10;
inline constexpr std::size_t maxCommandParams = 8;
inline constexpr std::size_t maxBlockHeader = 4;

// The part of the engine that carries out a command: its sequence family.
enum class CommandFamily : std::uint8_t {
  Ignore,
  Setup,
  Style,
  Layout,
  Feed,
  Characters,
  Image,
  Paper,
  Device,
  PageMode,
  Status,
  Symbols,
};

inline constexpr int familyShift = 8;

// The first action number of a family: actions are numbered by family, so that the family of
// any action is its high byte.
constexpr std::uint16_t firstAction(CommandFamily family) {
  return static_cast<std::uint16_t>(static_cast<unsigned>(family) << familyShift);
}

// What the printer does with a command; Ignore consumes it and reports it once.
enum class CommandAction : std::uint16_t {
  Ignore = firstAction(CommandFamily::Ignore),

  Reset = firstAction(CommandFamily::Setup),

  PrintMode = firstAction(CommandFamily::Style),
  CharacterSize,
  Emphasis,
  DoubleStrike,
  Underline,
  TwoByteUnderline,
  Reverse,
  UpsideDown,
  Rotation,
  Font,
  Italic,
  ItalicOff,
  CharacterSpacing,
  TwoByteSpacing,

  Justification = firstAction(CommandFamily::Layout),
  LeftMargin,
  PrintAreaWidth,
  AbsolutePosition,
  RelativePosition,
  TabStops,

  DefaultLineSpacing = firstAction(CommandFamily::Feed),
  LineSpacing,
  FeedDots,
  FeedLines,
  ReverseFeed,

  CodeTable = firstAction(CommandFamily::Characters),
  TwoByteMode,
  SingleByteMode,
  InternationalSet,
  UserCharactersOn,
  DefineUserCharacters,
  CancelUserCharacter,
  DefineTwoByteCharacter,
  CancelTwoByteCharacter,

  CurveLine = firstAction(CommandFamily::Image),
  RasterImage,
  BitImage,
  SingleDensityImage,

  Cut = firstAction(CommandFamily::Paper),
  FullCut,
  PartialCut,

  Drawer = firstAction(CommandFamily::Device),
  Beeper,
  RealTimeRequest,

  EnterPageMode = firstAction(CommandFamily::PageMode),
  StandardMode,
  PrintPage,
  PageArea,
  PageDirection,
  PageVerticalPosition,
  PageRelativeVertical,

  RealTimeStatus = firstAction(CommandFamily::Status),
  TransmitStatus,
  PrinterIdentity,
  AutomaticStatus,
  PeripheralStatus,
  PaperStatus,

  BarCodeSetting = firstAction(CommandFamily::Symbols),
  Symbol,  // GS k, GS ( and GS 8 with their data: symbols and graphics
  DefineImage,
  PrintImage,
};

constexpr CommandFamily familyOf(CommandAction action) {
  return static_cast<CommandFamily>(static_cast<unsigned>(action) >> familyShift);
}

// What follows a command's fixed parameters, in this order: `bytes` bytes; then, if
// `untilNul`, bytes up to and including a NUL but at most `nulLimit` of them; then `blocks`
// blocks, each a header of `blockHeader` bytes and a body whose length `blockBody` gives.
struct CommandData {
  std::uint64_t bytes = 0;
  bool untilNul = false;
  std::size_t nulLimit = 0;
  std::uint32_t blocks = 0;
  std::size_t blockHeader = 0;
  std::uint64_t (*blockBody)(const std::uint8_t* params, const std::uint8_t* header) = nullptr;
};

struct Command {
  std::uint8_t prefix;
  std::uint8_t code;
  std::size_t paramCount;
  CommandAction action;
  const char* purpose;
  CommandData (*data)(const std::uint8_t* params) = nullptr;
  // A command of no fixed parameters whose next byte is one when this accepts it (a bare
  // ESC 4 is sent without one); otherwise that byte is read on its own.
  bool (*optionalParam)(std::uint8_t next) = nullptr;
};

// Every command the printer knows, for documentation and tests.
std::span<const Command> commandTable();

// The command of `prefix` and `code`, or null for an unknown one.
const Command* findCommand(std::uint8_t prefix, std::uint8_t code);

// "ESC 3", "GS V", "ESC SP", "FS 0x05", "DLE EOT".
std::string commandName(std::uint8_t prefix, std::uint8_t code);

}  // namespace printer
