#include <cmath>
#include <optional>

#include "runtime_fixture.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

using EvaluationTest = RuntimeTest;

TEST_F(EvaluationTest, NumberOfLiteralsAndObjects) {
  struct Case {
    std::u16string_view argument;
    float number;
    bool isNumber;
  };
  const Case cases[] = {
      {u"12.5", 12.5f, true},
      {u"-3", 0, true},
      {u"+5", 0, true},
      {u"abc", 0, true},
      {u" 7", 0, true},
      {u"7 ", 7, true},
      {u"1e3", 1, true},
      {u"12abc", 12, true},
      {u"1.2.3", 1.2f, true},
      {u".5", 0.5f, true},
      {u".", 0, true},
      {u"..5", 0, true},
      {u"5.", 5, true},
      {u"", 0, true},
      {u"16777217", 16777216.0f, true},
      {u"Count", 42, true},
      {u"Big", 16777216.0f, true},
      {u"Minus", -1, true},
      {u"Temp", 12.5f, true},
      {u"Alarm", 0, false},
      {u" Count", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument.begin(), c.argument.end()));
    const std::optional<float> number = evalNumber(t(c.argument));
    EXPECT_EQ(number.has_value(), c.isNumber);
    EXPECT_EQ(number.value_or(0.0f), c.number);
  }
}

TEST_F(EvaluationTest, HugeLiteralsRoundToInfinityOrZero) {
  EXPECT_TRUE(std::isinf(evalNumber(t(u"1" + std::u16string(60, u'0'))).value()));
  EXPECT_EQ(evalNumber(t(u"0." + std::u16string(60, u'0') + u"1")), 0.0f);
}

TEST_F(EvaluationTest, TextOfLiteralsAndObjects) {
  struct Case {
    std::u16string_view argument;
    std::u16string_view text;
    bool isText;
  };
  const Case cases[] = {
      {u"Alarm", u"泵故障\\n", true},
      {u"Empty", u"", true},
      {u"Count", u"", false},
      {u"Temp", u"", false},
      {u" Alarm ", u" Alarm ", true},  // blanks are part of the name
      {u"literal, text", u"literal, text", true},
      {u"", u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument.begin(), c.argument.end()));
    const std::optional<CString> text = evalText(t(c.argument));
    EXPECT_EQ(text.has_value(), c.isText);
    EXPECT_EQ(text.value_or(CString{}), t(c.text));
  }
}

TEST_F(EvaluationTest, NamesReachTheHostExactly) {
  evalText(t(u" 报警 名 "));
  ASSERT_FALSE(runtime.invocations().empty());
  EXPECT_EQ(runtime.invocations().back().name, u" 报警 名 ");
}

TEST(SplitFirst, CutsAtFirstSeparatorAndTrims) {
  struct Case {
    std::u16string_view source;
    bool found;
    std::u16string_view head;
    std::u16string_view tail;
  };
  const Case cases[] = {
      {u"a , b,c", true, u"a", u"b,c"},
      {u",x", true, u"", u"x"},
      {u"x,", true, u"x", u""},
      {u"\t a \n,\v b \f\r", true, u"a", u"b"},
      {u"none", false, u"old head", u"old tail"},
  };
  for (const Case& c : cases) {
    CString head = textFromUtf16(u"old head"), tail = textFromUtf16(u"old tail");
    EXPECT_EQ(splitFirst(textFromUtf16(c.source), textFromUtf16(u","), head, tail), c.found);
    EXPECT_EQ(head, textFromUtf16(c.head));
    EXPECT_EQ(tail, textFromUtf16(c.tail));
  }
}

TEST(SplitFirst, TailMayBeTheSource) {
  CString rest = textFromUtf16(u"snap.bmp, 10 ,20,30");
  CString head;
  const CString comma = textFromUtf16(u",");
  ASSERT_TRUE(splitFirst(rest, comma, head, rest));
  EXPECT_EQ(head, textFromUtf16(u"snap.bmp"));
  EXPECT_EQ(rest, textFromUtf16(u"10 ,20,30"));
  ASSERT_TRUE(splitFirst(rest, comma, head, rest));
  EXPECT_EQ(head, textFromUtf16(u"10"));
  EXPECT_EQ(rest, textFromUtf16(u"20,30"));
}

}  // namespace
}  // namespace pq207
