#include "cli/live_paper.h"

#include "cli/shown_text.h"

namespace cli {

LivePaper::LivePaper(const printer::PrinterConfig& config, std::string pngPath, std::uint64_t nowMs)
    : printer_(config), path_(std::move(pngPath)), lastRenderMs_(nowMs) {}

void LivePaper::feed(const std::uint8_t* data, std::size_t size) {
  printer_.feed(data, size);
  changed_ = changed_ || size > 0;
}

std::optional<std::uint64_t> LivePaper::msUntilRefresh(std::uint64_t nowMs) const {
  if (!changed_) return std::nullopt;
  const std::uint64_t due = lastRenderMs_ + refreshMs;
  return due > nowMs ? due - nowMs : 0;
}

bool LivePaper::render(std::uint64_t nowMs, std::string& error) {
  if (rendered_ && !changed_) return true;
  if (!printer_.writePng(path_, error)) return false;
  rendered_ = true;
  changed_ = false;
  lastRenderMs_ = nowMs;
  return true;
}

std::vector<std::string> LivePaper::newReports() {
  const std::vector<std::string>& all = printer_.reports();
  std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(reportsGiven_),
                                 all.end());
  reportsGiven_ = all.size();
  return fresh;
}

bool LivePaper::renderAndReport(std::uint64_t nowMs, std::ostream& err) {
  std::string error;
  const bool written = render(nowMs, error);
  if (!written) err << "pq207-host: " << escapedForTerminal(error) << "\n";
  for (const std::string& report : newReports())
    err << "printer: " << escapedForTerminal(report) << "\n";
  return written;
}

}  // namespace cli
