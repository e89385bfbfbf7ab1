#pragma once
// The sixteen exported entry points as the host calls them, for either text type. The driver
// checks its definitions against these types; a host resolves the names into them.

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/device_record.h"
#include "platform/automation.h"
#include "platform/class_library.h"

template <class Ch>
struct SvrSignatures {
  using Str = platform::CStringT<Ch>;
  using StrArray = platform::CStringArrayT<Ch>;
  using ByteArray = platform::CTypedArray<std::uint8_t>;
  using IntArray = platform::CTypedArray<std::int32_t>;
  using DoubleArray = platform::CTypedArray<double>;
  using Dispatch = platform::IDispatch;

  using GetDevInfo = std::int32_t (*)(Str* category, std::int32_t* flag1, std::int32_t* flag2,
                                      std::int32_t platform, Str* fileName);
  using DoHelp = std::int32_t (*)(Str* name, std::int32_t* topic);
  using SetSetIDispatch = std::int32_t (*)(Dispatch** object);
  using SetRunIDispatch = std::int32_t (*)(Dispatch** object);
  using InitDevSet = std::int32_t (*)(DeviceRecord* device);
  using GetProperty = std::int32_t (*)(DeviceRecord* device, StrArray* names, StrArray* values,
                                       ByteArray* flags);
  using EnumPropertyValue = std::int32_t (*)(DeviceRecord* device, Str* name, StrArray* texts);
  using SetProperty = std::int32_t (*)(DeviceRecord* device, StrArray* names, StrArray* values);
  using EditProperties = std::int32_t (*)(void*, std::uint8_t* changed, void*, void*, void*, void*,
                                          void*, void*, void*);
  using EditProperty = std::int32_t (*)(void*, std::uint8_t* changed);
  using EditCustomProperty = std::int32_t (*)(void*);
  using GetChannel = std::int32_t (*)(DeviceRecord* device, StrArray* names, IntArray* kinds);
  using InitDevRun = std::int32_t (*)(void*);
  using CollectDevData = std::int32_t (*)(DeviceRecord* device, void*, DoubleArray* values, void*);
  using DevIOCtrl = std::int32_t (*)(DeviceRecord* device, Str* command, DoubleArray* values,
                                     void*);
  using ExitDevRun = std::int32_t (*)(DeviceRecord* device);
};

// The exported names, in the order of SvrEntryPoints' members.
inline constexpr std::array<std::string_view, 16> svrExportNames = {
    "SvrGetDevInfo",     "SvrDoHelp",         "SvrSetSetIDispatch",    "SvrSetRunIDispatch",
    "SvrInitDevSet",     "SvrGetProperty",    "SvrEnumPropertyValue",  "SvrSetProperty",
    "SvrEditProperties", "SvrEditProperty",   "SvrEditCustomProperty", "SvrGetChannel",
    "SvrInitDevRun",     "SvrCollectDevData", "SvrDevIOCtrl",          "SvrExitDevRun",
};

template <class Ch>
struct SvrEntryPoints {
  using S = SvrSignatures<Ch>;
  typename S::GetDevInfo getDevInfo = nullptr;
  typename S::DoHelp doHelp = nullptr;
  typename S::SetSetIDispatch setSetIDispatch = nullptr;
  typename S::SetRunIDispatch setRunIDispatch = nullptr;
  typename S::InitDevSet initDevSet = nullptr;
  typename S::GetProperty getProperty = nullptr;
  typename S::EnumPropertyValue enumPropertyValue = nullptr;
  typename S::SetProperty setProperty = nullptr;
  typename S::EditProperties editProperties = nullptr;
  typename S::EditProperty editProperty = nullptr;
  typename S::EditCustomProperty editCustomProperty = nullptr;
  typename S::GetChannel getChannel = nullptr;
  typename S::InitDevRun initDevRun = nullptr;
  typename S::CollectDevData collectDevData = nullptr;
  typename S::DevIOCtrl devIOCtrl = nullptr;
  typename S::ExitDevRun exitDevRun = nullptr;
};
