// runSaveScreen's own results, which the host folds into success or failure.

#include <gtest/gtest.h>

#include "device/device_params.h"
#include "device/text_convert.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "screen/save_screen.h"
#include "support/temp_folder.h"

namespace pq207 {
namespace {

using pq207test::TempFolder;

class ResultCodesTest : public ::testing::Test {
 protected:
  ResultCodesTest() : port(platform::attachVirtualPort()) {
    record.params = &params;
    record.linkState = linkStateUp;
    record.portHandle = port->handle();
    std::string error;
    // 4 columns, 15 rows (16 dots per row); the first column black, the rest white.
    auto framebuffer = platform::Framebuffer::fromColours(
        4, 15, 24,
        [](std::int32_t x, std::int32_t) {
          return x == 0 ? platform::Rgb{0, 0, 0} : platform::Rgb{255, 255, 255};
        },
        error);
    EXPECT_TRUE(framebuffer) << error;
    if (framebuffer) platform::useFramebuffer(std::move(*framebuffer));
  }
  ~ResultCodesTest() override { platform::useNoScreen(); }

  SaveScreenResult run(const std::string& arguments) {
    port->clearRecord();
    return runSaveScreen(record, asciiText(arguments));
  }
  std::string pathOf(const std::string& name) const { return (folder.path() / name).string(); }

  platform::VirtualClockScope clock;
  TempFolder folder;
  DeviceParams params{{0, 100, 0, 10}};
  DeviceRecord record;
  std::unique_ptr<platform::VirtualPort> port;
};

TEST_F(ResultCodesTest, EveryOutcome) {
  EXPECT_EQ(run(pathOf("snap.bmp")), SaveScreenResult::Saved);
  EXPECT_EQ(port->writes().size(), 4u);

  EXPECT_EQ(run(pathOf("missing/snap.bmp")), SaveScreenResult::FileNotCreated);
  EXPECT_EQ(port->writes().size(), 4u);
  EXPECT_EQ(run(""), SaveScreenResult::FileNotCreated);
  EXPECT_EQ(port->writes().size(), 4u);
  EXPECT_EQ(run("/dev/full"), SaveScreenResult::FileWriteFailed);
  EXPECT_EQ(port->writes().size(), 4u);

  EXPECT_EQ(run(pathOf("empty.bmp") + ",4"), SaveScreenResult::NothingCaptured);
  EXPECT_TRUE(port->writes().empty());

  port->setFailWritesFrom(2);
  EXPECT_EQ(run(pathOf("port.bmp")), SaveScreenResult::PortWriteFailed);
  EXPECT_EQ(port->writes().size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "port.bmp"));
  // The port's failure stands over the file's.
  EXPECT_EQ(run(pathOf("missing/snap.bmp")), SaveScreenResult::PortWriteFailed);
  port->setFailWritesFrom(SIZE_MAX);

  params.values[DeviceParams::deviceTypeIndex] = 1;
  port->setModemWords({0x10, 0x10, 0x30});
  EXPECT_EQ(run(pathOf("late.bmp")), SaveScreenResult::PrinterNotReady);
  EXPECT_EQ(port->writes().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "late.bmp"));

  platform::useNoScreen();
  EXPECT_EQ(run(pathOf("none.bmp")), SaveScreenResult::NothingCaptured);
}

TEST_F(ResultCodesTest, UnknownStoredKindPrintsAsBufferedDotMatrix) {
  params.values[DeviceParams::deviceTypeIndex] = 7;
  params.values[DeviceParams::curveDepthIndex] = 256;
  EXPECT_EQ(run(pathOf("snap.bmp")), SaveScreenResult::Saved);
  ASSERT_EQ(port->writes().size(), 4u);
  // 240 dots, one byte each, and no pause.
  std::vector<std::uint8_t> line{0x1B, 0x27, 14};
  for (std::uint8_t p = 16; p <= 224; p += 16) line.push_back(p);
  line.push_back(0x0D);
  for (const auto& write : port->writes()) EXPECT_EQ(write.bytes, line);
  EXPECT_TRUE(platform::sleepRecord().empty());
}

}  // namespace
}  // namespace pq207
