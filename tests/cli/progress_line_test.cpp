// What the progress line says, from the counts and the platform's events alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/progress_line.h"

namespace pq207test {
namespace {

using cli::Progress;
using cli::ReadyWaitWatch;
using platform::EventKind;
using platform::PlatformEvent;

TEST(ProgressText, SaysWhatWasSentAndWhatTheWaitReads) {
  struct Case {
    Progress progress;
    std::string text;
  };
  const Case cases[] = {
      {{6, 1, 0, {}, 3.04}, "sent 6 bytes, 1 line  3.0 s"},
      {{120, 2, 0, {true, 0x30, 27.5}, 12.96},
       "sent 120 bytes, 2 lines  waiting for the printer: modem 0x30, 27.5 s left  13.0 s"},
      {{0, 0, 0, {true, 0x1B0, 0}, 1},
       "sent 0 bytes, 0 lines  waiting for the printer: modem 0x1B0, 0.0 s left  1.0 s"},
      {{18446744073709551615ull, 0, 300, {true, std::nullopt, 4.2}, 1.24},
       "sent 18446744073709551615 bytes, 300 columns  waiting for the printer: modem lines "
       "unreadable, 4.2 s left  1.2 s"},
      {{1, 1, 1, {}, 0}, "sent 1 byte, 1 line, 1 column  0.0 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::progressText(c.progress), c.text);
}

PlatformEvent sleep(std::uint32_t ms) {
  PlatformEvent e{EventKind::Sleep, 0};
  e.sleepMs = ms;
  return e;
}
PlatformEvent query(std::uint32_t status, bool ok = true) {
  PlatformEvent e{EventKind::ModemQuery, 0};
  e.status = status;
  e.ok = ok;
  return e;
}
PlatformEvent write() { return PlatformEvent{EventKind::Write, 0}; }

// The driver's road on a printer without a buffer: a 500 ms pause, then queries 100 ms apart
// until the ready word or the time-out's count of pauses; each wait counts afresh.
TEST(ReadyWaitWatch, FollowsTheWaitByItsQueriesAndPauses) {
  struct Step {
    PlatformEvent event;
    bool waiting;
    std::optional<std::uint32_t> word;
    double secondsLeft;
  };
  const std::vector<Step> steps = {
      {sleep(500), false, std::nullopt, 3.0},  // the pause before a wait is not part of it
      {query(0x30), true, 0x30, 3.0},
      {sleep(100), true, 0x30, 2.9},
      {query(0x30), true, 0x30, 2.9},
      {sleep(100), true, 0x30, 2.8},
      {query(0, false), true, std::nullopt, 2.8},
      {sleep(100), true, std::nullopt, 2.7},
      {query(0x10), false, 0x10, 2.7},
      {write(), false, 0x10, 2.7},
      {sleep(500), false, 0x10, 2.7},
      {query(0x20), true, 0x20, 3.0},
  };
  ReadyWaitWatch watch(3);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    watch.observe(steps[i].event);
    const ReadyWaitWatch::Wait wait = watch.current();
    EXPECT_EQ(wait.waiting, steps[i].waiting);
    EXPECT_EQ(wait.word, steps[i].word);
    EXPECT_DOUBLE_EQ(wait.secondsLeft, steps[i].secondsLeft);
  }
  watch.reset();
  EXPECT_FALSE(watch.current().waiting);
  EXPECT_EQ(watch.current().word, std::nullopt);
}

// Past its count, and for time-outs the driver waits as 0, nothing is left.
TEST(ReadyWaitWatch, NeverLeavesLessThanNothing) {
  for (const std::int64_t timeoutS : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1}}) {
    SCOPED_TRACE(timeoutS);
    ReadyWaitWatch watch(timeoutS);
    watch.observe(query(0x30));
    for (int i = 0; i < 12; ++i) watch.observe(sleep(100));
    EXPECT_TRUE(watch.current().waiting);
    EXPECT_EQ(watch.current().secondsLeft, 0.0);
  }
}

}  // namespace
}  // namespace pq207test
