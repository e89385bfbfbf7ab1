#include <cmath>

#include "runtime_fixture.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

using EvaluationTest = RuntimeTest;

TEST_F(EvaluationTest, NumberOfLiteralsAndObjects) {
  struct Case {
    std::u16string_view argument;
    float number;
    std::int32_t result;
  };
  const Case cases[] = {
      {u"12.5", 12.5f, 1},
      {u"-3", 0, 1},
      {u"+5", 0, 1},
      {u"abc", 0, 1},
      {u" 7", 0, 1},
      {u"7 ", 7, 1},
      {u"1e3", 1, 1},
      {u"12abc", 12, 1},
      {u"1.2.3", 1.2f, 1},
      {u".5", 0.5f, 1},
      {u".", 0, 1},
      {u"..5", 0, 1},
      {u"5.", 5, 1},
      {u"", 0, 1},
      {u"16777217", 16777216.0f, 1},
      {u"Count", 42, 1},
      {u"Big", 16777216.0f, 1},
      {u"Minus", -1, 1},
      {u"Temp", 12.5f, 1},
      {u"Alarm", 0, 0},
      {u" Count", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument.begin(), c.argument.end()));
    float number = 99;
    EXPECT_EQ(evalNumber(t(c.argument), number), c.result);
    EXPECT_EQ(number, c.number);
  }
}

TEST_F(EvaluationTest, HugeLiteralsRoundToInfinityOrZero) {
  float number = 0;
  evalNumber(t(u"1" + std::u16string(60, u'0')), number);
  EXPECT_TRUE(std::isinf(number));
  evalNumber(t(u"0." + std::u16string(60, u'0') + u"1"), number);
  EXPECT_EQ(number, 0.0f);
}

TEST_F(EvaluationTest, TextOfLiteralsAndObjects) {
  struct Case {
    std::u16string_view argument;
    std::u16string_view text;
    std::int32_t result;
  };
  const Case cases[] = {
      {u"Alarm", u"泵故障\\n", 1},
      {u"Empty", u"", 1},
      {u"Count", u"", 0},
      {u"Temp", u"", 0},
      {u" Alarm ", u" Alarm ", 1},  // blanks are part of the name
      {u"literal, text", u"literal, text", 1},
      {u"", u"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument.begin(), c.argument.end()));
    CString text = t(u"start");
    EXPECT_EQ(evalText(t(c.argument), text), c.result);
    EXPECT_EQ(text, t(c.text));
  }
}

TEST_F(EvaluationTest, NamesReachTheHostExactly) {
  CString text;
  evalText(t(u" 报警 名 "), text);
  ASSERT_FALSE(runtime.invocations().empty());
  EXPECT_EQ(runtime.invocations().back().name, u" 报警 名 ");
}

TEST(SplitFirst, CutsAtFirstSeparatorAndTrims) {
  struct Case {
    std::u16string_view source;
    std::int32_t result;
    std::u16string_view head;
    std::u16string_view tail;
  };
  const Case cases[] = {
      {u"a , b,c", 1, u"a", u"b,c"},
      {u",x", 1, u"", u"x"},
      {u"x,", 1, u"x", u""},
      {u"\t a \n,\v b \f\r", 1, u"a", u"b"},
      {u"none", 0, u"old head", u"old tail"},
  };
  for (const Case& c : cases) {
    CString head = textFromUtf16(u"old head"), tail = textFromUtf16(u"old tail");
    EXPECT_EQ(splitFirst(textFromUtf16(c.source), textFromUtf16(u","), head, tail), c.result);
    EXPECT_EQ(head, textFromUtf16(c.head));
    EXPECT_EQ(tail, textFromUtf16(c.tail));
  }
}

TEST(SplitFirst, TailMayBeTheSource) {
  CString rest = textFromUtf16(u"snap.bmp, 10 ,20,30");
  CString head;
  const CString comma = textFromUtf16(u",");
  ASSERT_EQ(splitFirst(rest, comma, head, rest), 1);
  EXPECT_EQ(head, textFromUtf16(u"snap.bmp"));
  EXPECT_EQ(rest, textFromUtf16(u"10 ,20,30"));
  ASSERT_EQ(splitFirst(rest, comma, head, rest), 1);
  EXPECT_EQ(head, textFromUtf16(u"10"));
  EXPECT_EQ(rest, textFromUtf16(u"20,30"));
}

}  // namespace
}  // namespace pq207
