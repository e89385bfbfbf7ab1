// SAVESCREEN of a real X server's screen: a window of known colours printed through the real
// driver libraries gives the expected dots at depth 24 and at depth 16.

#include <cstdlib>
#include <filesystem>

#include "support/command_fixture.h"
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
  this->setParam(3, blockpattern::curveDepth);
  const Lines& expected = blockpattern::expectedLines;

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
