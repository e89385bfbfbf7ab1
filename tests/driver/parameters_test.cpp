#include <array>

#include "support/driver_fixture.h"

namespace pq207test {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes defaultBytes = {0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00,
                            0x1E, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00};

const std::array<std::u16string_view, 4> paramNames = {u"设备类型", u"通讯等待时间(ms)",
                                                       u"打印机超时值(s)", u"曲线颜色深度(0-255)"};
const std::array<std::u16string_view, 3> kindTexts = {u"0 - 针式(有缓冲)", u"1 - 针式(无缓冲)",
                                                      u"2 - 热敏(行点数大于255)"};

Bytes streamBytes(const ByteStream& s) {
  return Bytes(s.bytes.GetData(), s.bytes.GetData() + s.bytes.GetSize());
}

template <class Ch>
class ParameterTest : public DriverTest<Ch> {
 protected:
  using typename DriverTest<Ch>::StrArray;

  StrArray allNames() const {
    return this->texts({paramNames[0], paramNames[1], paramNames[2], paramNames[3]});
  }
  // Sets one parameter through the grid as a host does: the four names, the current values,
  // one value changed.
  void setOne(host::HostDevice<Ch>& device, int index, std::u16string_view value) {
    auto grid = device.getProperties();
    grid.values[index] = this->text(value);
    EXPECT_EQ(device.setProperties(grid.names, grid.values), 1);
  }
  std::int32_t value(host::HostDevice<Ch>& device, int index) {
    return device.record().params->values[static_cast<std::size_t>(index)];
  }
};
TYPED_TEST_SUITE(ParameterTest, Flavours, FlavourNames);

TYPED_TEST(ParameterTest, EmptyStreamGivesDefaultsAndStoresThem) {
  auto device = this->newDevice();
  const auto grid = device->getProperties();
  ASSERT_EQ(grid.names.GetSize(), 4);
  ASSERT_EQ(grid.values.GetSize(), 4);
  ASSERT_EQ(grid.flags.GetSize(), 4);
  const std::array<std::u16string_view, 4> values = {kindTexts[0], u"100", u"30", u"10"};
  const std::array<std::uint8_t, 4> flags = {1, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(grid.names[i], this->text(paramNames[i]));
    EXPECT_EQ(grid.values[i], this->text(values[i]));
    EXPECT_EQ(grid.flags[i], flags[i]);
  }
  const ByteStream& s = device->stream();
  ASSERT_EQ(s.bytes.GetSize(), 16534);
  EXPECT_EQ(Bytes(s.bytes.GetData(), s.bytes.GetData() + 16), defaultBytes);
  for (int i = 16; i < s.bytes.GetSize(); ++i) ASSERT_EQ(s.bytes[i], 0) << i;
  EXPECT_EQ(s.cursor, 16);
  EXPECT_EQ(s.storing, 1u);
  EXPECT_EQ(device->savedBytes(), defaultBytes);

  // The next store trims the stream to what it wrote.
  EXPECT_EQ(device->setProperties(grid.names, grid.values), 1);
  EXPECT_EQ(streamBytes(device->stream()), defaultBytes);
}

TYPED_TEST(ParameterTest, StoredBytesLoadLittleEndian) {
  auto device = this->newDevice();
  Bytes stored = defaultBytes;
  stored[0] = 2;
  stored[12] = 0xC8;
  device->restoreBytes(stored);
  const auto grid = device->getProperties();
  EXPECT_EQ(grid.values[0], this->text(kindTexts[2]));
  EXPECT_EQ(grid.values[1], this->text(u"100"));
  EXPECT_EQ(grid.values[2], this->text(u"30"));
  EXPECT_EQ(grid.values[3], this->text(u"200"));
}

TYPED_TEST(ParameterTest, ShortStreamLoadsWholeValuesOnlyAndIsNotRewritten) {
  for (int size = 1; size <= 15; ++size) {
    SCOPED_TRACE(size);
    auto device = this->newDevice();
    Bytes stored(defaultBytes.begin(), defaultBytes.begin() + size);
    stored[0] = 1;  // deviceType 1 when its four bytes are there
    device->restoreBytes(stored);
    this->svr().initDevSet(&device->record());
    const std::array<std::int32_t, 4> full = {1, 100, 30, 10};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(this->value(*device, i),
                (i + 1) * 4 <= size ? full[static_cast<std::size_t>(i)] : 0)
          << "parameter " << i;
    }
    EXPECT_EQ(streamBytes(device->stream()), stored);
  }
}

TYPED_TEST(ParameterTest, FreeValueRules) {
  struct Case {
    std::u16string_view typed;
    std::int32_t expected;
  };
  const Case cases[] = {
      {u"0x1f", 31},
      {u" 42 ", 42},
      {u"-5", -5},
      {u"12abc", 12},
      {u"abc", 0},
      {u"   ", 0},
      {u"-0X10", 16},
      {u"ABC0X10", 16},
      {u"\t7\r\n", 7},
      {u"+8", 8},
      {u"0X", 0},
      {u"0x0x1A", 26},
      {u"x0xff", 255},
      {u"2147483647", 2147483647},
      // Digits beyond the 32-bit range wrap to the low 32 bits.
      {u"4294967297", 1},
      {u"0x100000010", 16},
      {u"-2147483649", 2147483647},
      {u"１２", 0},
      {u"7 8", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    auto device = this->newDevice();
    this->setOne(*device, 3, c.typed);
    EXPECT_EQ(this->value(*device, 3), c.expected);
  }
}

TYPED_TEST(ParameterTest, EmptyValueLeavesParameterAndStillStoresAll) {
  auto device = this->newDevice();
  auto names = this->allNames();
  auto values = this->texts({kindTexts[1], u"", u"-5", u"200"});
  EXPECT_EQ(device->setProperties(names, values), 1);
  const Bytes expected = {0x01, 0, 0, 0, 0x64, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0xC8, 0, 0, 0};
  EXPECT_EQ(streamBytes(device->stream()), expected);
}

TYPED_TEST(ParameterTest, EnumeratedValueMustMatchAKindTextExactly) {
  struct Case {
    std::u16string_view typed;
    std::int32_t expected;
  };
  const Case cases[] = {
      {kindTexts[2], 2},         {kindTexts[1], 1}, {u"2", 0}, {u"2 - 热敏(行点数大于255) ", 0},
      {u" 1 - 针式(无缓冲)", 0}, {u"", 0},
  };
  for (const Case& c : cases) {
    auto device = this->newDevice();
    this->setOne(*device, 0, c.typed);
    EXPECT_EQ(this->value(*device, 0), c.expected);
  }
}

TYPED_TEST(ParameterTest, NamesAreMatchedByPositionIgnoringLetterCase) {
  auto device = this->newDevice();
  auto names = this->texts({paramNames[0], u"通讯等待时间(MS)", paramNames[2], paramNames[3]});
  auto values = this->texts({kindTexts[0], u"250", u"30", u"10"});
  device->setProperties(names, values);
  EXPECT_EQ(this->value(*device, 1), 250);

  // The name of parameter 1 at position 2 changes neither parameter 1 nor 2.
  names = this->texts({paramNames[0], u"other", paramNames[1], paramNames[3]});
  values = this->texts({kindTexts[0], u"7", u"8", u"9"});
  device->setProperties(names, values);
  EXPECT_EQ(this->value(*device, 1), 250);
  EXPECT_EQ(this->value(*device, 2), 30);
  EXPECT_EQ(this->value(*device, 3), 9);
}

TYPED_TEST(ParameterTest, ShortArraysTakeOnlyPositionsBothHold) {
  auto device = this->newDevice();
  auto names = this->texts({paramNames[0], paramNames[1]});
  auto values = this->texts({kindTexts[1], u"5", u"6", u"7"});
  EXPECT_EQ(device->setProperties(names, values), 1);
  EXPECT_EQ(this->value(*device, 0), 1);
  EXPECT_EQ(this->value(*device, 1), 5);
  EXPECT_EQ(this->value(*device, 2), 30);
  names = this->allNames();
  values = this->texts({kindTexts[2]});
  EXPECT_EQ(device->setProperties(names, values), 1);
  EXPECT_EQ(this->value(*device, 0), 2);
  EXPECT_EQ(this->value(*device, 1), 5);
  typename TestFixture::StrArray none;
  EXPECT_EQ(device->setProperties(none, none), 1);
  EXPECT_EQ(device->stream().bytes.GetSize(), 16);
}

TYPED_TEST(ParameterTest, EnumListsKindTextsAfterWhatIsThere) {
  auto device = this->newDevice();
  auto texts = this->texts({u"already"});
  auto name = this->text(paramNames[0]);
  EXPECT_EQ(this->svr().enumPropertyValue(&device->record(), &name, &texts), 1);
  ASSERT_EQ(texts.GetSize(), 4);
  EXPECT_EQ(texts[0], this->text(u"already"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i + 1], this->text(kindTexts[i]));

  for (auto other : {paramNames[2], std::u16string_view(u"nothing")}) {
    auto none = this->texts({});
    name = this->text(other);
    EXPECT_EQ(this->svr().enumPropertyValue(&device->record(), &name, &none), 1);
    EXPECT_EQ(none.GetSize(), 0);
  }
}

TYPED_TEST(ParameterTest, ValuesSurviveEndOfRun) {
  auto device = this->newDevice();
  this->setOne(*device, 2, u"45");
  EXPECT_EQ(device->exitRun(), 1);
  EXPECT_EQ(device->record().params, nullptr);
  EXPECT_EQ(device->getProperties().values[2], this->text(u"45"));

  // As a host does with its project: the saved bytes, restored into a new stream.
  const Bytes saved = device->savedBytes();
  auto reopened = this->newDevice();
  reopened->restoreBytes(saved);
  EXPECT_EQ(reopened->getProperties().values[2], this->text(u"45"));
}

TYPED_TEST(ParameterTest, UnknownStoredKindShowsAsBufferedDotMatrix) {
  for (std::uint8_t kind : {3, 0xFF}) {
    auto device = this->newDevice();
    Bytes stored = defaultBytes;
    stored[0] = kind;
    stored[1] = stored[2] = stored[3] = kind == 0xFF ? 0xFF : 0;
    device->restoreBytes(stored);
    const auto grid = device->getProperties();
    EXPECT_EQ(grid.values[0], this->text(kindTexts[0]));
    EXPECT_EQ(grid.flags[0], 1);
  }
}

}  // namespace
}  // namespace pq207test
