// SAVESCREEN(file[,left[,top[,right,bottom]]]): which rectangle of the screen is printed and
// saved, and under which name, for literals and data objects.

#include <limits>

#include "save_screen_fixture.h"

namespace pq207test {
namespace {

constexpr std::int32_t screenWidth = 40;
constexpr std::int32_t screenHeight = 30;

// Black on white in a pattern that repeats nowhere within the screen, so that a snapshot shows
// exactly which rectangle it is.
bool darkAt(std::int32_t x, std::int32_t y) { return (x * 7 + y * 13) % 17 < 5; }

template <class Ch>
class ArgumentsTest : public SaveScreenTest<Ch> {
 protected:
  ArgumentsTest() {
    this->showScreen(screenWidth, screenHeight, 24,
                     [](std::int32_t x, std::int32_t y) { return darkAt(x, y) ? black : white; });
  }

  // The snapshot `name` holds exactly the rectangle, in black and white, one column printed
  // for each of its columns.
  void expectSnapshotOf(std::u16string_view name, const platform::ScreenRect& rect) {
    EXPECT_EQ(this->writes().size(), static_cast<std::size_t>(rect.width));
    const std::optional<Bytes> file = this->readFile(name);
    ASSERT_TRUE(file);
    ASSERT_GE(file->size(), 54u);
    ASSERT_EQ(le32(*file, 18), static_cast<std::uint32_t>(rect.width));
    ASSERT_EQ(le32(*file, 22), static_cast<std::uint32_t>(rect.height));
    const std::size_t stride = (static_cast<std::size_t>(rect.width) * 3 + 3) / 4 * 4;
    ASSERT_EQ(file->size(), 54 + stride * static_cast<std::size_t>(rect.height));
    int wrong = 0;
    for (std::int32_t r = 0; r < rect.height; ++r) {
      for (std::int32_t k = 0; k < rect.width; ++k) {
        const std::uint8_t expected =
            darkAt(rect.left + k, rect.top + rect.height - 1 - r) ? 0x00 : 0xFF;
        const std::size_t at =
            54 + static_cast<std::size_t>(r) * stride + 3 * static_cast<std::size_t>(k);
        for (std::size_t i = 0; i < 3; ++i) wrong += (*file)[at + i] != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // Nothing printed, nothing saved, and a failure for the host.
  void expectNothing(double channel, std::u16string_view name) {
    EXPECT_EQ(channel, 1.0);
    EXPECT_TRUE(this->writes().empty());
    EXPECT_FALSE(this->fileExists(name));
  }
};
TYPED_TEST_SUITE(ArgumentsTest, Flavours, FlavourNames);

TYPED_TEST(ArgumentsTest, LiteralEdges) {
  struct Case {
    std::u16string_view rest;  // after the file name
    platform::ScreenRect rect;
  };
  const Case cases[] = {
      {u"", {0, 0, 40, 30}},
      {u",10", {10, 0, 30, 30}},
      {u",10,20", {10, 20, 30, 10}},
      {u",10,20,25", {10, 20, 30, 10}},   // a right edge alone counts for nothing
      {u",10,5,30,25", {10, 5, 20, 20}},  // right and bottom are edges, not a size
      {u" , 10 , 5 , 30 , 25 ", {10, 5, 20, 20}},
      {u",10.9,5.99,30.5,25.7", {10, 5, 20, 20}},
      {u",10,5,300,250", {10, 5, 30, 25}},
      {u",0,0,40,30", {0, 0, 40, 30}},
      {u",39,29", {39, 29, 1, 1}},
      // The fifth argument is all the rest: "25,7" reads as 25.
      {u",10,5,30,25,7", {10, 5, 20, 20}},
      // Texts and signs are no numbers: 0.
      {u",abc,-3", {0, 0, 40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rest.begin(), c.rest.end()));
    EXPECT_EQ(this->saveScreen(u"snap.bmp", c.rest), 0.0);
    this->expectSnapshotOf(u"snap.bmp", c.rect);
    std::filesystem::remove(this->fsPath(u"snap.bmp"));
  }
}

TYPED_TEST(ArgumentsTest, EmptyRectanglePrintsAndSavesNothing) {
  for (std::u16string_view rest :
       {u",40", u",0,30", u",10,5,10,25", u",10,5,5,25", u",10,5,30,5", u",0,0,0,0", u",100,100"}) {
    SCOPED_TRACE(std::string(rest.begin(), rest.end()));
    this->expectNothing(this->saveScreen(u"snap.bmp", rest), u"snap.bmp");
  }
}

TYPED_TEST(ArgumentsTest, NoScreenPrintsAndSavesNothing) {
  platform::useNoScreen();
  this->expectNothing(this->saveScreen(u"snap.bmp"), u"snap.bmp");
  this->expectNothing(this->saveScreen(u"snap.bmp", u",0,0,10,10"), u"snap.bmp");
}

TYPED_TEST(ArgumentsTest, FileNameAsWritten) {
  // The whole text is the name, blanks included; before a comma it is trimmed.
  EXPECT_EQ(this->saveScreen(u"my snap.bmp  "), 0.0);
  EXPECT_TRUE(this->fileExists(u"my snap.bmp  "));
  if (this->fileSystemKeepsTrailingBlanks()) {
    EXPECT_FALSE(this->fileExists(u"my snap.bmp"));
  }
  EXPECT_EQ(this->saveScreen(u"other snap.bmp  ", u",0"), 0.0);
  EXPECT_TRUE(this->fileExists(u"other snap.bmp"));
  // Chinese names reach the file system in both builds.
  EXPECT_EQ(this->saveScreen(u"快照.bmp"), 0.0);
  this->expectSnapshotOf(u"快照.bmp", {0, 0, 40, 30});
}

TYPED_TEST(ArgumentsTest, DataObjects) {
  this->runtime.setText(u"SnapName", this->pathOf(u"from object.bmp"));
  this->runtime.setInteger(u"Left", -5);
  this->runtime.setReal(u"Top", 4.7);
  this->runtime.setInteger(u"Right", 12);
  this->runtime.setReal(u"Bottom", 1e30);
  EXPECT_EQ(this->run(u"SAVESCREEN(SnapName,Left,Top,Right,Bottom)"), 0.0);
  this->expectSnapshotOf(u"from object.bmp", {0, 4, 12, 26});

  // A text object where a number belongs counts as 0.
  this->runtime.setText(u"Words", u"15");
  EXPECT_EQ(this->run(u"SAVESCREEN(SnapName,Words,Top)"), 0.0);
  this->expectSnapshotOf(u"from object.bmp", {0, 4, 40, 26});
}

TYPED_TEST(ArgumentsTest, NumericObjectAsFileNamePrintsButCannotSave) {
  this->runtime.setInteger(u"Count", 3);
  EXPECT_EQ(this->run(u"SAVESCREEN(Count,0,0,6,30)"), 1.0);
  EXPECT_EQ(this->writes().size(), 6u);
  EXPECT_TRUE(std::filesystem::is_empty(this->folder.path()));
}

// Numbers beyond the 32-bit integers stand at their ends; NaN counts as 0. (The host hands no
// infinite real over; a literal too long for a 32-bit real reads as infinity.)
TYPED_TEST(ArgumentsTest, NumbersOutsideTheIntegers) {
  this->runtime.setReal(u"Huge", 3e9);
  this->runtime.setReal(u"Low", -3e9);
  this->runtime.setReal(u"Far", 1e30);
  this->runtime.setReal(u"FarBelow", -1e30);
  this->runtime.setReal(u"NaN", std::numeric_limits<double>::quiet_NaN());
  const std::u16string infinite(50, u'9');
  struct Case {
    std::u16string rest;
    std::optional<platform::ScreenRect> rect;
  };
  const Case cases[] = {
      {u",FarBelow,FarBelow,Far,Far", platform::ScreenRect{0, 0, 40, 30}},
      {u",0,0," + infinite + u"," + infinite, platform::ScreenRect{0, 0, 40, 30}},
      {u",NaN,NaN,20,10", platform::ScreenRect{0, 0, 20, 10}},
      {u",Huge", std::nullopt},
      {u"," + infinite, std::nullopt},
      {u",0,0,Low,30", std::nullopt},
      {u",0,0,40,NaN", std::nullopt},
      {u",5,5,Low,Low", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rest.begin(), c.rest.end()));
    const double channel = this->saveScreen(u"snap.bmp", c.rest);
    if (c.rect) {
      EXPECT_EQ(channel, 0.0);
      this->expectSnapshotOf(u"snap.bmp", *c.rect);
      std::filesystem::remove(this->fsPath(u"snap.bmp"));
    } else {
      this->expectNothing(channel, u"snap.bmp");
    }
  }
}

}  // namespace
}  // namespace pq207test
