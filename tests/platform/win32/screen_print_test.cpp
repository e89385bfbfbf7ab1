// SAVESCREEN of the real desktop through the shipped driver libraries: a window of known
// colours gives the expected dots and snapshot at the X server's depth (24 bits, read as 32 bits
// per pixel, or 16), and the copy gives back every GDI object it takes.

#include "gdi_objects.h"
#include "gdi_test_window.h"
#include "shipped_driver_fixture.h"
#include "snapshot_check.h"

namespace windowsscreen {
namespace {

using pq207test::FlavourNames;
using pq207test::Flavours;

template <class Ch>
using ScreenPrintTest = ShippedDriverTest<Ch>;
TYPED_TEST_SUITE(ScreenPrintTest, Flavours, FlavourNames);

TYPED_TEST(ScreenPrintTest, WindowOfKnownColoursGivesExpectedDotsAndSnapshot) {
  const std::optional<int> bits = requiredScreenBits();
  ASSERT_TRUE(bits) << "PQ207_SCREEN_BITS is not set: run through run_on_display.sh";
  ASSERT_EQ(desktopBits(), *bits);
  GdiTestWindow window(blockpattern::blocks);
  const std::string shown = window.show();
  ASSERT_EQ(shown, "");
  this->setParam(DeviceParams::curveDepthIndex, blockpattern::curveDepth);

  const std::optional<std::size_t> objectsBefore = gdiObjectCount();
  ASSERT_TRUE(objectsBefore) << "no way to count GDI objects here";
  EXPECT_EQ(this->saveScreen(window.rect()), 0.0);
  EXPECT_EQ(gdiObjectCount(), objectsBefore);

  EXPECT_EQ(this->port.takeWritten(), joined(blockpattern::expectedLines));
  const std::optional<Bytes> snapshot = this->snapshot();
  ASSERT_TRUE(snapshot);
  expectBlockSnapshot(*snapshot, *bits, blockpattern::darkBlocks);
}

}  // namespace
}  // namespace windowsscreen
