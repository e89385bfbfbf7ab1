// Hostile command texts and data-object values get a defined result: never a crash, a hang or
// an access outside a buffer (this suite also runs under the sanitizers).

#include "support/command_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
using HostileInputTest = CommandTest<Ch>;
TYPED_TEST_SUITE(HostileInputTest, Flavours, FlavourNames);

// Units above 0x7F in the build's own text type: raw bytes 0x80-0xFF for a narrow driver,
// a lone lead byte at the end; for a UTF-16 driver the same values as characters and a lone
// surrogate at the end.
template <class Ch>
platform::CStringT<Ch> highUnits() {
  std::basic_string<Ch> s;
  for (int u = 0x80; u <= 0xFF; ++u) s.push_back(static_cast<Ch>(u));
  s.push_back(sizeof(Ch) == 1 ? static_cast<Ch>(0x81) : static_cast<Ch>(0xD800));
  return platform::CStringT<Ch>(s);
}

template <class Ch>
std::vector<platform::CStringT<Ch>> hostileArguments() {
  using Str = platform::CStringT<Ch>;
  auto t = [](std::u16string_view s) { return host::toDriverText<Ch>(s); };
  const std::u16string longText(1 << 18, u'x');
  return {Str(),
          t(u",,,,"),
          t(u" \t \r\n "),
          t(longText),
          t(longText + u"," + longText),
          t(u"(((("),
          t(u"a(b(c"),
          highUnits<Ch>(),
          t(u"\\"),
          t(u"\\\\n\\"),
          t(u"ESC,,,999999999999"),
          t(std::u16string(5000, u',')),
          t(u"-1e999,1" + std::u16string(400, u'9'))};
}

TYPED_TEST(HostileInputTest, EveryCommandGetsADefinedResult) {
  using Text = platform::CStringT<TypeParam>;
  for (const int kind : {0, 1}) {
    this->setKind(kind);
    this->setParam(2, u"0");
    for (const Text& argument : hostileArguments<TypeParam>()) {
      for (std::u16string_view name : {u"SET", u"PRINT", u"SAVESCREEN", u"NOSUCH"}) {
        Text command = host::toDriverText<TypeParam>(name) + host::toDriverText<TypeParam>(u"(");
        command += argument.view();
        command += host::toDriverText<TypeParam>(u")").view();
        this->port->clearRecord();
        const double channel = this->device->command(command);
        EXPECT_TRUE(channel == 0.0 || channel == 1.0);
        if (kind == 1 && name == u"PRINT") {
          for (const auto& w : this->port->writes()) {
            EXPECT_LE(w.size, 121u);
            EXPECT_EQ(w.bytes.back(), '\n');
          }
        }
        if (name == u"NOSUCH") {
          EXPECT_EQ(channel, 1.0);
        }
      }
    }
  }
}

TYPED_TEST(HostileInputTest, HostileDataObjectValues) {
  std::u16string value(300000, u'微');
  value += u"\\";
  this->runtime.setText(u"Big", value);
  this->setKind(1);
  this->setParam(2, u"0");
  EXPECT_EQ(this->run(u"PRINT(Big)"), 0.0);
  std::size_t total = 0;
  for (const auto& w : this->port->writes()) {
    EXPECT_LE(w.size, 121u);
    total += w.size;
  }
  EXPECT_GE(total, 600001u);
  EXPECT_EQ(this->run(u"SET(Big)"), 0.0);
  ASSERT_EQ(this->port->writes().size(), 1u);
  EXPECT_EQ(this->port->writes()[0].size, 600001u);
}

}  // namespace
}  // namespace pq207test
