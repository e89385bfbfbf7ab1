#pragma once
// The sixteen exported entry points as the host calls them, for either text type. The driver
// checks its definitions against these types; a host resolves the names into them.

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "device/device_record.h"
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

  using GetDevInfo = std::int32_t(PQ207_STDCALL*)(Str* category, std::int32_t* flag1,
                                                  std::int32_t* flag2, std::int32_t platform,
                                                  Str* fileName);
  using DoHelp = std::int32_t(PQ207_STDCALL*)(Str* name, std::int32_t* topic);
  using SetSetIDispatch = std::int32_t(PQ207_STDCALL*)(Dispatch** object);
  using SetRunIDispatch = std::int32_t(PQ207_STDCALL*)(Dispatch** object);
  using InitDevSet = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device);
  using GetProperty = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, StrArray* names,
                                                   StrArray* values, ByteArray* flags);
  using EnumPropertyValue = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, Str* name,
                                                         StrArray* texts);
  using SetProperty = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, StrArray* names,
                                                   StrArray* values);
  using EditProperties = std::int32_t(PQ207_STDCALL*)(void*, std::uint8_t* changed, void*, void*,
                                                      void*, void*, void*, void*, void*);
  using EditProperty = std::int32_t(PQ207_STDCALL*)(void*, std::uint8_t* changed);
  using EditCustomProperty = std::int32_t(PQ207_STDCALL*)(void*);
  using GetChannel = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, StrArray* names,
                                                  IntArray* kinds);
  using InitDevRun = std::int32_t(PQ207_STDCALL*)(void*);
  using CollectDevData = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, void*,
                                                      DoubleArray* values, void*);
  using DevIOCtrl = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device, Str* command,
                                                 DoubleArray* values, void*);
  using ExitDevRun = std::int32_t(PQ207_STDCALL*)(DeviceRecord* device);
};

// The exported names, in the order of SvrEntryPoints' members.
inline constexpr std::array<std::string_view, 16> svrExportNames = {
    "SvrGetDevInfo",     "SvrDoHelp",         "SvrSetSetIDispatch",    "SvrSetRunIDispatch",
    "SvrInitDevSet",     "SvrGetProperty",    "SvrEnumPropertyValue",  "SvrSetProperty",
    "SvrEditProperties", "SvrEditProperty",   "SvrEditCustomProperty", "SvrGetChannel",
    "SvrInitDevRun",     "SvrCollectDevData", "SvrDevIOCtrl",          "SvrExitDevRun",
};

// The name a host resolves for entry point `index` of a library with texts of type Ch: on
// Windows the narrow library exports SvrEditProperty under its decorated name.
template <class Ch>
constexpr std::string_view svrExportName(std::size_t index) {
  if (std::is_same_v<Ch, char> && platform::narrowEditPropertyDecorated && index == 9) {
    return "_SvrEditProperty@8";
  }
  return svrExportNames[index];
}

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
