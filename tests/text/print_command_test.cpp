#include "platform/code_page.h"
#include "support/command_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
using PrintCommandTest = CommandTest<Ch>;
TYPED_TEST_SUITE(PrintCommandTest, Flavours, FlavourNames);

constexpr int buffered = 0, unbuffered = 1, thermal = 2;

TYPED_TEST(PrintCommandTest, EscapesPerPrinterKind) {
  struct Case {
    int kind;
    std::u16string_view command;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {buffered, u"PRINT(Hello\\nWorld)", {bytes("Hello\nWorld")}},
      {buffered, u"PRINT(a\\tb\\rc\\Td\\Re\\Nf)", {bytes("a\tb\rc\td\re\nf")}},
      {thermal, u"PRINT(a\\tb)", {bytes("a\tb")}},
      {buffered, u"PRINT(\\x\\\\n)", {bytes("\\x\\\n")}},
      {buffered, u"PRINT( a, b )", {bytes(" a, b ")}},
      {buffered, u"PRINT()", {Bytes{}}},
      {buffered, u"PRINT(a(b)c)", {bytes("a(b")}},
      {unbuffered, u"PRINT(a\\tb)", {bytes("a\n"), bytes("b\n")}},
      {unbuffered, u"PRINT(a\\r\\nb)", {bytes("a\n"), bytes("\n"), bytes("b\n")}},
      {unbuffered, u"PRINT(\\nx)", {bytes("\n"), bytes("x\n")}},
      // Tab and carriage return characters, and a backslash that ends the text.
      {unbuffered,
       u"PRINT(a\tb\r\nc\\)",
       {bytes("a\n"), bytes("b\n"), bytes("\n"), bytes("c\\\n")}},
      {buffered, u"PRINT(a\tb\r\nc\\)", {bytes("a\tb\r\nc\\")}},
      {unbuffered, u"PRINT()", {}},
      {buffered, u"PRINT(打印机)", {Bytes{0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.begin(), c.command.end()));
    this->setKind(c.kind);
    EXPECT_EQ(this->run(c.command), 0.0);
    EXPECT_EQ(this->writes(), c.expected);
  }
}

TYPED_TEST(PrintCommandTest, UnbufferedLinesArePacedOneByOne) {
  this->setKind(unbuffered);
  EXPECT_EQ(this->run(u"PRINT(Hello\\nWorld)"), 0.0);
  EXPECT_EQ(this->writes(), (std::vector<Bytes>{bytes("Hello\n"), bytes("World\n")}));
  const auto sleeps = platform::sleepRecord();
  ASSERT_EQ(sleeps.size(), 2u);
  ASSERT_EQ(this->port->queries().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(sleeps[i].ms, 500u);
    EXPECT_EQ(this->port->queries()[i].atMs, sleeps[i].atMs + 500);
    EXPECT_EQ(this->port->writes()[i].atMs, sleeps[i].atMs + 500);
  }
}

TYPED_TEST(PrintCommandTest, UnbufferedCutsAt120Bytes) {
  struct Case {
    std::u16string text;
    std::vector<std::size_t> pieceSizes;
  };
  const std::u16string a120(120, u'a');
  const Case cases[] = {
      {std::u16string(250, u'x'), {121, 121, 11}},
      {a120 + u"\\n", {121}},
      {a120 + u"b\\n", {121, 2}},
      {a120, {121}},
      {a120 + u"\\n\\nz", {121, 1, 2}},
  };
  this->setKind(unbuffered);
  for (const Case& c : cases) {
    this->runtime.setText(u"T", c.text);
    EXPECT_EQ(this->run(u"PRINT(T)"), 0.0);
    const auto pieces = this->writes();
    std::vector<std::size_t> sizes;
    Bytes joined;
    for (const auto& p : pieces) {
      sizes.push_back(p.size());
      EXPECT_EQ(p.back(), '\n');
      joined.insert(joined.end(), p.begin(), p.end() - 1);
    }
    EXPECT_EQ(sizes, c.pieceSizes);
  }
}

TYPED_TEST(PrintCommandTest, CutMayFallInsideADoubleByteCharacter) {
  this->setKind(unbuffered);
  this->runtime.setText(u"T", std::u16string(119, u'a') + u"微");
  EXPECT_EQ(this->run(u"PRINT(T)"), 0.0);
  const auto pieces = this->writes();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 121u);
  EXPECT_EQ(pieces[0][119], 0xCE);
  EXPECT_EQ(pieces[1], (Bytes{0xA2, '\n'}));
}

TYPED_TEST(PrintCommandTest, DataObjectsAndNames) {
  this->runtime.setText(u"Alarm", u"泵\\n停");
  this->runtime.setReal(u"Temp", 21.5);
  this->runtime.setText(u" Pad ", u"padded");
  struct Case {
    std::u16string_view command;
    Bytes expected;
  };
  const Case cases[] = {
      {u"PRINT(Alarm)", {0xB1, 0xC3, '\n', 0xCD, 0xA3}},
      {u"PRINT(Temp)", bytes("Temp")},  // a numeric object prints its name
      {u"PRINT( Alarm )", bytes(" Alarm ")},
      {u"PRINT( Pad )", bytes("padded")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.begin(), c.command.end()));
    EXPECT_EQ(this->run(c.command), 0.0);
    EXPECT_EQ(this->writes(), std::vector<Bytes>{c.expected});
  }
}

// A long literal is asked for as a name, whole, and printed as it is.
TYPED_TEST(PrintCommandTest, LongLiteralReachesTheHostWhole) {
  std::u16string text;
  for (int i = 0; i < 20000; ++i) text += u"泵站 Pump-7 ";
  EXPECT_EQ(this->run(u"PRINT(" + text + u")"), 0.0);
  ASSERT_FALSE(this->runtime.invocations().empty());
  EXPECT_TRUE(this->runtime.invocations()[0].name == text);
  const std::string bytes = platform::utf16ToCp936(text);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{Bytes(bytes.begin(), bytes.end())});
}

TYPED_TEST(PrintCommandTest, BackslashAsTrailByteStartsNoEscape) {
  const std::u16string trailBackslash = platform::cp936ToUtf16("\x81\x5C");
  ASSERT_EQ(trailBackslash.size(), 1u);
  this->runtime.setText(u"T", trailBackslash + u"n");
  EXPECT_EQ(this->run(u"PRINT(T)"), 0.0);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{Bytes({0x81, 0x5C, 'n'})});
}

TYPED_TEST(PrintCommandTest, PrinterThatNeverSignalsReady) {
  this->setKind(unbuffered);
  this->setParam(2, u"3");
  this->port->setModemWords({0x30});
  EXPECT_EQ(this->run(u"PRINT(Hello)"), 1.0);
  std::vector<std::uint32_t> expected{500};
  expected.insert(expected.end(), 30, 100);
  EXPECT_EQ(this->sleeps(), expected);
  EXPECT_EQ(this->port->queries().size(), 31u);
  EXPECT_TRUE(this->writes().empty());
}

TYPED_TEST(PrintCommandTest, PrinterThatStopsBeingReadyAfterTheFirstLine) {
  this->setKind(unbuffered);
  this->setParam(2, u"0");
  this->port->setModemWords({0x10, 0x30});
  EXPECT_EQ(this->run(u"PRINT(one\\ntwo\\nthree)"), 1.0);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{bytes("one\n")});
}

TYPED_TEST(PrintCommandTest, FailedWriteStopsAndIsAFailure) {
  this->setKind(unbuffered);
  this->port->setFailWritesFrom(0);
  EXPECT_EQ(this->run(u"PRINT(one\\ntwo)"), 1.0);
  EXPECT_EQ(this->port->writes().size(), 1u);
  this->setKind(buffered);
  EXPECT_EQ(this->run(u"PRINT(one)"), 1.0);
  this->port->setFailWritesFrom(SIZE_MAX);
  this->device->attachPort(this->port->handle(), 0);
  EXPECT_EQ(this->run(u"PRINT(one)"), 1.0);
}

TYPED_TEST(PrintCommandTest, SecondRunTimeObjectReplacesTheFirst) {
  host::AutomationObject second;
  second.setText(u"Who", u"second");
  this->runtime.setText(u"Who", u"first");
  EXPECT_EQ(this->run(u"PRINT(Who)"), 0.0);
  platform::IDispatch* p = &second;
  this->svr().setRunIDispatch(&p);
  EXPECT_EQ(this->run(u"PRINT(Who)"), 0.0);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{bytes("second")});
  EXPECT_EQ(this->runtime.releaseCalls(), 0u);
  EXPECT_EQ(second.addRefCalls() + second.releaseCalls(), 0u);
}

}  // namespace
}  // namespace pq207test
