// The engine's status family: the answers to status requests, sent back through the reply
// sink. The paper sensor reports the roll's end once the paper is full.

#include <span>
#include <string>

#include "printer/command_params.h"
#include "printer/print_engine.h"

namespace printer {
namespace {

// Bits every one-byte status has set (bits 1 and 4), and the bits the engine sets.
constexpr std::uint8_t fixedBits = 0x12;
constexpr std::uint8_t offlineBit = 0x08;
constexpr std::uint8_t paperEndStopBit = 0x20;  // DLE EOT 2: printing stopped at the paper end
constexpr std::uint8_t rollEndBits = 0x60;      // DLE EOT 4: the roll sensor sees no paper
constexpr std::uint8_t sensorEndBits = 0x0C;    // GS r 1, ESC v, the third automatic byte
constexpr std::uint8_t automaticFirstFixed = 0x10;
constexpr std::uint8_t textAnswerHeader = 0x5F;

constexpr const char* firmwareVersion = "1.0";
constexpr const char* makerName = "PQ207";
constexpr const char* serialNumber = "PQ207-VIRTUAL";
constexpr std::uint8_t romVersionId = 0x10;

}  // namespace

std::uint8_t PrintEngine::printerStatus() const {
  return static_cast<std::uint8_t>(fixedBits | (paper_.full() ? offlineBit : 0));
}

std::uint8_t PrintEngine::paperStatus() const { return paper_.full() ? sensorEndBits : 0; }

void PrintEngine::answerStatus(const Command& command, const std::uint8_t* p) {
  const bool end = paper_.full();
  switch (command.action) {
    case CommandAction::RealTimeStatus:
      switch (p[0]) {
        case 1:
          return replyByte(printerStatus());
        case 2:
          return replyByte(static_cast<std::uint8_t>(fixedBits | (end ? paperEndStopBit : 0)));
        case 3:
          return replyByte(fixedBits);
        case 4:
          return replyByte(static_cast<std::uint8_t>(fixedBits | (end ? rollEndBits : 0)));
        default:
          return report(command, p[0], "no such status");
      }
    case CommandAction::TransmitStatus:
      if (const auto which = modeNumber(p[0], 2); which && *which > 0) {
        return replyByte(*which == 1 ? paperStatus() : std::uint8_t{0});
      }
      return report(command, p[0], "no such status");
    case CommandAction::PrinterIdentity:
      switch (p[0]) {
        case 1:
        case '1':
          return replyByte(model_.modelId);
        case 2:
        case '2':
          return replyByte(model_.typeId);
        case 3:
        case '3':
          return replyByte(romVersionId);
        case 'A':
          return replyText(firmwareVersion);
        case 'B':
          return replyText(makerName);
        case 'C':
          return replyText(model_.description);
        case 'D':
          return replyText(serialNumber);
        default:
          return report(command, p[0], "no such identity");
      }
    case CommandAction::AutomaticStatus:
      automaticStatus_ = p[0] != 0;
      if (automaticStatus_) sendAutomaticStatus();
      return;
    case CommandAction::PeripheralStatus:
      return replyByte(0);
    case CommandAction::PaperStatus:
      return replyByte(paperStatus());
    default:
      return;
  }
}

// Four bytes: printer, errors, paper sensors, and a last one with nothing to say.
void PrintEngine::sendAutomaticStatus() {
  const bool end = paper_.full();
  const std::uint8_t status[] = {
      static_cast<std::uint8_t>(automaticFirstFixed | (end ? offlineBit : 0)), 0, paperStatus(), 0};
  reply(status, sizeof status);
}

void PrintEngine::replyByte(std::uint8_t byte) { reply(&byte, 1); }

// GS I 65-69: a header, the text, NUL.
void PrintEngine::replyText(const std::string& text) {
  const std::string answer = static_cast<char>(textAnswerHeader) + text + '\0';
  reply(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size());
}

void PrintEngine::reply(const std::uint8_t* bytes, std::size_t size) {
  if (reply_) {
    reply_(std::span<const std::uint8_t>(bytes, size));
  } else {
    reports_.add("status requests are not answered: nobody reads the printer's answers");
  }
}

}  // namespace printer
