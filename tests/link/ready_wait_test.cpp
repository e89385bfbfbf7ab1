#include "link/ready_wait.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "link_fixture.h"
#include "platform/clock.h"

namespace pq207test {
namespace {

using pq207::waitPrinterReady;

struct ReadyCase {
  std::string name;
  std::vector<std::uint32_t> modemWords;  // read in turn, the last one repeating
  std::int32_t timeoutS;
  bool result;
  std::size_t queries;  // every query but the first follows one 100 ms pause
};

void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

// `count` words that are not ready, then `last`.
std::vector<std::uint32_t> notReadyThen(std::size_t count, std::uint32_t last) {
  std::vector<std::uint32_t> words(count, 0x00);
  words.push_back(last);
  return words;
}

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

class ReadyWaitTest : public testing::TestWithParam<ReadyCase> {};

TEST_P(ReadyWaitTest, PollsEveryHundredMillisecondsUntilReadyOrTimedOut) {
  const ReadyCase& c = GetParam();
  platform::VirtualClockScope clock(1000);
  LinkDevice device(portReading(c.modemWords));
  device.params.values[DeviceParams::printerTimeoutSIndex] = c.timeoutS;

  EXPECT_EQ(waitPrinterReady(device.record), c.result);

  const auto& queries = device.port->queries();
  ASSERT_EQ(queries.size(), c.queries);
  const auto pauses = platform::sleepRecord();
  ASSERT_EQ(pauses.size(), c.queries - 1);
  for (std::size_t i = 0; i < c.queries; ++i) {
    EXPECT_EQ(queries[i].atMs, 1000 + 100 * i) << "query " << i;
  }
  for (std::size_t i = 0; i < pauses.size(); ++i) {
    EXPECT_EQ(pauses[i].atMs, 1000 + 100 * i) << "pause " << i;
    EXPECT_EQ(pauses[i].ms, 100u) << "pause " << i;
  }
  EXPECT_TRUE(device.port->writes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadyWaitTest,
    testing::Values(
        ReadyCase{"ReadyAtOnce", {0x10}, 30, true, 1},
        ReadyCase{"ReadyOnThirdQuery", {0x00, 0x30, 0x10}, 30, true, 3},
        ReadyCase{"OnlyCtsAloneIsReady", {0x30, 0x50, 0x90, 0xF0, 0x11, 0x00, 0x10}, 3, true, 7},
        ReadyCase{"NeverReadyWithinThreeSeconds", {0x00}, 3, false, 31},
        ReadyCase{"CtsWithDsrNeverReady", {0x30}, 3, false, 31},
        ReadyCase{"ReadyOnTheLastAllowedQuery", notReadyThen(30, 0x10), 3, true, 31},
        ReadyCase{"ReadyOneQueryTooLate", notReadyThen(31, 0x10), 3, false, 31},
        ReadyCase{"DefaultTimeoutNeverReady", {0x00}, 30, false, 301},
        ReadyCase{"FailingQueriesReadAsNotReady", {}, 1, false, 11},
        ReadyCase{"ZeroTimeoutReady", {0x10}, 0, true, 1},
        ReadyCase{"ZeroTimeoutNotReady", {0x00, 0x10}, 0, false, 1},
        ReadyCase{"NegativeTimeoutWaitsAsZero", {0x00, 0x10}, -1, false, 1},
        ReadyCase{"MostNegativeTimeoutWaitsAsZero", {0x00, 0x10}, int32Min, false, 1},
        ReadyCase{"HugeTimeoutEndsWhenReady", notReadyThen(3, 0x10), int32Max, true, 4}),
    caseName);

TEST(ReadyWait, WithoutParametersQueriesOnce) {
  platform::VirtualClockScope clock;
  LinkDevice device(portReading({0x00, 0x10}));
  device.record.params = nullptr;
  EXPECT_FALSE(waitPrinterReady(device.record));
  EXPECT_EQ(device.port->queries().size(), 1u);
  EXPECT_TRUE(platform::sleepRecord().empty());
}

}  // namespace
}  // namespace pq207test
