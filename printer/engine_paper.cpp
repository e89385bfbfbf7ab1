// The engine's paper families: feeds, cuts, and the devices around the printer.

#include <cstdlib>

#include "printer/command_params.h"
#include "printer/print_engine.h"

namespace printer {
namespace {

constexpr int cutMarkRows = 8;   // the dashes in the middle two, so text never touches them
constexpr int cutDash = 4;       // dots on, then as many off
constexpr int uncutBridge = 16;  // dots a partial cut leaves in the middle

}  // namespace

void PrintEngine::feed(const Command& command, const std::uint8_t* p) {
  switch (command.action) {
    case CommandAction::DefaultLineSpacing:
      settings_.lineSpacing = PrintSettings(model_).lineSpacing;
      break;
    case CommandAction::LineSpacing:
      settings_.lineSpacing = p[0];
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
      reports_.add(commandName(command.prefix, command.code) +
                   " (reverse feed) does not move the paper back");
      break;
    default:
      break;
  }
}

// Page mode cuts nothing: the page is not on the paper yet.
bool PrintEngine::startPaperCommand(const Command& command, const std::uint8_t* p) {
  if (page_) {
    reports_.add(commandName(command.prefix, command.code) + " (" + command.purpose +
                 ") does nothing in page mode");
    return false;
  }
  if (command.action == CommandAction::Cut) return startCut(command, p[0]);
  flushLine();
  cut(command.action == CommandAction::PartialCut);
  return false;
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

// A dashed line across the paper; a partial cut leaves a bridge in the middle.
void PrintEngine::cut(bool partial) {
  DotMatrix mark(dots_, cutMarkRows);
  for (int x = 0; x < dots_; ++x) {
    const bool bridge = partial && std::abs(2 * x - dots_ + 1) < uncutBridge;
    if (x % (2 * cutDash) < cutDash && !bridge) mark.fill(x, cutMarkRows / 2 - 1, 1, 2);
  }
  appendRows(mark);
}

void PrintEngine::runDeviceCommand(const Command& command, const std::uint8_t* p) {
  const std::string name = commandName(command.prefix, command.code);
  switch (command.action) {
    case CommandAction::Drawer:
      reports_.add(name + " (" + command.purpose + ") has no drawer to open");
      break;
    case CommandAction::Beeper:
      reports_.add(name + " (" + command.purpose + ") has no buzzer to sound");
      break;
    case CommandAction::RealTimeRequest:
      if (p[0] == 1) {
        reports_.add(name + " 1 (drawer pulse) has no drawer to open");
      } else {
        report(command, p[0], command.purpose);
      }
      break;
    default:
      break;
  }
}

}  // namespace printer
