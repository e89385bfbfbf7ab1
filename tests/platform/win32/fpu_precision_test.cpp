// The shipped libraries compute doubles in SSE2 registers, so the x87 precision that a host
// process sets cannot change a result. The cases: luminance ties that the formula decides,
// (B x 0.11 + G x 0.59) + R x 0.30 for a grey at its own curveDepth. Found by computing it for
// the 256 greys in IEEE doubles and in x87 registers at 64 and at 24 bits, both truncated in the
// register and rounded to a double first (as GCC ends it with -msse2 -mfpmath=387), then keeping
// the greys a 16-bit screen shows exactly:
//   grey  41: double 40.999999999999993 (dark); x87 64 bits 40.999999999999998 (dark, but 41 as a
//             double: light); x87 24 bits 41 (light)
//   grey 239: double 239 (light); x87 64 bits 238.99999999999999 (dark, but 239 as a double:
//             light); x87 24 bits 238.99998 (dark either way)
// So code built for the x87 prints one of the two differently, whichever way it ends.

#include <float.h>

#include "gdi_test_window.h"
#include "shipped_driver_fixture.h"
#include "snapshot_check.h"

namespace windowsscreen {
namespace {

using pq207test::FlavourNames;
using pq207test::Flavours;

// The x87 precision control set for a scope, and the previous one put back after it.
class X87Precision {
 public:
  explicit X87Precision(unsigned int precision) : saved_(_controlfp(0, 0) & _MCW_PC) {
    _controlfp(precision, _MCW_PC);
  }
  ~X87Precision() { _controlfp(saved_, _MCW_PC); }
  X87Precision(const X87Precision&) = delete;
  X87Precision& operator=(const X87Precision&) = delete;
  static unsigned int current() { return _controlfp(0, 0) & _MCW_PC; }

 private:
  unsigned int saved_;
};

// The driver's luminance of a grey, truncated. The grey is read at run time, so that nothing is
// computed while compiling.
int doubleLuminance(const volatile int& grey) {
  const double value = grey;
  const volatile double luminance = (value * 0.11 + value * 0.59) + value * 0.30;
  return static_cast<int>(luminance);
}
// The same in x87 arithmetic under the precision control of the moment, as code built with
// -mfpmath=387 computes it, ended in the register or rounded to a double first.
enum class X87Ending { InRegister, ThroughDouble };
int x87Luminance(const volatile int& grey, X87Ending ending) {
  const long double value = grey;
  const volatile long double luminance = (value * 0.11 + value * 0.59) + value * 0.30;
  return ending == X87Ending::InRegister ? static_cast<int>(luminance)
                                         : static_cast<int>(static_cast<double>(luminance));
}

// Left half grey 41, right half grey 239. At curveDepth 41 the left half is a tie and the right
// is light by its weighted sum; at 239 the right half is the tie and the left is dark by its
// sum. In doubles both give the same: dark on the left, light on the right.
struct TieGrey {
  int grey;
  std::u16string_view curveDepth;
  blockpattern::Block block;
};
const TieGrey tieGreys[] = {{41, u"41", {{41, 41, 41}, 0x292929, 0x14A5}},
                            {239, u"239", {{239, 239, 239}, 0xEFEFEF, 0x77BD}}};
const blockpattern::Block& leftBlock = tieGreys[0].block;
const blockpattern::Block& rightBlock = tieGreys[1].block;
const blockpattern::Block halves[8] = {leftBlock, leftBlock, rightBlock, rightBlock,
                                       leftBlock, leftBlock, rightBlock, rightBlock};
constexpr bool darkHalves[8] = {true, true, false, false, true, true, false, false};

template <class Ch>
using FpuPrecisionTest = ShippedDriverTest<Ch>;
TYPED_TEST_SUITE(FpuPrecisionTest, Flavours, FlavourNames);

TYPED_TEST(FpuPrecisionTest, TieIsDecidedInDoublesWhateverTheX87Precision) {
  const std::optional<int> bits = requiredScreenBits();
  ASSERT_TRUE(bits) << "PQ207_SCREEN_BITS is not set: run through run_on_display.sh";
  GdiTestWindow window(halves);
  const std::string shown = window.show();
  ASSERT_EQ(shown, "");
  const volatile int leftGrey = tieGreys[0].grey, rightGrey = tieGreys[1].grey;
  ASSERT_LT(doubleLuminance(leftGrey), leftGrey);
  ASSERT_EQ(doubleLuminance(rightGrey), rightGrey);

  // Four dark rows on 240 dots at positions 0, 59, 119, 179 (0 is never sent).
  const Bytes darkColumn{0x1B, 0x27, 0x03, 59, 119, 179, 0x0D};
  const Bytes& lightColumn = blockpattern::noDots;
  const Bytes expected = joined({darkColumn, darkColumn, darkColumn, darkColumn, lightColumn,
                                 lightColumn, lightColumn, lightColumn});

  for (const unsigned int precision : {unsigned{_PC_64}, unsigned{_PC_24}}) {
    for (const TieGrey& tie : tieGreys) {
      SCOPED_TRACE(testing::Message() << (precision == _PC_64 ? 64 : 24)
                                      << "-bit x87 precision, curveDepth " << tie.grey);
      this->setParam(DeviceParams::curveDepthIndex, tie.curveDepth);
      double channel = -1;
      {
        const X87Precision scope(precision);
        ASSERT_EQ(X87Precision::current(), precision);
        for (const X87Ending ending : {X87Ending::InRegister, X87Ending::ThroughDouble}) {
          ASSERT_TRUE(x87Luminance(leftGrey, ending) != doubleLuminance(leftGrey) ||
                      x87Luminance(rightGrey, ending) != doubleLuminance(rightGrey))
              << "x87 arithmetic gives the same: the case proves nothing";
        }
        channel = this->saveScreen(window.rect());
      }
      EXPECT_EQ(channel, 0.0);
      EXPECT_EQ(this->port.takeWritten(), expected);
      const std::optional<Bytes> snapshot = this->snapshot();
      ASSERT_TRUE(snapshot);
      expectBlockSnapshot(*snapshot, *bits, darkHalves);
    }
  }
}

}  // namespace
}  // namespace windowsscreen
