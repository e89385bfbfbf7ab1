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
  pq207::SendMode mode;
  std::u16string text;
  bool result;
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
        SendCase{"PlainText",
                 pq207::SendMode::Plain,
                 u"打印机\n",
                 true,
                 1,
                 {0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA, 0x0A}},
        SendCase{"PlainTextOfHexDigits", pq207::SendMode::Plain, u"1b", true, 1, {0x31, 0x62}},
        SendCase{"HexText", pq207::SendMode::Hex, u"1b40", true, 1, {0x1B, 0x40}},
        SendCase{"OddHexTextIsAnEmptyWrite", pq207::SendMode::Hex, u"1B4", true, 1, {}},
        SendCase{"UnknownMode", static_cast<pq207::SendMode>(2), u"1b40", false, 0, {}},
        SendCase{"NegativeMode", static_cast<pq207::SendMode>(-1), u"1b40", false, 0, {}}),
    caseName);

TEST(SendText, PassesWritePortsFailureOn) {
  LinkDevice failing(portFailingWritesFrom(0));
  EXPECT_FALSE(sendText(failing.record, pq207::SendMode::Plain, pq207::textFromUtf16(u"A")));
  EXPECT_FALSE(sendText(failing.record, pq207::SendMode::Hex, pq207::textFromUtf16(u"41")));
  EXPECT_EQ(failing.port->writes().size(), 2u);

  LinkDevice down;
  down.record.linkState = 0;
  EXPECT_FALSE(sendText(down.record, pq207::SendMode::Plain, pq207::textFromUtf16(u"A")));
  EXPECT_TRUE(down.port->writes().empty());
}

}  // namespace
}  // namespace pq207test
