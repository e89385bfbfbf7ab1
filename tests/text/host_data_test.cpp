#include "text/host_data.h"
#include "runtime_fixture.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

// Some of these names are macros in the system's headers: they are used unqualified.
using namespace platform;
using HostDataTest = RuntimeTest;

TEST_F(HostDataTest, CallsAreLookedUpEveryTimeAndInvokedAsMethods) {
  evalNumber(t(u"Temp"));
  evalNumber(t(u"Temp"));
  // Two calls per evaluation (type, then value), each looked up afresh.
  ASSERT_EQ(runtime.lookups().size(), 4u);
  const std::u16string_view expected[] = {u"GetDataType", u"GetValueFromName", u"GetDataType",
                                          u"GetValueFromName"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(runtime.lookups()[i].name, expected[i]);
    EXPECT_EQ(runtime.lookups()[i].riid, IID_NULL);
    EXPECT_EQ(runtime.lookups()[i].lcid, LOCALE_USER_DEFAULT);
    EXPECT_EQ(runtime.lookups()[i].count, 1u);
  }
  ASSERT_EQ(runtime.invocations().size(), 4u);
  for (const auto& call : runtime.invocations()) {
    EXPECT_EQ(call.flags, DISPATCH_METHOD);
    EXPECT_EQ(call.lcid, LOCALE_USER_DEFAULT);
    EXPECT_TRUE(call.resultRequested);
    EXPECT_EQ(call.name, u"Temp");
  }
  EXPECT_EQ(runtime.invocations()[1].argumentType, platform::VT_BYREF | platform::VT_VARIANT);
  EXPECT_EQ(runtime.invocations()[1].valueType, platform::VT_R4);
}

TEST_F(HostDataTest, ValueIsPreparedInTheCallersForm) {
  std::int32_t integer = 5;
  EXPECT_EQ(hostGetValue(t(u"Count"), integer), 1);
  EXPECT_EQ(integer, 42);
  EXPECT_EQ(runtime.invocations().back().valueType, platform::VT_I4);
  CString text = t(u"x");
  EXPECT_EQ(hostGetValue(t(u"Alarm"), text), 1);
  EXPECT_EQ(text, t(u"泵故障\\n"));
  EXPECT_EQ(runtime.invocations().back().valueType, platform::VT_BSTR);
  // An unknown name: the host leaves the value, which keeps its starting value.
  integer = 7;
  EXPECT_EQ(hostGetValue(t(u"nobody"), integer), 0);
  EXPECT_EQ(integer, 7);
}

// The value comes back through the VARIANT; the method's own result is never what decides.
TEST_F(HostDataTest, ValueIsReadBackWhateverTheMethodReturns) {
  runtime.setWordResults(true);
  std::int32_t integer = 5;
  EXPECT_EQ(hostGetValue(t(u"Count"), integer), 0);
  EXPECT_EQ(integer, 42);
  float real = 0;
  hostGetValue(t(u"Temp"), real);
  EXPECT_EQ(real, 12.5f);
  CString text;
  hostGetValue(t(u"Alarm"), text);
  EXPECT_EQ(text, t(u"泵故障\\n"));
  runtime.setWordResults(false);
}

TEST_F(HostDataTest, WithoutRuntimeEverythingIsALiteral) {
  setHostRuntime(nullptr);
  EXPECT_EQ(hostGetDataType(t(u"Count")), 0);
  EXPECT_EQ(evalNumber(t(u"Count")), 0.0f);
  EXPECT_EQ(evalText(t(u"Alarm")), t(u"Alarm"));
}

TEST_F(HostDataTest, FailedLookupOrInvocationMeansLiteral) {
  for (const bool failLookups : {true, false}) {
    runtime.setFailLookups(failLookups);
    runtime.setFailInvocations(!failLookups);
    EXPECT_EQ(hostGetDataType(t(u"Count")), 0);
    std::int32_t value = 3;
    EXPECT_EQ(hostGetValue(t(u"Count"), value), std::nullopt);  // no call was made
    EXPECT_EQ(value, 3);
    EXPECT_EQ(evalText(t(u"Alarm")), t(u"Alarm"));
  }
}

TEST_F(HostDataTest, AnswerInAnotherTypeIsConvertedWhenItCanBe) {
  struct Case {
    platform::VARTYPE answer;
    std::u16string_view name;
    float expected;
  };
  runtime.setText(u"NumberText", u"2.5");
  const Case cases[] = {
      {platform::VT_R8, u"Temp", 12.5f},    // a double for a float
      {platform::VT_BSTR, u"Temp", 12.5f},  // a text that converts
      {platform::VT_I4, u"Temp", 12.0f},    // the host rounds to an integer
      {platform::VT_EMPTY, u"Temp", 0.0f},  // nothing: the starting value stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    runtime.setAnswerType(c.answer);
    float value = 0;
    hostGetValue(t(c.name), value);
    EXPECT_EQ(value, c.expected);
  }
  // A text that is no number leaves the starting value; what the host put there is freed.
  runtime.setAnswerType(platform::VT_BSTR);
  std::int32_t integer = 9;
  runtime.setText(u"Word", u"abc");
  runtime.setInteger(u"Count", 4);
  hostGetValue(t(u"Count"), integer);
  EXPECT_EQ(integer, 4);
  runtime.setAnswerType(std::nullopt);
}

}  // namespace
}  // namespace pq207
