#include <gtest/gtest.h>

#include "commands/dispatch.h"
#include "device/text_convert.h"

namespace pq207 {
namespace {

TEST(SplitCommand, NameTrimmedAndUpperCasedArgumentsAsWritten) {
  struct Case {
    std::u16string_view text;
    std::u16string_view name;
    std::u16string_view arguments;
  };
  const Case cases[] = {
      {u"set (A,1)", u"SET", u"A,1"},
      {u"\tPrint\t ( a , b )", u"PRINT", u" a , b "},
      {u"PRINT(a(b)c)", u"PRINT", u"a(b"},
      {u"SET()", u"SET", u""},
      {u"(A)", u"", u"A"},
      {u"SET)(", u"SET)", u""},  // ")" first: the name keeps it
      {u"打印(内容)", u"打印", u"内容"},
      {u"x(y)z)w", u"X", u"y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const auto parts = splitCommand(textFromUtf16(c.text));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->name, textFromUtf16(c.name));
    EXPECT_EQ(parts->arguments, textFromUtf16(c.arguments));
  }
}

TEST(SplitCommand, MissingParenthesisIsNoCommand) {
  for (auto text : {u"SET", u"SET(", u"SET)", u"", u"PRINT hello"}) {
    EXPECT_FALSE(splitCommand(textFromUtf16(text)).has_value());
  }
}

// 0x81 0x28 is one double-byte character whose trail byte is "(".
template <class Ch>
void expectTrailByteParenthesisIgnored() {
  if constexpr (sizeof(Ch) == 1) {
    const auto parts = splitCommand(CString(std::string("\x81(") + "X(1)"));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->name.view(), std::string_view("\x81(X"));
    EXPECT_EQ(parts->arguments.view(), std::string_view("1"));
  } else {
    GTEST_SKIP() << "UTF-16 texts have no trail bytes";
  }
}

TEST(SplitCommand, ParenthesisAsTrailByteDoesNotSplit) {
  expectTrailByteParenthesisIgnored<TChar>();
}

}  // namespace
}  // namespace pq207
