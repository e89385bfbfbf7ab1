// The engine's symbol family: bar codes, 2-D codes and graphics, drawn once their command's
// data is whole.

#include <span>
#include <string>

#include "printer/module_drawing.h"
#include "printer/print_engine.h"

namespace printer {
namespace {

// The most data of a symbol or graphic command that is kept: NV graphics of the largest size.
constexpr std::size_t maxCollected = std::size_t{8} << 20;

}  // namespace

bool PrintEngine::runSymbolCommand(const Command& command, const std::uint8_t* p) {
  if (command.action != CommandAction::BarCodeSetting) return startCollecting(command, p);
  symbols_.set(command.code, p[0]);
  return false;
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

void PrintEngine::collectData(const std::uint8_t* data, std::size_t size) {
  if (collected_.size() + size > maxCollected) {
    collectedAll_ = false;
  } else {
    collected_.insert(collected_.end(), data, data + size);
  }
}

// Below the waiting line, placed in the print area (in page mode, on the page).
void PrintEngine::printCollected() {
  auto image = runCollected();
  collected_.clear();
  if (!image) return;
  flushLine();
  bool cut = false;
  appendRows(placeInPrintArea(*image, currentLayout(), lineWidth(), cut));
  if (cut) reports_.add("a symbol or graphic wider than the print area was cut off");
}

}  // namespace printer
