// BSTR and VARIANT services: what host and driver allocate, free and convert for each other.
// Every test ends with the BSTR count where it began.

#include "platform/automation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace pq207test {
namespace {

using namespace platform;

// Notes the live BSTR count before a test body and compares it afterwards, once the body's locals
// are destroyed. A test must therefore free each BSTR it allocates, directly or through a variant.
// Comparing with the starting count rather than zero keeps one test's leak from failing the next.
class AutomationTest : public testing::Test {
 protected:
  void SetUp() override { liveAtStart_ = liveBstrCount(); }
  void TearDown() override { EXPECT_EQ(liveBstrCount(), liveAtStart_) << "a BSTR was left behind"; }
  long liveAtStart_ = 0;
};

// Reads the four bytes just before the first character, where a BSTR keeps its length in bytes.
// The pointer must not be null.
std::uint32_t lengthPrefix(BSTR text) {
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof bytes, sizeof bytes);
  return bytes;
}

TEST_F(AutomationTest, BstrCarriesItsByteCountAndATerminatingZero) {
  struct Case {
    const char16_t* text;
    std::uint32_t length;
  };
  // The explicit length, not the first zero, decides how much is copied: "a\0b" must keep its 3
  // characters. Length 0 must still give a real, non-null allocation.
  const Case cases[] = {{u"abc", 3}, {u"a\0b", 3}, {u"", 0}, {u"微型打印机", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    BSTR b = SysAllocStringLen(oleChars(c.text), c.length);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(liveBstrCount(), liveAtStart_ + 1);
    EXPECT_EQ(SysStringLen(b), c.length);
    // SysStringLen counts characters and the prefix counts bytes, so the five-character text has a
    // prefix of 10. The terminating zero is in neither.
    EXPECT_EQ(lengthPrefix(b), c.length * 2);
    EXPECT_EQ(bstrView(b), std::u16string_view(c.text, c.length));
    EXPECT_EQ(b[c.length], u'\0');
    SysFreeString(b);
  }
}

TEST_F(AutomationTest, BstrAllocationForms) {
  BSTR whole = SysAllocString(oleChars(u"abc\0def"));  // up to the first zero
  // Cutting at 2 must write a zero at index 2, where the source has 'c'.
  BSTR part = SysAllocStringLen(oleChars(u"abcdef"), 2);
  // With no source the length alone sets the size, and the three characters are expected to be
  // zeros.
  BSTR zeroed = SysAllocStringLen(nullptr, 3);
  BSTR empty = SysAllocString(oleChars(u""));
  EXPECT_EQ(liveBstrCount(), liveAtStart_ + 4);
  EXPECT_EQ(bstrView(whole), u"abc");
  EXPECT_EQ(bstrView(part), u"ab");
  EXPECT_EQ(part[2], u'\0');
  EXPECT_EQ(bstrView(zeroed), std::u16string_view(u"\0\0\0", 3));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  for (BSTR b : {whole, part, zeroed, empty}) SysFreeString(b);

  // A null BSTR is the empty text and frees as nothing.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_TRUE(bstrView(nullptr).empty());
  SysFreeString(nullptr);
}

// Counts what is done to it; it outlives every variant that points at it.
class CountingUnknown final : public IUnknown {
 public:
  // A failed query must also null the caller's pointer, by COM's rules.
  HRESULT PQ207_STDCALL QueryInterface(const IID&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG PQ207_STDCALL AddRef() override { return static_cast<ULONG>(++addRefs); }
  // Only counts: the object is a local of the test, so reaching zero must not delete it.
  ULONG PQ207_STDCALL Release() override {
    ++releases;
    return 0;
  }
  int addRefs = 0;
  int releases = 0;
};

TEST_F(AutomationTest, VariantClearFreesWhatTheVariantOwns) {
  VARIANT v;
  // Garbage in the variant shows that VT_EMPTY comes from VariantInit and not from memory that
  // happened to be zero.
  std::memset(&v, 0xAB, sizeof v);
  VariantInit(&v);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(VariantClear(&v), S_OK);

  // Setting the members by hand hands the BSTR to the variant, so the test does not free it
  // itself.
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(oleChars(u"owned"));
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);  // the fixture checks that the BSTR is gone

  CountingUnknown object;
  v.vt = VT_UNKNOWN;
  // The pointer is stored without AddRef; the variant takes over one reference, which VariantClear
  // gives back with a single Release.
  v.punkVal = &object;
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(VariantClear(&v), S_OK);  // already empty: no second release
  EXPECT_EQ(object.releases, 1);
  EXPECT_EQ(object.addRefs, 0);

  v.vt = VT_UNKNOWN;
  // A null interface pointer must be skipped, not called through.
  v.punkVal = nullptr;
  EXPECT_EQ(VariantClear(&v), S_OK);

  // A reference owns nothing: what it points to stays.
  BSTR referenced = SysAllocString(oleChars(u"kept"));
  v.vt = VT_BYREF | VT_BSTR;
  v.pbstrVal = &referenced;
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(bstrView(referenced), u"kept");
  SysFreeString(referenced);
}

// A variant that clears itself, so a failed expectation leaks nothing.
struct OwnedVariant {
  OwnedVariant() { VariantInit(&v); }
  ~OwnedVariant() { VariantClear(&v); }
  // A bitwise copy would leave two owners of one BSTR, and both destructors would free it.
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  VARIANT v;
};

// The type tag tells which member counts: number for the numeric types, text for VT_BSTR. The text
// is a view and owns nothing, so it must point at something longer-lived, here string literals.
struct Value {
  VARTYPE vt;
  double number = 0;              // VT_I4, VT_R4, VT_R8
  std::u16string_view text = {};  // VT_BSTR
};

// Clears first, to free a BSTR the variant already holds, so the variant must have been
// initialised. FAIL ends only this helper, not the calling test.
void fill(VARIANT& v, const Value& value) {
  VariantClear(&v);
  v.vt = value.vt;
  switch (value.vt) {
    case VT_I4:
      v.lVal = static_cast<std::int32_t>(value.number);
      break;
    case VT_R4:
      v.fltVal = static_cast<float>(value.number);
      break;
    case VT_R8:
      v.dblVal = value.number;
      break;
    case VT_BSTR:
      v.bstrVal = SysAllocStringView(value.text);
      break;
    default:
      FAIL() << "no such test value";
  }
}

// The type is asserted first because reading another member of the union would be meaningless.
void expectHolds(const VARIANT& v, const Value& value) {
  ASSERT_EQ(v.vt, value.vt);
  switch (value.vt) {
    case VT_I4:
      EXPECT_EQ(v.lVal, static_cast<std::int32_t>(value.number));
      break;
    case VT_R4:
      // The expected number is narrowed to float as well: 0.1 as a float differs from 0.1 as a
      // double, so comparing with the double would fail.
      EXPECT_EQ(v.fltVal, static_cast<float>(value.number));
      break;
    case VT_R8:
      EXPECT_EQ(v.dblVal, value.number);
      break;
    case VT_BSTR:
      EXPECT_EQ(bstrView(v.bstrVal), value.text);
      break;
    default:
      FAIL() << "no such test value";
  }
}

struct ChangeCase {
  Value from;
  VARTYPE to;
  HRESULT result;
  Value expected;  // the converted value; on failure the destination keeps what it held
};

// The destination starts with a BSTR on purpose. A failed conversion must keep it, and a
// successful one must free it, or the fixture's count ends too high.
const Value untouched{VT_BSTR, 0, u"untouched"};

// Shared by both tests below. A float 12.1 must print as "12.1", not with the extra digits it
// shows when widened to double. Text may have spaces around the number, but hexadecimal, "inf",
// "nan", full-width digits and trailing letters are type mismatches. A well-formed number too
// large for the target, such as "1e999", is an overflow instead.
const ChangeCase changeCases[] = {
    {{VT_I4, 42}, VT_R4, S_OK, {VT_R4, 42}},
    {{VT_I4, -7}, VT_R8, S_OK, {VT_R8, -7}},
    {{VT_I4, -42}, VT_BSTR, S_OK, {VT_BSTR, 0, u"-42"}},
    {{VT_R8, 12.5}, VT_BSTR, S_OK, {VT_BSTR, 0, u"12.5"}},
    {{VT_R4, 12.1}, VT_BSTR, S_OK, {VT_BSTR, 0, u"12.1"}},
    {{VT_R8, 0.1}, VT_BSTR, S_OK, {VT_BSTR, 0, u"0.1"}},
    {{VT_R8, 2.5}, VT_I4, S_OK, {VT_I4, 2}},  // halves round to even
    {{VT_R8, 3.5}, VT_I4, S_OK, {VT_I4, 4}},
    {{VT_R4, -2.5}, VT_I4, S_OK, {VT_I4, -2}},
    {{VT_R8, 0.1}, VT_R4, S_OK, {VT_R4, 0.1}},
    {{VT_BSTR, 0, u"12.5"}, VT_R4, S_OK, {VT_R4, 12.5}},
    {{VT_BSTR, 0, u" 7 "}, VT_I4, S_OK, {VT_I4, 7}},
    {{VT_BSTR, 0, u"-1e3"}, VT_R8, S_OK, {VT_R8, -1000}},
    {{VT_BSTR, 0, u"abc"}, VT_BSTR, S_OK, {VT_BSTR, 0, u"abc"}},
    {{VT_BSTR, 0, u"abc"}, VT_R4, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u""}, VT_I4, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"12abc"}, VT_R8, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"0x10"}, VT_I4, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"inf"}, VT_R8, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"nan"}, VT_R8, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"\uFF11\uFF12"}, VT_I4, DISP_E_TYPEMISMATCH, untouched},
    {{VT_BSTR, 0, u"1e999"}, VT_R8, DISP_E_OVERFLOW, untouched},
    {{VT_R8, 1e10}, VT_I4, DISP_E_OVERFLOW, untouched},
    {{VT_R8, 1e300}, VT_R4, DISP_E_OVERFLOW, untouched},
};

TEST_F(AutomationTest, VariantChangeTypeConvertsOrLeavesTheDestination) {
  for (const ChangeCase& c : changeCases) {
    SCOPED_TRACE(testing::Message() << "from vt " << c.from.vt << " (" << c.from.number << ", "
                                    << testing::PrintToString(c.from.text) << ") to vt " << c.to);
    // Declared inside the loop, so both variants are cleared before the next row.
    OwnedVariant src, dest;
    fill(src.v, c.from);
    fill(dest.v, untouched);
    EXPECT_EQ(VariantChangeType(&dest.v, &src.v, 0, c.to), c.result);
    expectHolds(dest.v, c.expected);
    expectHolds(src.v, c.from);
  }
}

TEST_F(AutomationTest, VariantChangeTypeInPlace) {
  for (const ChangeCase& c : changeCases) {
    SCOPED_TRACE(testing::Message() << "from vt " << c.from.vt << " to vt " << c.to);
    OwnedVariant v;
    fill(v.v, c.from);
    EXPECT_EQ(VariantChangeType(&v.v, &v.v, 0, c.to), c.result);
    // Source and destination are the same variant, so a failure must leave the source value, not
    // the text "untouched". For a BSTR source the old text has to be read before it is freed.
    expectHolds(v.v, c.result == S_OK ? c.expected : c.from);
  }
}

}  // namespace
}  // namespace pq207test
