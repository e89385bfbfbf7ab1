#include "link/send_text.h"

#include <gtest/gtest.h>

#include <string>

#include "device/text_convert.h"
#include "link_fixture.h"
#include "platform/clock.h"

namespace pq207test {
namespace {

using pq207::sendText;

struct SendCase {
  const char* name;
  std::int32_t mode;
  std::u16string text;
  std::int32_t result;
  std::size_t writes;
  Bytes bytes;  // of the write, when there is one
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class SendTextTest : public testing::TestWithParam<SendCase> {};

TEST_P(SendTextTest, ConvertsByModeAndWritesOnce) {
  const SendCase& c = GetParam();
  platform::VirtualClockScope clock;
  LinkDevice device(portReading({0x00}));

  EXPECT_EQ(sendText(device.record, c.mode, pq207::textFromUtf16(c.text)), c.result);

  ASSERT_EQ(device.port->writes().size(), c.writes);
  if (c.writes == 1) {
    EXPECT_EQ(device.port->writes()[0].size, c.bytes.size());
    EXPECT_EQ(device.port->writes()[0].bytes, c.bytes);
  }
  // Sending never waits for the printer.
  EXPECT_TRUE(device.port->queries().empty());
  EXPECT_TRUE(platform::sleepRecord().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendTextTest,
    testing::Values(
        SendCase{"PlainText", 0, u"打印机\n", 1, 1, {0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA, 0x0A}},
        SendCase{"PlainTextOfHexDigits", 0, u"1b", 1, 1, {0x31, 0x62}},
        SendCase{"HexText", 1, u"1b40", 1, 1, {0x1B, 0x40}},
        SendCase{"OddHexTextIsAnEmptyWrite", 1, u"1B4", 1, 1, {}},
        SendCase{"UnknownMode", 2, u"1b40", 0, 0, {}},
        SendCase{"NegativeMode", -1, u"1b40", 0, 0, {}}),
    caseName);

TEST(SendText, PassesWritePortsFailureOn) {
  LinkDevice failing(portFailingWritesFrom(0));
  EXPECT_EQ(sendText(failing.record, pq207::sendModePlain, pq207::textFromUtf16(u"A")), 0);
  EXPECT_EQ(sendText(failing.record, pq207::sendModeHex, pq207::textFromUtf16(u"41")), 0);
  EXPECT_EQ(failing.port->writes().size(), 2u);

  LinkDevice down;
  down.record.linkState = 0;
  EXPECT_EQ(sendText(down.record, pq207::sendModePlain, pq207::textFromUtf16(u"A")), 0);
  EXPECT_TRUE(down.port->writes().empty());
}

}  // namespace
}  // namespace pq207test
