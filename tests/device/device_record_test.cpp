// The host's record as hosts lay it out: three words of the host's own, then the parameter
// stream, the parameter array, the link state and the port handle, each one 32-bit word on a
// 32-bit system (x86 Windows, ARM), pointer-sized where pointers are wider.

#include <gtest/gtest.h>

#include <cstddef>

#include "device/device_record.h"

namespace pq207test {
namespace {

TEST(DeviceRecordLayout, FieldsInTheHostsOrder) {
  EXPECT_GE(offsetof(DeviceRecord, paramBytes), 3 * sizeof(std::uint32_t));
  EXPECT_LT(offsetof(DeviceRecord, paramBytes), offsetof(DeviceRecord, params));
  EXPECT_LT(offsetof(DeviceRecord, params), offsetof(DeviceRecord, linkState));
  EXPECT_LT(offsetof(DeviceRecord, linkState), offsetof(DeviceRecord, portHandle));
  if constexpr (sizeof(void*) == 4) {
    EXPECT_EQ(offsetof(DeviceRecord, paramBytes), 12u);
    EXPECT_EQ(offsetof(DeviceRecord, params), 16u);
    EXPECT_EQ(offsetof(DeviceRecord, linkState), 20u);
    EXPECT_EQ(offsetof(DeviceRecord, portHandle), 24u);
    EXPECT_EQ(sizeof(DeviceRecord), 28u);
  }
}

}  // namespace
}  // namespace pq207test
