#pragma once
// A host automation object attached as the driver's run-time object for one test.

#include <gtest/gtest.h>

#include "device/automation_slots.h"
#include "device/text_convert.h"
#include "host/automation_object.h"

namespace pq207 {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    runtime.setInteger(u"Count", 42);
    runtime.setInteger(u"Big", 16777217);
    runtime.setInteger(u"Minus", -1);
    runtime.setReal(u"Temp", 12.5);
    runtime.setText(u"Alarm", u"泵故障\\n");
    runtime.setText(u"Empty", u"");
    setHostRuntime(&runtime);
  }
  ~RuntimeTest() override {
    setHostRuntime(nullptr);
    EXPECT_EQ(runtime.addRefCalls(), 0u);
    EXPECT_EQ(runtime.releaseCalls(), 0u);
    EXPECT_EQ(platform::liveBstrCount(), bstrsBefore) << "a BSTR was left behind";
  }
  static CString t(std::u16string_view text) { return textFromUtf16(text); }

  long bstrsBefore = platform::liveBstrCount();
  host::AutomationObject runtime;
};

}  // namespace pq207
