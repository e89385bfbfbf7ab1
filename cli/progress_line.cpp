#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>

#include "platform/serial.h"

namespace cli {

// Ten pauses to a second of the time-out; none for a time-out of 0 or below.
ReadyWaitWatch::ReadyWaitWatch(std::int64_t printerTimeoutS)
    : pauseLimit_(printerTimeoutS > 0 ? printerTimeoutS * 10 : 0) {}

void ReadyWaitWatch::observe(const platform::PlatformEvent& event) {
  std::lock_guard lock(mutex_);
  switch (event.kind) {
    case platform::EventKind::ModemQuery:
      if (!waiting_) pauses_ = 0;
      word_ = event.ok ? std::optional<std::uint32_t>(event.status) : std::nullopt;
      // The ready word ends the wait; the write follows.
      waiting_ = !(event.ok && event.status == platform::modemCts);
      break;
    case platform::EventKind::Sleep:
      if (waiting_) ++pauses_;
      break;
    case platform::EventKind::Write:
      waiting_ = false;
      break;
    case platform::EventKind::File:
      break;
  }
}

void ReadyWaitWatch::reset() {
  std::lock_guard lock(mutex_);
  waiting_ = false;
  word_.reset();
  pauses_ = 0;
}

ReadyWaitWatch::Wait ReadyWaitWatch::current() const {
  std::lock_guard lock(mutex_);
  return {waiting_, word_,
          static_cast<double>(std::max<std::int64_t>(pauseLimit_ - pauses_, 0)) / 10};
}

namespace {

std::string counted(std::uint64_t count, const char* what) {
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

// What the command sends: the text lines and control writes of SET and PRINT, the dot rows of
// SAVESCREEN; only the kind it sent, or lines while nothing has gone yet.
std::string progressText(const Progress& progress) {
  char text[200];
  int n = 0;
  std::string line = "sent " + counted(progress.bytes, "byte");
  if (progress.lines > 0 || progress.columns == 0) line += ", " + counted(progress.lines, "line");
  if (progress.columns > 0) line += ", " + counted(progress.columns, "column");
  if (progress.wait.waiting) {
    if (progress.wait.word) {
      n = std::snprintf(text, sizeof text, "  waiting for the printer: modem 0x%02X, %.1f s left",
                        static_cast<unsigned>(*progress.wait.word), progress.wait.secondsLeft);
    } else {
      n = std::snprintf(text, sizeof text,
                        "  waiting for the printer: modem lines unreadable, %.1f s left",
                        progress.wait.secondsLeft);
    }
    line.append(text, static_cast<std::size_t>(std::max(n, 0)));
  }
  n = std::snprintf(text, sizeof text, "  %.1f s", progress.elapsedS);
  line.append(text, static_cast<std::size_t>(std::max(n, 0)));
  return line;
}

ProgressLine::ProgressLine(const SendCounters& counters, const ReadyWaitWatch& wait, bool shown)
    : counters_(counters), wait_(wait), start_(std::chrono::steady_clock::now()) {
  if (!shown) return;
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(250), [this] { return done_; })) {
      if (std::chrono::steady_clock::now() - start_ >= std::chrono::seconds(1)) show();
    }
  });
}

ProgressLine::~ProgressLine() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::show() {
  const Progress progress{
      counters_.bytes.load(), counters_.lines.load(), counters_.columns.load(), wait_.current(),
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count()};
  std::fprintf(stderr, "\r\033[K  %s", progressText(progress).c_str());
  std::fflush(stderr);
  shown_ = true;
}

}  // namespace cli
