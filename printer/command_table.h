#pragma once
// The escape sequences the printer knows (after ESC, GS or FS) and how long each one is, so
// that a sequence the printer does not carry out is still consumed whole and never printed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace printer {

inline constexpr std::uint8_t esc = 0x1B;
inline constexpr std::uint8_t gs = 0x1D;
inline constexpr std::uint8_t fs = 0x1C;
// Starts a real-time command when EOT, ENQ or DC4 follows; alone it is a control byte.
inline constexpr std::uint8_t dle = 0x10;
inline constexpr std::size_t maxCommandParams = 8;
inline constexpr std::size_t maxBlockHeader = 4;

// What the printer does with a command; Ignore consumes it and reports it once.
enum class CommandAction {
  Ignore,
  Reset,
  PrintMode,
  CharacterSize,
  Emphasis,
  DoubleStrike,
  Underline,
  TwoByteUnderline,
  Reverse,
  UpsideDown,
  Rotation,
  Font,
  Justification,
  LeftMargin,
  PrintAreaWidth,
  DefaultLineSpacing,
  LineSpacing,
  CharacterSpacing,
  TwoByteSpacing,
  FeedDots,
  FeedLines,
  ReverseFeed,
  CodeTable,
  TwoByteMode,
  SingleByteMode,
  CurveLine,
  RasterImage,
  BitImage,
  SingleDensityImage,
  DoubleDensityImage,
  Cut,
  FullCut,
  PartialCut,
  Drawer,
  RealTimeRequest,
  StatusRequest,
  BarCodeSetting,
  Symbol,  // GS k, GS ( and GS 8 with their data: symbols and graphics
  DefineImage,
  PrintImage,
};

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
};

// The command of `prefix` and `code`, or null for an unknown one.
const Command* findCommand(std::uint8_t prefix, std::uint8_t code);

// "ESC 3", "GS V", "ESC SP", "FS 0x05", "DLE EOT".
std::string commandName(std::uint8_t prefix, std::uint8_t code);

}  // namespace printer
