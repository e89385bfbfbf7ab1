#pragma once
// Every constant text of the driver, written once as UTF-16 and built into the build's text
// type when the library loads (code page 936 in the narrow build).

#include <array>
#include <cstdint>
#include <string_view>

#include "device/text_type.h"

namespace pq207 {

namespace literal {
inline constexpr std::u16string_view driverName = u"PQ207";
inline constexpr std::u16string_view driverCategory = u"微型打印机";
inline constexpr std::u16string_view driverFileU = u"PQ207U.drv";
inline constexpr std::u16string_view driverFileE = u"PQ207E.drv";
inline constexpr std::u16string_view channelName = u"通讯状态";
inline constexpr std::array<std::u16string_view, 4> paramNames = {
    u"设备类型", u"通讯等待时间(ms)", u"打印机超时值(s)", u"曲线颜色深度(0-255)"};
inline constexpr std::array<std::u16string_view, 3> printerKindTexts = {
    u"0 - 针式(有缓冲)", u"1 - 针式(无缓冲)", u"2 - 热敏(行点数大于255)"};
inline constexpr std::u16string_view hexPrefix = u"0X";
inline constexpr std::u16string_view keywordSet = u"SET";
inline constexpr std::u16string_view keywordPrint = u"PRINT";
inline constexpr std::u16string_view keywordSaveScreen = u"SAVESCREEN";
}  // namespace literal

inline constexpr std::int32_t helpTopic = 2102072502;  // 0x7D4B14B6
inline constexpr std::array<int, 4> enumCounts = {3, 0, 0, 0};
inline constexpr std::array<std::int32_t, 4> paramDefaults = {0, 100, 30, 10};

// The texts in the build's text type.
struct ConstantTexts {
  CString driverName;
  CString driverCategory;
  CString driverFileU;
  CString driverFileE;
  CString channelName;
  std::array<CString, 4> paramNames;
  std::array<CString, 3> printerKindTexts;
  CString hexPrefix;
  CString keywordSet;
  CString keywordPrint;
  CString keywordSaveScreen;
};

// Built when the library is loaded, freed when it is unloaded.
const ConstantTexts& constants();

}  // namespace pq207
