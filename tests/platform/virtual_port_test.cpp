// In-process ports: scripted modem words, write failures on demand, every write and query
// recorded with the clock's time, and handles that stop working when the port goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/serial.h"

namespace pq207test {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Asks for the modem word count times and sleeps 100 ms after each query, so query i falls 100 * i
// ms after the first. The checks are EXPECTs, so a failed query still adds an entry and the list
// keeps its length.
std::vector<std::uint32_t> readWords(PortHandle h, int count) {
  std::vector<std::uint32_t> words;
  for (int i = 0; i < count; ++i) {
    // A marker that none of the scripts contain: a query that claims success without storing a
    // word shows up in the comparison.
    std::uint32_t word = 0xDEAD;
    EXPECT_TRUE(queryModemStatus(h, word));
    words.push_back(word);
    sleepMs(100);
  }
  return words;
}

TEST(VirtualPort, ModemWordsAreReadInTurnAndTheLastRepeats) {
  VirtualClockScope clock(1000);
  VirtualPortConfig config;
  // Three words for five queries: the fourth and fifth get 0x10 again.
  config.modemWords = {0x30, 0x00, 0x10};
  const auto port = attachVirtualPort(config);
  EXPECT_EQ(readWords(port->handle(), 5), (std::vector<std::uint32_t>{0x30, 0, 0x10, 0x10, 0x10}));
  // An ASSERT, because the loop below indexes the record up to entry 4.
  ASSERT_EQ(port->queries().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(port->queries()[i].atMs, 1000 + 100 * i);
    EXPECT_TRUE(port->queries()[i].ok);
  }
  EXPECT_EQ(port->queries()[1].status, 0u);
  EXPECT_EQ(port->queries()[4].status, 0x10u);

  port->setModemWords({0xF0, 0x20});  // starts again from the first word
  EXPECT_EQ(readWords(port->handle(), 3), (std::vector<std::uint32_t>{0xF0, 0x20, 0x20}));
  // By default a port reads ready.
  EXPECT_EQ(readWords(attachVirtualPort()->handle(), 1), (std::vector<std::uint32_t>{0x10}));
}

// Without a record only counts are kept; writes still fail on demand and still reach the sink.
TEST(VirtualPort, KeepsOnlyCountsWithoutARecord) {
  VirtualClockScope clock;
  VirtualPortConfig config;
  config.keepRecord = false;
  // Counted from 0: writes 0 and 1 succeed and the third one fails.
  config.failWritesFrom = 2;
  Bytes sunk;
  config.sink = [&](const std::uint8_t* data, std::size_t size) {
    sunk.insert(sunk.end(), data, data + size);
  };
  const auto port = attachVirtualPort(config);
  const Bytes ab = {'A', 'B'};
  EXPECT_EQ(readWords(port->handle(), 3), (std::vector<std::uint32_t>{0x10, 0x10, 0x10}));
  EXPECT_TRUE(writePortBytes(port->handle(), ab.data(), 2, PortWriteMode::Synchronous));
  EXPECT_TRUE(writePortBytes(port->handle(), ab.data(), 1, PortWriteMode::Synchronous));
  EXPECT_FALSE(writePortBytes(port->handle(), ab.data(), 2, PortWriteMode::Synchronous));
  EXPECT_TRUE(port->queries().empty());
  EXPECT_TRUE(port->writes().empty());
  // The counters run on although both lists are empty.
  EXPECT_EQ(port->queryCount(), 3u);
  EXPECT_EQ(port->writeCount(), 3u);
  // Only bytes of successful writes count, 2 + 1; the refused write adds to writeCount() but not
  // here.
  EXPECT_EQ(port->bytesWritten(), 3u);
  EXPECT_EQ(sunk, (Bytes{'A', 'B', 'A'}));
}

TEST(VirtualPort, AFailedQueryLeavesTheWord) {
  VirtualClockScope clock(20);
  VirtualPortConfig config;
  // With no words scripted there is nothing to answer with, so each query fails.
  config.modemWords = {};
  const auto port = attachVirtualPort(config);
  // A value other than 0, so that both overwriting and clearing it would be noticed.
  std::uint32_t word = 0x30;
  EXPECT_FALSE(queryModemStatus(port->handle(), word));
  EXPECT_EQ(word, 0x30u);
  ASSERT_EQ(port->queries().size(), 1u);
  EXPECT_EQ(port->queries()[0].atMs, 20u);
  EXPECT_FALSE(port->queries()[0].ok);
  // The record of a failed query holds 0, not the 0x30 the caller had in its variable.
  EXPECT_EQ(port->queries()[0].status, 0u);
}

TEST(VirtualPort, WritesAreRecordedAndOnlySuccessfulOnesReachTheSink) {
  VirtualClockScope clock(0);
  // Declared before the port, so it is destroyed after it: the sink holds a reference to this
  // vector.
  Bytes sunk;
  VirtualPortConfig config;
  config.failWritesFrom = 2;
  config.sink = [&sunk](const std::uint8_t* data, std::size_t size) {
    sunk.insert(sunk.end(), data, data + size);
  };
  const auto port = attachVirtualPort(config);
  const PortHandle h = port->handle();
  const Bytes ab = {'A', 'B'}, cd = {'C', 'D'}, e = {'E'};

  EXPECT_TRUE(writePortBytes(h, ab.data(), ab.size(), platform::PortWriteMode::Synchronous));
  sleepMs(500);
  // This is write 1. If it were not counted, the next write would still be below the limit of 2
  // and would succeed.
  EXPECT_TRUE(writePortBytes(
      h, nullptr, 0, platform::PortWriteMode::Synchronous));  // a zero-length write still counts
  EXPECT_FALSE(writePortBytes(h, cd.data(), cd.size(), platform::PortWriteMode::Synchronous));
  sleepMs(5);
  EXPECT_FALSE(writePortBytes(h, e.data(), e.size(), platform::PortWriteMode::Synchronous));
  // Moves the limit out of reach while the write count goes on: write 4 succeeds where write 3,
  // with the same byte, failed.
  port->setFailWritesFrom(SIZE_MAX);
  EXPECT_TRUE(writePortBytes(h, e.data(), e.size(), platform::PortWriteMode::Synchronous));

  struct Expected {
    std::uint64_t atMs;
    Bytes bytes;
    bool ok;
  };
  // The times follow from the sleeps: 0, then 500 after the first sleep, then 505 after the
  // second. Failed writes keep their bytes in the record.
  const Expected expected[] = {
      {0, ab, true}, {500, {}, true}, {500, cd, false}, {505, e, false}, {505, e, true}};
  ASSERT_EQ(port->writes().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(port->writes()[i].atMs, expected[i].atMs);
    EXPECT_EQ(port->writes()[i].bytes, expected[i].bytes);
    EXPECT_EQ(port->writes()[i].size, expected[i].bytes.size());
    EXPECT_EQ(port->writes()[i].ok, expected[i].ok);
  }
  // AB from write 0, nothing from write 1, and E from write 4; CD and the first E were refused.
  EXPECT_EQ(sunk, (Bytes{'A', 'B', 'E'}));
  EXPECT_EQ(port->writtenBytes(), sunk);
  EXPECT_EQ(port->bytesWritten(), 3u);

  port->clearRecord();
  EXPECT_TRUE(port->writes().empty());
  EXPECT_TRUE(port->writtenBytes().empty());
  // Clearing the record also sets the byte total back to 0.
  EXPECT_EQ(port->bytesWritten(), 0u);
}

TEST(VirtualPort, WithoutByteRecordingSizesAreStillKept) {
  Bytes sunk;
  VirtualPortConfig config;
  // Unlike keepRecord = false, this keeps an entry for each write, with its size but without its
  // bytes.
  config.recordBytes = false;
  config.sink = [&sunk](const std::uint8_t* data, std::size_t size) {
    sunk.insert(sunk.end(), data, data + size);
  };
  const auto port = attachVirtualPort(config);
  const Bytes data(1000, 0x55);
  EXPECT_TRUE(writePortBytes(port->handle(), data.data(), data.size(),
                             platform::PortWriteMode::Synchronous));
  ASSERT_EQ(port->writes().size(), 1u);
  EXPECT_TRUE(port->writes()[0].bytes.empty());
  EXPECT_EQ(port->writes()[0].size, 1000u);
  EXPECT_EQ(port->bytesWritten(), 1000u);
  EXPECT_EQ(sunk, data);
}

TEST(VirtualPort, EachHandleReachesItsOwnPortUntilThePortDies) {
  VirtualPortConfig quiet;
  // Differs from the default 0x10, so an answer from the wrong port would be recognised.
  quiet.modemWords = {0x30};
  auto first = attachVirtualPort(quiet);
  auto second = attachVirtualPort();
  // Copied while the port lives, as first is empty after the reset and can no longer be asked.
  const PortHandle gone = first->handle();
  ASSERT_NE(gone, second->handle());
  const std::uint8_t byte = 0x0A;
  std::uint32_t word = 0;
  EXPECT_TRUE(queryModemStatus(second->handle(), word));
  EXPECT_EQ(word, 0x10u);
  EXPECT_TRUE(writePortBytes(second->handle(), &byte, 1, platform::PortWriteMode::Synchronous));
  EXPECT_TRUE(first->writes().empty());

  first.reset();
  // Set again because the earlier query left 0x10 in it; the failed query must leave this value
  // alone.
  word = 0x30;
  EXPECT_FALSE(queryModemStatus(gone, word));
  EXPECT_EQ(word, 0x30u);
  EXPECT_FALSE(writePortBytes(gone, &byte, 1, platform::PortWriteMode::Synchronous));
  // Still the one write from before: the write to the dead handle did not land on the other port.
  EXPECT_EQ(second->writes().size(), 1u);
}

TEST(VirtualPort, NoPortHandlesFail) {
  const auto port = attachVirtualPort();  // a port exists, but these handles are not it
  const std::uint8_t byte = 0x0A;
  for (const PortHandle h : {PortHandle{0}, PortHandle{-1}}) {
    SCOPED_TRACE(h);
    std::uint32_t word = 0x30;
    EXPECT_FALSE(queryModemStatus(h, word));
    EXPECT_EQ(word, 0x30u);
    EXPECT_FALSE(writePortBytes(h, &byte, 1, platform::PortWriteMode::Synchronous));
    // On a live port a zero-length write succeeds, so this failure comes from the handle and not
    // from the missing data.
    EXPECT_FALSE(writePortBytes(h, nullptr, 0, platform::PortWriteMode::Synchronous));
  }
  EXPECT_TRUE(port->writes().empty());
  EXPECT_TRUE(port->queries().empty());
}

}  // namespace
}  // namespace pq207test
