// The table the other builds convert code page 936 by, held to this system's converter: every
// byte, every lead byte with every byte after it, and every UTF-16 unit, one by one.

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/code_page_936_table.h"

namespace pq207test {
namespace {

TEST(CodePage936Table, ReadsEveryByteAndPairAsTheSystem) {
  int differences = 0;
  const auto compare = [&differences](const std::string& bytes) {
    const std::u16string system = platform::cp936ToUtf16(bytes);
    if (platform::cp936::toUtf16(bytes) == system) return;
    if (++differences <= 10) ADD_FAILURE() << "bytes " << testing::PrintToString(bytes);
  };
  for (unsigned byte = 0; byte < 256; ++byte) compare(std::string(1, char(byte)));
  for (unsigned lead = 0; lead < 256; ++lead) {
    for (unsigned trail = 0; trail < 256; ++trail) compare(std::string{char(lead), char(trail)});
  }
  EXPECT_EQ(differences, 0);
}

TEST(CodePage936Table, WritesEveryUnitAsTheSystem) {
  int differences = 0;
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    const std::u16string text{u'A', char16_t(unit), u'B'};
    if (platform::cp936::fromUtf16(text) == platform::utf16ToCp936(text)) continue;
    if (++differences <= 10) ADD_FAILURE() << "unit " << std::hex << unit;
  }
  EXPECT_EQ(differences, 0);
}

// Surrogates are the converters' own: a pair is one character, a lone one another.
TEST(CodePage936Table, WritesSurrogatesAsTheSystem) {
  for (const std::u16string& text :
       {std::u16string{0xD83D, 0xDE00}, std::u16string{u'A', 0xD800},
        std::u16string{0xDC00, 0xD800}, std::u16string{0xD800, 0xD800, 0xDC00, u'x'}}) {
    EXPECT_EQ(platform::cp936::fromUtf16(text), platform::utf16ToCp936(text))
        << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace pq207test
