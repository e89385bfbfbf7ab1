// Every entry point of the shipped DLLs, called through a pointer of its declared type, removes
// exactly the arguments it was given: a host compiled against those types keeps its stack.

#include <iterator>
#include <string>
#include <type_traits>

#include "measured_call.h"
#include "support/driver_fixture.h"
#include "support/shipped_driver.h"

namespace pq207test {
namespace {

extern "C" __attribute__((noinline))
std::int32_t __cdecl sumLeavingArguments(std::int32_t a, std::int32_t b, std::int32_t c) {
  return a + b + c;
}

extern "C" __attribute__((noinline)) std::int32_t PQ207_STDCALL
sumRemovingArguments(std::int32_t a, std::int32_t b, std::int32_t c) {
  return a + b + c;
}

TEST(MeasuredCallTest, SeesACalleeThatDoesNotRemoveExactlyItsArguments) {
  const MeasuredCall leaving = measureCall(&sumLeavingArguments, 1, 2, 4);
  EXPECT_EQ(leaving.result, 7u);
  EXPECT_EQ(leaving.stackDrift, 12);

  const MeasuredCall removing = measureCall(&sumRemovingArguments, 1, 2, 4);
  EXPECT_EQ(removing.result, 7u);
  EXPECT_EQ(removing.stackDrift, 0);

  // Given one word fewer than it takes, a standard-call callee removes one word too many.
  const void* address = reinterpret_cast<const void*>(&sumRemovingArguments);
  const std::uint32_t words[] = {1, 2, 4};
  EXPECT_EQ(callWithWords(address, words, 2).stackDrift, -4);
}

template <class Ch>
class ShippedStackTest : public ::testing::Test {
 protected:
  ShippedStackTest() : driver(Shipped<Ch>::file) {}
  host::DriverLibrary<Ch> driver;
};
TYPED_TEST_SUITE(ShippedStackTest, Flavours, FlavourNames);

TYPED_TEST(ShippedStackTest, EveryEntryPointRemovesExactlyItsArguments) {
  using S = SvrSignatures<TypeParam>;
  const SvrEntryPoints<TypeParam>& svr = this->driver.svr();
  host::HostDevice<TypeParam> device(this->driver);
  DeviceRecord* record = &device.record();
  typename S::Str category, file, help;
  typename S::Str command = host::toDriverText<TypeParam>(u"NOSUCH(1)");
  std::int32_t flag1 = 0, flag2 = 0, topic = 0;
  platform::IDispatch* none = nullptr;
  typename S::StrArray names, values, kindTexts, channelNames;
  typename S::ByteArray flags;
  typename S::IntArray channelKinds;
  typename S::DoubleArray channel;
  channel.SetSize(1);
  std::uint8_t changedAll = 0, changedOne = 0;
  const std::int32_t devInfoAnswer = std::is_same_v<TypeParam, char> ? 1 : 0;

  struct Call {
    MeasuredCall measured;
    std::uint32_t expectedResult;
  };
  // In the order of svrExportNames; braces run the calls left to right.
  const Call calls[] = {
      {measureCall(svr.getDevInfo, &category, &flag1, &flag2, 0, &file), devInfoAnswer},
      {measureCall(svr.doHelp, &help, &topic), 1},
      {measureCall(svr.setSetIDispatch, &none), 1},
      {measureCall(svr.setRunIDispatch, &none), 1},
      {measureCall(svr.initDevSet, record), 1},
      {measureCall(svr.getProperty, record, &names, &values, &flags), 1},
      {measureCall(svr.enumPropertyValue, record, &names[DeviceParams::deviceTypeIndex],
                   &kindTexts),
       1},
      {measureCall(svr.setProperty, record, &names, &values), 1},
      {measureCall(svr.editProperties, nullptr, &changedAll, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr),
       1},
      {measureCall(svr.editProperty, nullptr, &changedOne), 1},
      {measureCall(svr.editCustomProperty, nullptr), 1},
      {measureCall(svr.getChannel, record, &channelNames, &channelKinds), 1},
      {measureCall(svr.initDevRun, nullptr), 1},
      {measureCall(svr.collectDevData, record, nullptr, &channel, nullptr), 0},
      {measureCall(svr.devIOCtrl, record, &command, &channel, nullptr), 0},
      {measureCall(svr.exitDevRun, record), 1},
  };
  ASSERT_EQ(std::size(calls), svrExportNames.size());
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(std::string(svrExportName<TypeParam>(i)));
    EXPECT_EQ(calls[i].measured.stackDrift, 0);
    EXPECT_EQ(calls[i].measured.result, calls[i].expectedResult);
  }
  // The calls did their work, with the arguments where the callees looked for them.
  EXPECT_EQ(topic, 2102072502);
  EXPECT_EQ(names.GetSize(), DeviceParams::count);
  EXPECT_EQ(kindTexts.GetSize(), 3);
  EXPECT_EQ(changedAll, 1);
  EXPECT_EQ(changedOne, 1);
  EXPECT_EQ(channelNames.GetSize(), 1);
  EXPECT_EQ(channel[0], 1.0);  // the unknown command failed
  EXPECT_EQ(record->params, nullptr);
}

}  // namespace
}  // namespace pq207test
