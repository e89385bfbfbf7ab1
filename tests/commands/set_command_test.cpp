#include "platform/code_page.h"
#include "support/command_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
using SetCommandTest = CommandTest<Ch>;
TYPED_TEST_SUITE(SetCommandTest, Flavours, FlavourNames);

TYPED_TEST(SetCommandTest, ControlTextsAndByteValues) {
  struct Case {
    std::u16string_view control;  // value of the text object Ctl
    std::u16string_view command;
    Bytes expected;
  };
  this->runtime.setInteger(u"Minus", -1);
  this->runtime.setText(u"Other", u"zz");
  const Case cases[] = {
      {u"ESC!", u"SET(Ctl)", {0x1B, 0x21}},
      {u"ESC !", u"SET(Ctl)", {0x1B, 0x21}},
      {u"ESCR", u"SET(Ctl)", {0x45, 0x53, 0x0D}},
      {u"ESC R", u"SET(Ctl)", {0x1B, 0x52}},
      {u"LFS", u"SET(Ctl)", {0x0A, 0x53}},
      {u"FFS", u"SET(Ctl)", {0x46, 0x1C}},
      {u"esc", u"SET(Ctl)", {0x65, 0x73, 0x63}},
      {u"SO", u"SET(Ctl)", {0x53, 0x4F}},
      {u"S0", u"SET(Ctl)", {0x0E}},
      {u"NUL", u"SET(Ctl)", {0x00}},
      {u"ESCkNUL", u"SET(Ctl)", {0x1B, 0x6B, 0x00}},
      {u"HTVTSOHSTXETXDC4SYN", u"SET(Ctl)", {0x09, 0x0B, 0x01, 0x02, 0x03, 0x14, 0x16}},
      {u"GS!", u"SET(Ctl,17)", {0x1D, 0x21, 0x11}},
      {u"GS!", u"SET(Ctl, 27.9)", {0x1D, 0x21, 0x1B}},
      {u"GS!", u"SET(Ctl,256,300)", {0x1D, 0x21, 0x00, 0x2C}},
      {u"GS!", u"SET(Ctl,Minus)", {0x1D, 0x21, 0xFF}},
      {u"Ak", u"SET(Ctl)", {0x41, 0x6B, 0x00}},
      {u"Ak", u"SET(Ctl,5)", {0x41, 0x6B, 0x05}},
      {u"ESC", u"SET(Ctl,Other)", {0x1B, 0x00}},  // a text object adds 00
      {u"ESC", u"SET(Ctl,)", {0x1B, 0x00}},       // so does the empty last argument
      {u"ESC", u"SET( Ctl ,-3,abc)", {0x1B, 0x00, 0x00}},
      {u"   ", u"SET(Ctl,1,2)", {0x01, 0x02}},
      {u"   ", u"SET(Ctl)", {}},
      {u"A,B", u"SET(Ctl)", {0x41, 0x2C, 0x42}},  // a comma in the value does not split
      {u"\tESC", u"SET(Ctl)", {0x09, 0x1B}},
      {u"打印ESC@", u"SET(Ctl)", {0xB4, 0xF2, 0xD3, 0xA1, 0x1B, 0x40}},
      {u"GS!", u"SET(Ctl,1e10)", {0x1D, 0x21, 0x01}},  // 1e10 reads as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.begin(), c.command.end()) + " with " +
                 std::to_string(c.control.size()) + " control units");
    this->runtime.setText(u"Ctl", std::u16string(c.control));
    EXPECT_EQ(this->run(c.command), 0.0);
    EXPECT_EQ(this->writes(), std::vector<Bytes>{c.expected});
    EXPECT_TRUE(this->sleeps().empty());
  }
}

TYPED_TEST(SetCommandTest, NamesNeverMatchAcrossATrailByte) {
  // A double-byte character whose trail byte is 'E', then "SC": no ESC in it.
  const std::u16string trailE = platform::cp936ToUtf16("\x81\x45");
  ASSERT_EQ(trailE.size(), 1u);
  this->runtime.setText(u"Ctl", trailE + u"SC");
  EXPECT_EQ(this->run(u"SET(Ctl)"), 0.0);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{Bytes({0x81, 0x45, 0x53, 0x43})});
}

TYPED_TEST(SetCommandTest, WithoutControlTextNothingIsSent) {
  this->runtime.setText(u"Empty", u"");
  this->runtime.setInteger(u"Number", 27);
  for (auto command :
       {u"SET(27)", u"SET(Empty,1)", u"SET(Number)", u"SET()", u"SET(,1)", u"SET( Ctl)x"}) {
    SCOPED_TRACE(std::string(command, command + std::char_traits<char16_t>::length(command)));
    EXPECT_EQ(this->run(command), 1.0);
    EXPECT_TRUE(this->writes().empty());
  }
}

TYPED_TEST(SetCommandTest, UnbufferedPrinterIsWaitedFor) {
  this->runtime.setText(u"Ctl", u"ESC@");
  this->setKind(1);
  this->setParam(2, u"3");
  EXPECT_EQ(this->run(u"SET(Ctl)"), 0.0);
  EXPECT_EQ(this->sleeps(), std::vector<std::uint32_t>{500});
  ASSERT_EQ(this->port->writes().size(), 1u);
  EXPECT_EQ(this->port->writes()[0].atMs, 500u);

  this->port->setModemWords({0x30});
  EXPECT_EQ(this->run(u"SET(Ctl)"), 1.0);
  EXPECT_TRUE(this->writes().empty());
  std::vector<std::uint32_t> expected{500};
  expected.insert(expected.end(), 30, 100);
  EXPECT_EQ(this->sleeps(), expected);
  EXPECT_EQ(this->port->queries().size(), 31u);

  for (int kind : {0, 2}) {
    this->setKind(kind);
    EXPECT_EQ(this->run(u"SET(Ctl)"), 0.0);
    EXPECT_EQ(this->writes().size(), 1u);
    EXPECT_TRUE(this->sleeps().empty());
  }
}

TYPED_TEST(SetCommandTest, FailedWriteIsAFailure) {
  this->runtime.setText(u"Ctl", u"ESC@");
  this->port->setFailWritesFrom(0);
  EXPECT_EQ(this->run(u"SET(Ctl)"), 1.0);
  this->port->setFailWritesFrom(SIZE_MAX);
  this->device->attachPort(this->port->handle(), 1);  // link not up
  EXPECT_EQ(this->run(u"SET(Ctl)"), 1.0);
  EXPECT_TRUE(this->port->writes().empty());
  for (platform::PortHandle none : {0, -1}) {
    this->device->attachPort(none);
    EXPECT_EQ(this->run(u"SET(Ctl)"), 1.0);
  }
}

// A host that records nothing still counts every call, and its listener sees each as it comes:
// an argument list of any length costs the host no memory.
TYPED_TEST(SetCommandTest, ArgumentsAreCountedAndStreamedUnrecorded) {
  this->runtime.setText(u"Ctl", u"ESC");
  this->runtime.setRecording(false);
  std::size_t typeQueries = 0;
  this->runtime.setInvocationListener([&](const host::AutomationObject::Invocation& call) {
    if (call.id == host::AutomationObject::getDataTypeId) ++typeQueries;
  });
  const std::u16string command = u"SET(Ctl" + std::u16string(1000, u',') + u")";
  EXPECT_EQ(this->run(command), 0.0);
  ASSERT_EQ(this->writes().size(), 1u);
  EXPECT_EQ(this->writes()[0].size(), 1001u);  // ESC and a zero byte an empty argument
  EXPECT_TRUE(this->runtime.lookups().empty());
  EXPECT_TRUE(this->runtime.invocations().empty());
  // Each argument asks its type; the control text's object is read too; each call is looked up.
  EXPECT_GT(typeQueries, 1000u);
  EXPECT_EQ(this->runtime.invocationCount(), typeQueries + 1);
  EXPECT_EQ(this->runtime.lookupCount(), this->runtime.invocationCount());
}

}  // namespace
}  // namespace pq207test
