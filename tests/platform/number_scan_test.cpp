// Reading a 32-bit integer as sscanf/swscanf read "%d" and "%X": blanks, a sign, digits, and
// digits beyond 32 bits wrapping to the low 32 bits of the exact value with the sign applied.

#include "platform/number_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "unit_text.h"

namespace pq207test {
namespace {

struct ScanCase {
  std::string_view text;
  int base;
  std::optional<std::int32_t> value;
};

constexpr std::int32_t int32Min = INT32_MIN;

const ScanCase scanCases[] = {
    {"12abc", 10, 12},
    {"  -5", 10, -5},
    {"+7", 10, 7},
    {"\t\r\n\v\f 42 ", 10, 42},
    {"0012", 10, 12},
    {"-0", 10, 0},
    {"abc", 10, std::nullopt},
    {"", 10, std::nullopt},
    {"   ", 10, std::nullopt},
    {"-", 10, std::nullopt},
    {"+-5", 10, std::nullopt},
    {"- 5", 10, std::nullopt},
    {"0x10", 10, 0},
    {"1f", 10, 1},
    {"2147483647", 10, INT32_MAX},
    {"-2147483648", 10, int32Min},
    {"4294967297", 10, 1},
    {"2147483648", 10, int32Min},
    {"-2147483649", 10, INT32_MAX},
    {"99999999999999999999", 10, static_cast<std::int32_t>(0x630FFFFFu)},
    {"1f", 16, 31},
    {"1F", 16, 31},
    {"0x1F", 16, 31},
    {"0X1f", 16, 31},
    {"  -0x10", 16, -16},
    {"0x", 16, 0},
    {"0xg", 16, 0},
    {"x1", 16, std::nullopt},
    {"zz", 16, std::nullopt},
    {"", 16, std::nullopt},
    {"ffffffff", 16, -1},
    {"80000000", 16, int32Min},
    {"123456789", 16, 0x23456789},
    {"-1", 16, -1},
    {"1g", 16, 1},
};

template <class Ch>
class ScanInt32Test : public testing::Test {};
TYPED_TEST_SUITE(ScanInt32Test, CharTypes, CharTypeNames);

TYPED_TEST(ScanInt32Test, ReadsLikeTheRuntimeScanner) {
  for (const ScanCase& c : scanCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" base " << c.base);
    const std::basic_string<TypeParam> text = unitText<TypeParam>(c.text);
    EXPECT_EQ(platform::scanInt32<TypeParam>(text, c.base), c.value);
  }
}

TEST(ScanInt32, StopsAtTheEndOfTheViewNotAtAZero) {
  const std::string_view digits("123456", 3);
  EXPECT_EQ(platform::scanInt32<char>(digits, 10), 123);
  EXPECT_EQ(platform::scanInt32<char>(std::string_view("7\0"
                                                       "8",
                                                       3),
                                      10),
            7);
  // A code page 936 character is no digit and no blank, in either byte.
  EXPECT_EQ(platform::scanInt32<char>("\xA3\xB1", 10), std::nullopt);
  EXPECT_EQ(platform::scanInt32<char16_t>(u"\uFF11", 10), std::nullopt);
}

}  // namespace
}  // namespace pq207test
