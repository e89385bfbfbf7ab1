// Where our own automation services go beyond what every system's do.

#include <gtest/gtest.h>

#include "platform/automation.h"

namespace pq207test {
namespace {

using namespace platform;

TEST(OwnAutomation, VariantClearRefusesNull) { EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG); }

// Only the types host and driver ask for are served.
TEST(OwnAutomation, VariantChangeTypeRefusesOtherTargets) {
  VARIANT from;
  VARIANT to;
  VariantInit(&from);
  VariantInit(&to);
  from.vt = VT_I4;
  from.lVal = 1;
  EXPECT_EQ(VariantChangeType(&to, &from, 0, VT_BOOL), DISP_E_BADVARTYPE);
  EXPECT_EQ(to.vt, VT_EMPTY);
}

}  // namespace
}  // namespace pq207test
