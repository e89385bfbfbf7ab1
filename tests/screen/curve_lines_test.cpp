// What SAVESCREEN sends for each screen column: the dot positions of its dark pixels, scaled
// to the printer's dots per line, in the curve line of the printer kind.

#include "save_screen_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
using CurveLinesTest = SaveScreenTest<Ch>;
TYPED_TEST_SUITE(CurveLinesTest, Flavours, FlavourNames);

TYPED_TEST(CurveLinesTest, ColumnDarkFromBottomToTop) {
  struct Case {
    int kind;
    std::int32_t height;
    Bytes line;
  };
  // 480 rows: two rows per dot on 240 dots, 1.25 on 384; position 0 is never sent.
  const Case cases[] = {
      {buffered, 480, curveLine(positionsFrom(1, 239))},
      {unbuffered, 480, curveLine(positionsFrom(1, 239))},
      {thermal, 480, wideCurveLine(positionsFrom(1, 383))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    this->setKind(c.kind);
    this->showScreen(1, c.height, 32, [](std::int32_t, std::int32_t) { return black; });
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
    const std::vector<Bytes> sent = this->writes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.line);
    EXPECT_EQ(sent[0].size(), c.kind == thermal ? 771u : 243u);
  }
  // The two ends of the 771-byte line, spelt out.
  const Bytes wide = this->writes().at(0);
  EXPECT_EQ(Bytes(wide.begin(), wide.begin() + 8),
            (Bytes{0x1B, 0x27, 0x7F, 0x01, 0x01, 0x00, 0x02, 0x00}));
  EXPECT_EQ(Bytes(wide.end() - 3, wide.end()), (Bytes{0x7F, 0x01, 0x0D}));
}

TYPED_TEST(CurveLinesTest, DarkRowsBecomeAscendingPositionsEachOnce) {
  const bool windowsCe = Flavour<TypeParam>::windowsCe;
  struct Case {
    int kind;
    std::int32_t height;
    std::set<int> darkRows;
    Bytes line;
  };
  const Case cases[] = {
      {buffered, 480, {10, 11, 12, 13}, {0x1B, 0x27, 0x02, 0x05, 0x06, 0x0D}},
      {buffered, 480, {0, 1}, feedOneDot},
      {buffered, 480, {}, feedOneDot},
      // A capture lower than the dots per line spreads its rows.
      {buffered, 100, {0, 1, 2, 3}, curveLine({2, 4, 7})},
      {buffered, 100, {99}, curveLine({237})},
      // rowsPerDot 3.2 is the 32-bit real 3.2000000477: 16 / it lies just below 5.
      {buffered, 768, {16}, curveLine({windowsCe ? 5 : 4})},
      {unbuffered, 768, {16}, curveLine({windowsCe ? 5 : 4})},
      // Runs of ten rows per dot: the rows past a run's first eight count too.
      {buffered, 2400, {9}, feedOneDot},
      {buffered, 2400, {18, 19, 2399}, curveLine({1, 239})},
      // Positions above 255 on ThermalWide, low byte first.
      {thermal, 384, {0, 300, 383}, wideCurveLine({300, 383})},
      {thermal, 384, {0}, feedOneDot},
      // Fewer rows than dots: positions no row reaches are skipped.
      {thermal, 100, {1, 2, 50, 99}, wideCurveLine({3, 7, 192, 380})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", height " << c.height);
    this->setKind(c.kind);
    this->showColumn(c.height, c.darkRows);
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
    EXPECT_EQ(this->writes(), std::vector<Bytes>{c.line});
  }
}

TYPED_TEST(CurveLinesTest, ColumnsGoLeftToRightEachInItsOwnWrite) {
  // Column k is dark in rows 1 to k on a 240-row screen (one row per dot).
  this->showScreen(4, 240, 24, [](std::int32_t x, std::int32_t y) {
    const int row = 239 - y;
    return row >= 1 && row <= x ? black : white;
  });
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
  EXPECT_EQ(this->writes(), (std::vector<Bytes>{feedOneDot, curveLine({1}), curveLine({1, 2}),
                                                curveLine({1, 2, 3})}));
}

// Every column of a screen wider and higher than a few pixels, each judged on its own pixels.
TYPED_TEST(CurveLinesTest, EveryColumnOfAPatternedScreen) {
  constexpr std::int32_t width = 43, height = 30;  // 30 rows: 8 dots per row
  const auto darkAt = [](std::int32_t x, std::int32_t y) { return (x * 7 + y * 13) % 17 < 6; };
  this->showScreen(width, height, 32, [&darkAt](std::int32_t x, std::int32_t y) {
    return darkAt(x, y) ? blue : green;
  });
  this->setParam(curveDepthParam, u"100");  // blue (28) dark, green (150) light
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
  std::vector<Bytes> lines;
  for (std::int32_t k = 0; k < width; ++k) {
    std::vector<int> positions;
    for (int r = 1; r < height; ++r) {
      if (darkAt(k, height - 1 - r)) positions.push_back(8 * r);
    }
    lines.push_back(positions.empty() ? feedOneDot : curveLine(positions));
  }
  EXPECT_EQ(this->writes(), lines);
}

// Columns across several words of pixels, in captures with runs of two or three rows per dot, of
// twelve or thirteen, and of no row at all: every line is what walking its column's rows from
// the bottom gives, each dark row's position sent when it differs from the last one sent.
TYPED_TEST(CurveLinesTest, EveryColumnOfWideScreensAgainstTheRowWalk) {
  const bool windowsCe = Flavour<TypeParam>::windowsCe;
  constexpr std::int32_t width = 150;
  const auto darkAt = [](std::int32_t x, std::int32_t row) {
    const std::uint32_t h = (static_cast<std::uint32_t>(x) * 2654435761u) ^
                            (static_cast<std::uint32_t>(row) * 40503u + 977u) * 2246822519u;
    return (h >> 24) < 40 || x == 64 || row == 1;
  };
  struct Case {
    int kind;
    std::int32_t height;
  };
  for (const Case c : {Case{thermal, 1000}, Case{buffered, 3000}, Case{thermal, 100}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", height " << c.height);
    this->setKind(c.kind);
    this->showScreen(width, c.height, 32, [&](std::int32_t x, std::int32_t y) {
      return darkAt(x, c.height - 1 - y) ? black : white;
    });
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
    const int dots = c.kind == thermal ? 384 : 240;
    const auto perDot = static_cast<float>(c.height / static_cast<double>(dots));
    std::vector<Bytes> lines;
    for (std::int32_t k = 0; k < width; ++k) {
      std::vector<int> positions;
      int last = 0;
      for (std::int32_t r = 0; r < c.height; ++r) {
        if (!darkAt(k, r)) continue;
        const int p = windowsCe ? static_cast<int>(static_cast<float>(r) / perDot)
                                : static_cast<int>(r / static_cast<double>(perDot));
        if (p != last) positions.push_back(p);
        last = p;
      }
      lines.push_back(positions.empty()   ? feedOneDot
                      : c.kind == thermal ? wideCurveLine(positions)
                                          : curveLine(positions));
    }
    EXPECT_EQ(this->writes(), lines);
  }
}

// A pixel is dark when its truncated luminance (B x 0.11 + G x 0.59) + R x 0.30 is below
// curveDepth: a screen of one colour is blank at curveDepth L and all dots at L + 1.
TYPED_TEST(CurveLinesTest, LuminanceAgainstCurveDepth) {
  struct Case {
    platform::Rgb colour;
    int luminance;
    std::vector<int> depths;
  };
  const std::vector<int> allDepths{32, 24, 16, 8, 4};
  const Case cases[] = {
      {red, 76, allDepths},
      {green, 150, allDepths},
      {blue, 28, allDepths},
      {white, 255, allDepths},
      {{23, 23, 23}, 22, {32, 24}},
      // Palette entry 1 at 8 and 4 bits: judged on its own colour before the table becomes
      // black and white.
      {{128, 0, 0}, 38, {32, 24, 8, 4}},
      // At 16 bits 128 is kept as 16 of 31 and widened to (16 << 3) | (16 >> 2) = 132.
      {{128, 0, 0}, 39, {16}},
  };
  for (const Case& c : cases) {
    for (const int bpp : c.depths) {
      SCOPED_TRACE(testing::Message() << "luminance " << c.luminance << " at " << bpp << " bits");
      // 17 columns: sixteen judged together where the processor allows, and one on its own.
      this->showScreen(17, 240, bpp, [&c](std::int32_t, std::int32_t) { return c.colour; });
      this->setParam(curveDepthParam, decimal(c.luminance));
      EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
      EXPECT_EQ(this->writes(), std::vector<Bytes>(17, feedOneDot));
      this->setParam(curveDepthParam, decimal(c.luminance + 1));
      EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
      EXPECT_EQ(this->writes(), std::vector<Bytes>(17, curveLine(positionsFrom(1, 239))));
    }
  }
}

TYPED_TEST(CurveLinesTest, CurveDepthBounds) {
  const platform::Rgb colours[] = {black, white, red, green, blue, {23, 23, 23}};
  // 15 rows: 16 dots per row.
  this->showScreen(3, 15, 32, [&colours](std::int32_t x, std::int32_t y) {
    return colours[static_cast<std::size_t>(x + y) % std::size(colours)];
  });
  struct Case {
    std::u16string_view curveDepth;
    Bytes everyColumn;
  };
  const Case cases[] = {
      {u"0", feedOneDot},
      {u"-5", feedOneDot},
      {u"256", curveLine({16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.curveDepth.begin(), c.curveDepth.end()));
    this->setParam(curveDepthParam, c.curveDepth);
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
    EXPECT_EQ(this->writes(), std::vector<Bytes>(3, c.everyColumn));
  }
}

}  // namespace
}  // namespace pq207test
