#include <gtest/gtest.h>

#include "device/byte_stream_ops.h"

namespace pq207 {
namespace {

ByteStream streamOf(int size, std::int32_t cursor, std::uint32_t storing) {
  ByteStream s;
  s.bytes.SetSize(size);
  for (int i = 0; i < size; ++i) s.bytes[i] = static_cast<std::uint8_t>(i + 1);
  s.cursor = cursor;
  s.storing = storing;
  return s;
}

TEST(ByteStream, ReserveGrowsStoringStreamsBy16534OrToTheNeed) {
  struct Case {
    int size;
    std::int32_t cursor;
    std::int32_t n;
    int grownSize;
  };
  const Case cases[] = {
      {0, 0, 4, 16534},                          // empty: one growth step
      {16, 16, 4, 16 + 16534}, {16, 12, 4, 16},  // fits: unchanged
      {0, 0, 20000, 20000},                      // more than a step: exactly what is needed
      {10, 8, 0, 10},
  };
  for (const Case& c : cases) {
    ByteStream s = streamOf(c.size, c.cursor, 1);
    EXPECT_TRUE(streamReserve(s, c.n));
    EXPECT_EQ(s.bytes.GetSize(), c.grownSize);
    for (int i = c.size; i < s.bytes.GetSize(); ++i) ASSERT_EQ(s.bytes[i], 0);
  }
}

TEST(ByteStream, ReserveWhenLoadingOnlyAnswers) {
  ByteStream s = streamOf(10, 8, 0);
  EXPECT_TRUE(streamReserve(s, 2));
  EXPECT_FALSE(streamReserve(s, 3));
  EXPECT_EQ(s.bytes.GetSize(), 10);
  s.cursor = INT32_MAX;
  EXPECT_FALSE(streamReserve(s, 4));  // no wrap-around into "fits"
}

TEST(ByteStream, ReadingAfterWritingReadsWhatWasWrittenFromTheStart) {
  ByteStream s;
  streamWriteInt32(s, 0x11223344);
  streamWriteInt32(s, -2);
  EXPECT_EQ(s.bytes.GetSize(), 16534);
  EXPECT_EQ(streamReadInt32(s), 0x11223344);
  EXPECT_EQ(s.bytes.GetSize(), 8);  // trimmed to what was written
  EXPECT_EQ(streamReadInt32(s), -2);
  EXPECT_EQ(streamReadInt32(s), std::nullopt);
  EXPECT_EQ(s.bytes[0], 0x44);
  EXPECT_EQ(s.bytes[3], 0x11);
}

TEST(ByteStream, WritingAfterReadingOverwritesFromTheStart) {
  ByteStream s = streamOf(12, 0, 0);
  streamReadInt32(s);
  streamReadInt32(s);
  streamWriteInt32(s, 5);
  EXPECT_EQ(s.cursor, 4);
  EXPECT_EQ(s.storing, 1u);
  EXPECT_EQ(s.bytes.GetSize(), 8);  // trimmed to what was read, then overwritten from 0
  EXPECT_EQ(s.bytes[0], 5);
  EXPECT_EQ(s.bytes[4], 5);  // the read bytes beyond the write remain
}

TEST(ByteStream, ResetKeepsSizeWhenCursorIsZero) {
  ByteStream s = streamOf(20, 0, 1);
  streamReset(s);
  EXPECT_EQ(s.bytes.GetSize(), 20);
  s.cursor = 6;
  streamReset(s);
  EXPECT_EQ(s.bytes.GetSize(), 6);
  EXPECT_EQ(s.cursor, 0);
}

}  // namespace
}  // namespace pq207
