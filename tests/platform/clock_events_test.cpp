// The virtual clock and the event stream: pauses are recorded exactly and cost no time, and an
// observer sees every pause, modem query and write in order, stamped with the clock's time.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/serial.h"

namespace pq207test {
namespace {

using namespace platform;

using Pause = std::pair<std::uint64_t, std::uint32_t>;  // when it began, how long

std::vector<Pause> pauses() {
  std::vector<Pause> out;
  for (const SleepRecord& r : sleepRecord()) out.emplace_back(r.atMs, r.ms);
  return out;
}

TEST(VirtualClock, AdvancesOnEachSleepAndRecordsIt) {
  VirtualClockScope clock(1000);
  EXPECT_TRUE(virtualClockActive());
  EXPECT_EQ(tickCountMs(), 1000u);
  sleepMs(100);
  sleepMs(0);
  sleepMs(250);
  EXPECT_EQ(pauses(), (std::vector<Pause>{{1000, 100}, {1100, 0}, {1100, 250}}));
  EXPECT_EQ(clockNowMs(), 1350u);
  EXPECT_EQ(tickCountMs(), 1350u);

  clearSleepRecord();
  EXPECT_TRUE(sleepRecord().empty());
  EXPECT_EQ(clockNowMs(), 1350u);

  useVirtualClock(7);  // starts over, with an empty record
  EXPECT_EQ(clockNowMs(), 7u);
  sleepMs(3);
  EXPECT_EQ(pauses(), (std::vector<Pause>{{7, 3}}));
}

// A long run need not remember its pauses: the time still advances and observers see them.
TEST(VirtualClock, KeepsNoRecordWhenAskedNot) {
  VirtualClockScope clock(50, false);
  std::vector<std::uint32_t> seen;
  setEventObserver([&](const PlatformEvent& e) {
    if (e.kind == EventKind::Sleep) seen.push_back(e.sleepMs);
  });
  sleepMs(100);
  sleepMs(20);
  setEventObserver({});
  EXPECT_TRUE(sleepRecord().empty());
  EXPECT_EQ(clockNowMs(), 170u);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{100, 20}));
}

TEST(VirtualClock, TickCountWrapsAt32Bits) {
  VirtualClockScope clock(0xFFFFFFFFu - 5);
  sleepMs(10);
  EXPECT_EQ(clockNowMs(), 0x100000004u);
  EXPECT_EQ(tickCountMs(), 4u);
}

TEST(VirtualClock, RealClockReturnsAfterTheScope) {
  {
    VirtualClockScope clock(5);
    sleepMs(10);
  }
  EXPECT_FALSE(virtualClockActive());
  const std::vector<SleepRecord> before = sleepRecord();
  sleepMs(1);
  EXPECT_EQ(sleepRecord().size(), before.size());  // a real pause is not recorded

  // Both read the system's time since it started (the virtual clock would still show 15), each
  // from its own source: they agree to well within a second.
  const std::uint64_t now = clockNowMs();
  const auto drift = static_cast<std::int32_t>(tickCountMs() - static_cast<std::uint32_t>(now));
  EXPECT_LT(std::abs(drift), 1000) << "clock " << now << ", tick count " << tickCountMs();
  EXPECT_LE(now, clockNowMs());
}

struct SeenEvent {
  EventKind kind;
  std::uint64_t timeMs;
  std::uint32_t sleepMs;
  PortHandle port;
  std::uint32_t status;
  bool ok;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
};

void PrintTo(const SeenEvent& e, std::ostream* os) {
  *os << "{kind " << static_cast<int>(e.kind) << " at " << e.timeMs << " sleep " << e.sleepMs
      << " port " << e.port << " status " << e.status << " ok " << e.ok << " bytes "
      << testing::PrintToString(e.bytes) << "}";
}

// Installs an observer that keeps a copy of every event, and removes it again.
class ObserverScope {
 public:
  ObserverScope() {
    setEventObserver([this](const PlatformEvent& e) {
      seen.push_back({e.kind, e.timeMs, e.sleepMs, e.port, e.status, e.ok,
                      std::vector<std::uint8_t>(e.data, e.data + e.size)});
    });
  }
  ~ObserverScope() { setEventObserver({}); }
  ObserverScope(const ObserverScope&) = delete;
  ObserverScope& operator=(const ObserverScope&) = delete;
  std::vector<SeenEvent> seen;
};

TEST(EventObserver, SeesSleepsQueriesAndWritesInOrder) {
  VirtualClockScope clock(500);
  VirtualPortConfig config;
  config.modemWords = {0x30, 0x10};
  config.failWritesFrom = 1;
  const auto port = attachVirtualPort(config);
  const PortHandle h = port->handle();
  const std::uint8_t bytes[] = {0x1B, 0x40};
  std::vector<SeenEvent> expected;
  {
    ObserverScope observer;
    std::uint32_t word = 0;
    sleepMs(100);
    queryModemStatus(h, word);
    sleepMs(100);
    queryModemStatus(h, word);
    writePortBytes(h, bytes, 2, platform::PortWriteMode::Synchronous);
    sleepMs(40);
    writePortBytes(h, bytes, 1, platform::PortWriteMode::Synchronous);
    word = 0x77;
    queryModemStatus(-1, word);
    expected = {
        {EventKind::Sleep, 500, 100, 0, 0, true, {}},
        {EventKind::ModemQuery, 600, 0, h, 0x30, true, {}},
        {EventKind::Sleep, 600, 100, 0, 0, true, {}},
        {EventKind::ModemQuery, 700, 0, h, 0x10, true, {}},
        {EventKind::Write, 700, 0, h, 0, true, {0x1B, 0x40}},
        {EventKind::Sleep, 700, 40, 0, 0, true, {}},
        {EventKind::Write, 740, 0, h, 0, false, {0x1B}},
        {EventKind::ModemQuery, 740, 0, -1, 0x77, false, {}},  // the word as it was
    };
    EXPECT_EQ(observer.seen, expected);
  }
  // Without an observer nothing is reported, and nothing breaks.
  ObserverScope later;
  setEventObserver({});
  sleepMs(1);
  EXPECT_TRUE(later.seen.empty());
}

}  // namespace
}  // namespace pq207test
