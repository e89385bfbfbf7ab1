// How SAVESCREEN sends its columns: paced on a printer without a buffer, at once on the
// others, and what a printer that is not ready or a failing port does to the command.

#include "save_screen_fixture.h"

namespace pq207test {
namespace {

template <class Ch>
class PacingTest : public SaveScreenTest<Ch> {
 protected:
  // 15 rows: 16 dots per row; the middle column is dark.
  PacingTest() {
    this->showScreen(3, 15, 32,
                     [](std::int32_t x, std::int32_t) { return x == 1 ? black : white; });
  }
  // The file holds the black-and-white image, whatever became of the columns.
  void expectSavedImage() {
    const std::optional<Bytes> file = this->readFile(u"snap.bmp");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 54u + 15 * 12);
    for (std::size_t r = 0; r < 15; ++r) {
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint8_t* p = file->data() + 54 + r * 12 + k * 4;
        EXPECT_EQ(Bytes(p, p + 3), Bytes(3, k == 1 ? 0x00 : 0xFF));
      }
    }
  }
};
TYPED_TEST_SUITE(PacingTest, Flavours, FlavourNames);

TYPED_TEST(PacingTest, UnbufferedPausesAndAsksBeforeEveryColumn) {
  this->setKind(unbuffered);
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
  const Bytes dark = curveLine({16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224});
  EXPECT_EQ(this->writes(), (std::vector<Bytes>{feedOneDot, dark, feedOneDot}));
  const auto sleeps = platform::sleepRecord();
  ASSERT_EQ(sleeps.size(), 3u);
  ASSERT_EQ(this->port->queries().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sleeps[i].ms, 500u);
    EXPECT_EQ(this->port->queries()[i].atMs, sleeps[i].atMs + 500);
    EXPECT_EQ(this->port->writes()[i].atMs, sleeps[i].atMs + 500);
  }
  this->expectSavedImage();
}

TYPED_TEST(PacingTest, OtherKindsSendAtOnce) {
  for (const int kind : {buffered, thermal}) {
    SCOPED_TRACE(kind);
    this->setKind(kind);
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 0.0);
    EXPECT_EQ(this->writes().size(), 3u);
    EXPECT_TRUE(this->sleeps().empty());
    EXPECT_TRUE(this->port->queries().empty());
  }
}

TYPED_TEST(PacingTest, PrinterThatNeverSignalsReady) {
  this->setKind(unbuffered);
  this->setParam(2, u"3");
  this->port->setModemWords({0x30});
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 1.0);
  std::vector<std::uint32_t> expected{500};
  expected.insert(expected.end(), 30, 100);
  EXPECT_EQ(this->sleeps(), expected);
  EXPECT_EQ(this->port->queries().size(), 31u);
  EXPECT_TRUE(this->writes().empty());
  EXPECT_FALSE(this->fileExists(u"snap.bmp"));
}

TYPED_TEST(PacingTest, PrinterThatStopsBeingReadyAfterTheFirstColumn) {
  this->setKind(unbuffered);
  this->setParam(2, u"0");
  this->port->setModemWords({0x10, 0x30});
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 1.0);
  EXPECT_EQ(this->writes(), std::vector<Bytes>{feedOneDot});
  EXPECT_FALSE(this->fileExists(u"snap.bmp"));
}

// A failed port write ends the printing; the file is still saved, and the host sees a failure.
TYPED_TEST(PacingTest, FailedPortWriteStopsPrintingButNotSaving) {
  for (const int kind : {buffered, unbuffered, thermal}) {
    SCOPED_TRACE(kind);
    this->setKind(kind);
    this->port->setFailWritesFrom(1);
    EXPECT_EQ(this->saveScreen(u"snap.bmp"), 1.0);
    ASSERT_EQ(this->port->writes().size(), 2u);
    EXPECT_TRUE(this->port->writes()[0].ok);
    EXPECT_FALSE(this->port->writes()[1].ok);
    this->expectSavedImage();
    std::filesystem::remove(this->fsPath(u"snap.bmp"));
  }
  this->port->setFailWritesFrom(SIZE_MAX);
  this->device->attachPort(this->port->handle(), 0);  // the link is down: no write reaches it
  EXPECT_EQ(this->saveScreen(u"snap.bmp"), 1.0);
  EXPECT_TRUE(this->port->writes().empty());
  this->expectSavedImage();
}

}  // namespace
}  // namespace pq207test
