// Narrow texts are code page 936: a lead byte 0x81-0xFE and the byte after it are one character,
// so a trail byte that looks like '\\', 'a' or ' ' is never found, replaced, removed, folded or
// trimmed. UTF-16 texts compare like _wcsicmp in the "C" locale.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/class_library.h"

namespace pq207test {
namespace {

using Narrow = platform::CStringT<char>;
using Wide = platform::CStringT<char16_t>;

int signOf(int v) { return (v > 0) - (v < 0); }

TEST(Cp936Text, FindMatchesWholeCharactersOnly) {
  struct Case {
    std::string_view text, needle;
    int start, position;
  };
  const Case cases[] = {
      {"\x81\x5C", "\\", 0, -1},  // trail byte is a backslash
      {"\x81\x5C\\", "\\", 0, 2},
      {"\x81\x5C\\", "\\", 1, 2},  // a start inside a pair moves past it
      {"\x81\x61", "a", 0, -1},
      {"\x81\x61\x62", "a", 0, -1},  // 0x81 'a' is one character, then 'b'
      {"\x81\x61\x62", "b", 0, 2},
      {"\x81\x61\x62", "ab", 0, -1},
      {"\x81\x61\x62", "\x81\x61", 0, 0},
      {"\x81\x81\x5C", "\\", 0, 2},  // the second 0x81 is a trail byte
      {"\x81\x81\x5C", "\x81\x5C", 0, -1},
      {"\x81\x81\x81\x5C", "\x81\x5C", 0, 2},
      {"a\x81\x5C", "\x81", 0, -1},  // a lone lead byte never takes half a pair
      {"a\x81", "\x81", 0, 1},       // a lead byte at the end is a character of its own
      {"\x80\x5C", "\\", 0, 1},      // 0x80 and 0xFF are single bytes
      {"\xFF\x5C", "\\", 0, 1},
      {"\xFE\x5C\\", "\\", 0, 2},
      // A start in a run of lead bytes: every second one begins a pair.
      {"\x81\x81\x81\x81\\", "\\", 1, 4},
      {"\x81\x81\x81\x81\\", "\\", 3, 4},
      {"\x81\x81\x81\\", "\\", 2, -1},
      {"ab\x81\x81\x81\x5C\\", "\\", 5, 6},
      {"\x81\x81\x81\x5C", "\\", 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " / " +
                 testing::PrintToString(std::string(c.needle)));
    EXPECT_EQ(Narrow(c.text).Find(c.needle, c.start), c.position);
  }
}

TEST(Cp936Text, ReplaceAndRemoveLeaveTrailBytes) {
  struct ReplaceCase {
    std::string_view text, from, to;
    int count;
    std::string_view result;
  };
  const ReplaceCase replaces[] = {
      {"\x81\x5C\\", "\\", "/", 1, "\x81\x5C/"},   {"\x81\x61\x61", "a", "b", 1, "\x81\x61\x62"},
      {"\x81\x81\x5C", "\\", "/", 1, "\x81\x81/"}, {"a\x81\x5C", "\x81\x5C", "X", 1, "aX"},
      {"\x81\x5C", "\x81", "", 0, "\x81\x5C"},
  };
  for (const ReplaceCase& c : replaces) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    Narrow text(c.text);
    EXPECT_EQ(text.Replace(c.from, c.to), c.count);
    EXPECT_EQ(text.view(), c.result);
  }

  struct RemoveCase {
    std::string_view text;
    char c;
    int count;
    std::string_view result;
  };
  const RemoveCase removes[] = {
      {"\x81\x5C\\", '\\', 1, "\x81\x5C"},
      {"\x81\x61\x61", 'a', 1, "\x81\x61"},
      {"\x81 \x20", ' ', 1, "\x81 "},
  };
  for (const RemoveCase& c : removes) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    Narrow text(c.text);
    EXPECT_EQ(text.Remove(c.c), c.count);
    EXPECT_EQ(text.view(), c.result);
  }
}

TEST(Cp936Text, MakeUpperAndTrimLeaveTrailBytes) {
  struct Case {
    std::string_view text, result;
  };
  const Case uppers[] = {
      {"\x81\x61", "\x81\x61"},   {"\x81\x61\x62", "\x81\x61\x42"}, {"a\x81", "A\x81"},
      {"\xFE\x7Az", "\xFE\x7AZ"}, {"\x80\x61", "\x80\x41"},         {"\xFF\x61", "\xFF\x41"},
  };
  for (const Case& c : uppers) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Narrow(c.text).MakeUpper().view(), c.result);
  }
  const Case trims[] = {
      {"\x81 ", "\x81 "},
      {" \x81  ", "\x81 "},
      {"\x81\x5C \t", "\x81\x5C"},
      {"\x81\x20\x81\x20", "\x81\x20\x81\x20"},
  };
  for (const Case& c : trims) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Narrow(c.text).Trim().view(), c.result);
  }
}

// As _mbsicmp: single bytes lower-cased, a double-byte character compared whole and never
// folded, the text ending at a zero or at a lead byte with nothing after it.
TEST(Cp936Text, CompareNoCaseTakesDoubleByteCharactersWhole) {
  struct Case {
    std::string_view a, b;
    int sign;
  };
  const Case cases[] = {
      {"ABC", "abc", 0},
      {"\x81\x61", "\x81\x41", 1},  // differ only in a trail letter's case
      {"\x81\x61X", "\x81\x61x", 0},
      {"\xB0\xA1\x61", "\xB0\xA1\x41", 0},
      {"\x81\x41", "a", 1},
      {"\x81\x41", "\x82\x41", -1},
      {"\x80\x41", "\x80\x61", 0},
      {"a\x81", "a", 0},
      {"a\x81", "a\x82", 0},
      {"a\x81", "ab", -1},
      {std::string_view("a\0b", 3), "a", 0},
      {std::string_view("\x81\0b", 3), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.a)) + " / " +
                 testing::PrintToString(std::string(c.b)));
    EXPECT_EQ(signOf(Narrow(c.a).CompareNoCase(c.b)), c.sign);
    EXPECT_EQ(signOf(Narrow(c.b).CompareNoCase(c.a)), -c.sign);
  }
}

TEST(Utf16Text, CompareNoCaseFoldsAsciiLettersOnly) {
  struct Case {
    std::u16string_view a, b;
    int sign;
  };
  const Case cases[] = {
      {u"ABC", u"abc", 0},
      {u"\u4E2Dx", u"\u4E2DX", 0},
      {u"\u00C9", u"\u00E9", -1},   // not a letter in the "C" locale
      {u"\uFF21", u"\uFF41", -1},   // full-width letters are not folded either
      {u"\u0081a", u"\u0081A", 0},  // no lead units in UTF-16
      {u"_", u"A", -1},
      {u"\u4E2D", u"a", 1},
      {std::u16string_view(u"a\0b", 3), u"a", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.a)));
    EXPECT_EQ(signOf(Wide(c.a).CompareNoCase(c.b)), c.sign);
    EXPECT_EQ(signOf(Wide(c.b).CompareNoCase(c.a)), -c.sign);
  }
}

}  // namespace
}  // namespace pq207test
