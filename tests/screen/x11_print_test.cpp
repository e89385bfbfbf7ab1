// SAVESCREEN of a real X server's screen: a window of known colours printed through the real
// driver libraries gives the expected dots at depth 24 and at depth 16.

#include <cstdlib>
#include <filesystem>

#include "../driver/command_fixture.h"
#include "x11_test_window.h"

namespace pq207test {
namespace {

using Lines = std::vector<Bytes>;

template <class Ch>
class X11PrintTest : public CommandTest<Ch> {
 protected:
  ~X11PrintTest() override {
    platform::useNoScreen();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pq207-x11-" + std::to_string(getpid()) + ".bmp");
};
TYPED_TEST_SUITE(X11PrintTest, Flavours, FlavourNames);

TYPED_TEST(X11PrintTest, WindowOfKnownColoursGivesExpectedDots) {
  // Luminance of the blocks, top row: red 76, green 150, blue 28, white 255; bottom row:
  // 80 40 20 79, 12 34 56 45, yellow 226, 08 0C 08 10. Below 50 is a dot.
  this->setParam(3, u"50");
  // Four rows on 240 dots: rows 0-3 (from the bottom) stand at positions 0, 59, 119, 179.
  const Bytes none{0x1B, 0x4A, 0x01};
  const Bytes bottom{0x1B, 0x27, 0x01, 59, 0x0D};  // 0 is never sent
  const Bytes top{0x1B, 0x27, 0x02, 119, 179, 0x0D};
  const Lines expected{none, none, bottom, bottom, top, top, bottom, bottom};

  for (const char* variable : {"PQ207_TEST_DISPLAY", "PQ207_TEST_DISPLAY16"}) {
    const char* display = std::getenv(variable);
    if (!display) GTEST_SKIP() << variable << " is not set: run under scripts/with-xvfb.sh";
    SCOPED_TRACE(variable);
    x11test::TestWindow window(display);
    ASSERT_NE(window.display(), nullptr);
    ASSERT_TRUE(window.show());
    std::string error;
    ASSERT_TRUE(platform::useX11Screen(display, error)) << error;

    const std::u16string command =
        u"SAVESCREEN(" + host::fromDriverText<char>(this->file.string()) + u",0,0," + u"8,4)";
    EXPECT_EQ(this->run(command), 0.0);
    EXPECT_EQ(this->writes(), expected);
    EXPECT_TRUE(std::filesystem::exists(this->file));
  }
}

}  // namespace
}  // namespace pq207test
