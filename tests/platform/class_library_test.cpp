// The class-library stand-ins in both character types: the operations host and driver use on
// each other's strings and arrays.

#include "platform/class_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "unit_text.h"

namespace pq207test {
namespace {

using platform::CStringArrayT;
using platform::CStringT;
using platform::CTypedArray;

// Base of the typed tests, which run once for each type in CharTypes. Both helpers build the text
// from an ASCII literal, so one table of cases serves every character type: s gives the string
// class under test, t the plain string to compare with. The tests reach them through this->
// because the base class depends on the type parameter.
template <class Ch>
class CStringTest : public testing::Test {
 protected:
  using Str = CStringT<Ch>;
  static Str s(std::string_view ascii) { return Str(unitText<Ch>(ascii)); }
  static std::basic_string<Ch> t(std::string_view ascii) { return unitText<Ch>(ascii); }
};
TYPED_TEST_SUITE(CStringTest, CharTypes, CharTypeNames);

TYPED_TEST(CStringTest, AssignmentCopiesAndKeepsEveryUnit) {
  using Ch = TypeParam;
  using Text = CStringT<Ch>;
  Text original = this->s("abc");
  Text copy;
  copy = original;
  // Appending to the original after the assignment shows that the copy does not change with it.
  original += Ch('d');
  EXPECT_EQ(copy.str(), this->t("abc"));
  EXPECT_EQ(original.GetLength(), 4);

  const Ch* none = nullptr;
  const Text fromNull(none);
  EXPECT_TRUE(fromNull.IsEmpty());
  // A string made from a null pointer must still hand out a readable, zero-terminated buffer.
  EXPECT_EQ(fromNull.GetString()[0], Ch(0));

  const Ch raw[] = {Ch('a'), Ch(0), Ch('b')};
  // The count sets the length, so the zero in the middle is kept and 'b' is still at index 2. A
  // negative count gives an empty string.
  const Text withZero(raw, 3);
  EXPECT_EQ(withZero.GetLength(), 3);
  EXPECT_EQ(withZero[2], Ch('b'));
  EXPECT_TRUE(Text(raw, -1).IsEmpty());
}

TYPED_TEST(CStringTest, FormatReplacesTheContent) {
  CStringT<TypeParam> text = this->s("old content");
  // The format and the %s argument are narrow literals for both character types. %5.2f turns
  // 3.14159 into "3.14" and pads it to five characters, hence the space in the result.
  text.Format("%d|%s|%5.2f|%X", -12, "ab", 3.14159, 0x7D4B14B6u);
  EXPECT_EQ(text.str(), this->t("-12|ab| 3.14|7D4B14B6"));
  // A result of 300 characters would show up a short fixed buffer: 299 spaces, then the 7.
  text.Format("%300d", 7);
  EXPECT_EQ(text.GetLength(), 300);
  EXPECT_EQ(text.str(), this->t(std::string(299, ' ') + "7"));
  text.Format("%s", "");
  EXPECT_TRUE(text.IsEmpty());
}

TYPED_TEST(CStringTest, TrimStripsRuntimeWhiteSpace) {
  struct Case {
    std::string_view text, both, left, right;
  };
  // The outer runs hold the six white-space characters of the C runtime, in mirrored order. The
  // space between a and b must survive each trim.
  const Case cases[] = {
      {" \t\r\n\v\fa b\f\v\n\r\t ", "a b", "a b\f\v\n\r\t ", " \t\r\n\v\fa b"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // Each call gets a fresh string, so no trim works on the result of another.
    EXPECT_EQ(this->s(c.text).Trim().str(), this->t(c.both));
    EXPECT_EQ(this->s(c.text).TrimLeft().str(), this->t(c.left));
    EXPECT_EQ(this->s(c.text).TrimRight().str(), this->t(c.right));
  }
}

TYPED_TEST(CStringTest, MakeUpperFoldsAsciiLettersOnly) {
  // The punctuation sits right beside the letter ranges: '`' and '{' around a to z, '@' and '['
  // around A to Z. A range check off by one would turn '`' into '@' or '{' into '['.
  EXPECT_EQ(this->s("azAZ09_{}`@[").MakeUpper().str(), this->t("AZAZ09_{}`@["));
  // Not a letter in the "C" locale, in either text type.
  const std::basic_string<TypeParam> eAcute(1, TypeParam(0xE9));
  EXPECT_EQ(CStringT<TypeParam>(eAcute).MakeUpper().str(), eAcute);
}

TYPED_TEST(CStringTest, FindGivesTheFirstPositionAtOrAfterStart) {
  struct Case {
    std::string_view text, needle;
    int start, position;
  };
  // Starting at 2 skips the match at 1 and finds the one at 4. A negative start counts as 0, and a
  // start at or past the end finds nothing. An empty needle is found where the search starts.
  const Case cases[] = {
      {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "bc", -5, 1},
      {"abcabc", "x", 0, -1}, {"abc", "c", 3, -1},    {"abc", "c", 9, -1},
      {"abc", "", 1, 1},      {"abc", "abcd", 0, -1}, {"", "a", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.needle));
    EXPECT_EQ(this->s(c.text).Find(this->t(c.needle), c.start), c.position);
  }
  // Searches for a single character, with the start left out.
  EXPECT_EQ(this->s("a(b)").Find(TypeParam(')')), 3);
}

TYPED_TEST(CStringTest, LeftMidRightClampToTheText) {
  // Names the call to make. Only Mid and MidToEnd use first, and MidToEnd ignores count.
  enum class Part { Left, Mid, MidToEnd, Right };
  struct Case {
    Part part;
    int first, count;
    std::string_view expected;
  };
  // Counts past the end are cut to what is there, and negative counts give nothing. For Mid(-1, 2)
  // the start moves to 0 while the count stays 2, so the result is "ab" and not "a".
  const Case cases[] = {
      {Part::Left, 0, 3, "abc"},      {Part::Left, 0, 0, ""},     {Part::Left, 0, 99, "abcdef"},
      {Part::Left, 0, -1, ""},        {Part::Mid, 2, 2, "cd"},    {Part::Mid, 4, 10, "ef"},
      {Part::Mid, -1, 2, "ab"},       {Part::Mid, 6, 1, ""},      {Part::Mid, 2, 0, ""},
      {Part::MidToEnd, 2, 0, "cdef"}, {Part::MidToEnd, 6, 0, ""}, {Part::Right, 0, 2, "ef"},
      {Part::Right, 0, 0, ""},        {Part::Right, 0, -3, ""},   {Part::Right, 0, 10, "abcdef"},
  };
  const CStringT<TypeParam> text = this->s("abcdef");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.part) << " " << c.first << " " << c.count);
    CStringT<TypeParam> part;
    switch (c.part) {
      case Part::Left:
        part = text.Left(c.count);
        break;
      case Part::Mid:
        part = text.Mid(c.first, c.count);
        break;
      case Part::MidToEnd:
        part = text.Mid(c.first);
        break;
      case Part::Right:
        part = text.Right(c.count);
        break;
    }
    EXPECT_EQ(part.str(), this->t(c.expected));
  }
}

TYPED_TEST(CStringTest, ReplaceAndRemoveCountWhatTheyChanged) {
  struct ReplaceCase {
    std::string_view text, from, to;
    int count;
    std::string_view result;
  };
  // Matches are taken from left to right without overlap, and inserted text is not searched again:
  // in "aaa" the first "aa" becomes "b" and the last 'a' stays, giving "ba". The count is of
  // matches, so replacing "ab" by itself counts 1. An empty pattern matches nothing.
  const ReplaceCase replaces[] = {
      {"a.b.c", ".", "--", 2, "a--b--c"}, {"aaa", "aa", "b", 1, "ba"}, {"abab", "ab", "", 2, ""},
      {"abc", "x", "y", 0, "abc"},        {"abc", "", "y", 0, "abc"},  {"ab", "ab", "ab", 1, "ab"},
  };
  for (const ReplaceCase& c : replaces) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::string(c.from));
    CStringT<TypeParam> text = this->s(c.text);
    EXPECT_EQ(text.Replace(this->t(c.from), this->t(c.to)), c.count);
    EXPECT_EQ(text.str(), this->t(c.result));
  }
  CStringT<TypeParam> spaced = this->s(" a b  c ");
  // One leading space, one after a, two after b and one trailing make 5.
  EXPECT_EQ(spaced.Remove(TypeParam(' ')), 5);
  EXPECT_EQ(spaced.str(), this->t("abc"));
  EXPECT_EQ(spaced.Remove(TypeParam('x')), 0);
  EXPECT_EQ(spaced.str(), this->t("abc"));
}

TYPED_TEST(CStringTest, CompareNoCaseFoldsToLowerCase) {
  struct Case {
    std::string_view a, b;
    int sign;
  };
  const Case cases[] = {
      {"ABC", "abc", 0},
      {"PrinterKind", "PRINTERKIND", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"", "", 0},
      // Letters are compared lower-cased: '_' (0x5F) sorts before 'a' though after 'A'.
      {"_", "A", -1},
      {"[", "a", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    const int result = this->s(c.a).CompareNoCase(this->t(c.b));
    // Reduces the result to -1, 0 or 1, since only its sign is checked.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

TYPED_TEST(CStringTest, StringArrayGrowsWithEmptyElements) {
  CStringArrayT<TypeParam> names;
  names.SetSize(2);
  names[0] = this->s("first");
  names[1] = this->s("second");
  // Cutting to one element and growing again must give new empty strings where "second" had been.
  names.SetSize(1);
  names.SetSize(3);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[0].str(), this->t("first"));
  EXPECT_TRUE(names[1].IsEmpty());  // not the element that was cut off
  EXPECT_TRUE(names[2].IsEmpty());

  // An index equal to the size appends one element, while one below the size replaces in place.
  names.SetAtGrow(names.GetSize(), this->s("appended"));
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names.GetAt(3).str(), this->t("appended"));
  names.SetAtGrow(1, this->s("replaced"));
  EXPECT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names.GetAt(1).str(), this->t("replaced"));
  // Index 6 in an array of four grows it to seven and leaves elements 4 and 5 empty.
  names.SetAtGrow(6, this->s("far"));
  ASSERT_EQ(names.GetSize(), 7);
  EXPECT_TRUE(names[5].IsEmpty());
  EXPECT_EQ(names[6].str(), this->t("far"));

  // A negative size empties the array.
  names.SetSize(-1);
  EXPECT_EQ(names.GetSize(), 0);
}

TEST(TypedArray, NewElementsAreZeroAndGetDataIsTheStorage) {
  CTypedArray<std::uint8_t> bytes;
  bytes.SetSize(4);
  // Marks the storage, so that shrinking to 1 and growing to 16 would expose old 0xEE bytes in
  // elements 1 to 3 if they were not cleared. Element 0 must keep its mark.
  for (int i = 0; i < 4; ++i) bytes[i] = 0xEE;
  bytes.SetSize(1);
  bytes.SetSize(16);
  ASSERT_EQ(bytes.GetSize(), 16);
  EXPECT_EQ(bytes[0], 0xEE);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(bytes[i], 0) << i;

  // Taken after the last SetSize, because growing may move the storage.
  std::uint8_t* data = bytes.GetData();
  data[15] = 0x42;
  EXPECT_EQ(bytes.GetAt(15), 0x42);
  const auto& constBytes = bytes;
  EXPECT_EQ(constBytes.GetData(), data);

  CTypedArray<double> values;
  values.SetSize(1);
  values.SetAt(0, 1.0);
  values.SetSize(3);
  // Reading through the pointer range also shows that the elements lie next to each other.
  EXPECT_EQ(std::vector<double>(values.GetData(), values.GetData() + values.GetSize()),
            (std::vector<double>{1.0, 0.0, 0.0}));

  CTypedArray<std::int32_t> kinds;
  EXPECT_EQ(kinds.GetSize(), 0);
  kinds.SetSize(-2);
  EXPECT_EQ(kinds.GetSize(), 0);
}

}  // namespace
}  // namespace pq207test
