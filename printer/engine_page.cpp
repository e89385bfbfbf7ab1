// The engine's page-mode family: into and out of page mode, the page's print area, direction
// and vertical position, and printing the page.

#include <algorithm>

#include "printer/command_params.h"
#include "printer/print_engine.h"

namespace printer {

void PrintEngine::runPageCommand(const Command& command, const std::uint8_t* p) {
  if (command.action == CommandAction::EnterPageMode) return enterPageMode();
  if (command.action == CommandAction::PageArea) return setPageArea(p);
  if (command.action == CommandAction::PageDirection) {
    if (const auto direction = modeNumber(p[0], 3)) {
      settings_.pageDirection = *direction;
      if (page_) page_->setDirection(*direction);
    } else {
      report(command, p[0], "no such direction");
    }
    return;
  }
  if (!page_) {
    reports_.add("ignored " + commandName(command.prefix, command.code) + " (" + command.purpose +
                 ") in standard mode");
    return;
  }
  switch (command.action) {
    case CommandAction::StandardMode:
      return leavePageMode();
    case CommandAction::PrintPage:
      return printPage();
    case CommandAction::PageVerticalPosition:
      flushLine();
      return page_->setY(word(p));
    case CommandAction::PageRelativeVertical:
      flushLine();
      return page_->setY(page_->y() + static_cast<std::int16_t>(word(p)));
    default:
      return;
  }
}

// Page mode starts at the beginning of a line: a waiting line prints first.
void PrintEngine::enterPageMode() {
  if (page_) return;
  flushLine();
  page_.emplace(dots_, model_.pageLength);
  page_->setArea(settings_.pageArea);
  page_->setDirection(settings_.pageDirection);
  line_ = TextLine(page_->lineWidth());
}

// What the page holds is dropped; the page's settings stay for the next page.
void PrintEngine::leavePageMode() {
  page_.reset();
  line_ = TextLine(dots_);
}

// ESC W xL xH yL yH dxL dxH dyL dyH, in dots from the page's top left corner.
void PrintEngine::setPageArea(const std::uint8_t* p) {
  settings_.pageArea =
      PageArea{.x = word(p), .y = word(p + 2), .width = word(p + 4), .height = word(p + 6)};
  if (!page_) return;
  flushLine();
  page_->setArea(settings_.pageArea);
  line_ = TextLine(page_->lineWidth());
}

// The waiting line goes onto the page, then the whole page onto the paper; the page stays.
void PrintEngine::printPage() {
  flushLine();
  const DotMatrix& page = page_->page();
  if (paper_.full()) return reportPaperEnd();
  if (!paper_.append(page.data(), static_cast<std::size_t>(page.height()))) reportPaperEnd();
}

}  // namespace printer
