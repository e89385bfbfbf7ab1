#pragma once
// The sixteen exported entry points, listed once. Everything else that names them is made from
// this list: the signature types, the names and the host's table (svr_exports.h), the signature
// checks beside the definitions, and, read by CMake at configure time (driver/CMakeLists.txt),
// the Windows module definition files and the GNU export map.
//
// A header rather than a CMake list: the host and the checks need each entry point's parameter
// types, which the compiler should read as code, not as text pasted into a generated file; CMake
// needs only the first four columns, which it takes from here with one regular expression.
//
// X(name, member, argument bytes, export, (parameters))
//   member     the entry point's slot in SvrEntryPoints
//   bytes      the bytes of arguments (every argument one 32-bit word): the stdcall decoration
//   export     plain, or decorated: the narrow Windows library exports it as _name@bytes
//   parameters in terms of SvrSignatures' Str, StrArray, ByteArray, IntArray, DoubleArray,
//              Dispatch and DeviceRecord
// Keep each entry on one line: CMake reads the list line by line.

// clang-format off
#define PQ207_SVR_ENTRY_POINTS(X) \
  X(SvrGetDevInfo, getDevInfo, 20, plain, (Str* category, std::int32_t* flag1, std::int32_t* flag2, std::int32_t platform, Str* fileName)) \
  X(SvrDoHelp, doHelp, 8, plain, (Str* name, std::int32_t* topic)) \
  X(SvrSetSetIDispatch, setSetIDispatch, 4, plain, (Dispatch** object)) \
  X(SvrSetRunIDispatch, setRunIDispatch, 4, plain, (Dispatch** object)) \
  X(SvrInitDevSet, initDevSet, 4, plain, (DeviceRecord* device)) \
  X(SvrGetProperty, getProperty, 16, plain, (DeviceRecord* device, StrArray* names, StrArray* values, ByteArray* flags)) \
  X(SvrEnumPropertyValue, enumPropertyValue, 12, plain, (DeviceRecord* device, Str* name, StrArray* texts)) \
  X(SvrSetProperty, setProperty, 12, plain, (DeviceRecord* device, StrArray* names, StrArray* values)) \
  X(SvrEditProperties, editProperties, 36, plain, (void*, std::uint8_t* changed, void*, void*, void*, void*, void*, void*, void*)) \
  X(SvrEditProperty, editProperty, 8, decorated, (void*, std::uint8_t* changed)) \
  X(SvrEditCustomProperty, editCustomProperty, 4, plain, (void*)) \
  X(SvrGetChannel, getChannel, 12, plain, (DeviceRecord* device, StrArray* names, IntArray* kinds)) \
  X(SvrInitDevRun, initDevRun, 4, plain, (void*)) \
  X(SvrCollectDevData, collectDevData, 16, plain, (DeviceRecord* device, void*, DoubleArray* values, void*)) \
  X(SvrDevIOCtrl, devIOCtrl, 16, plain, (DeviceRecord* device, Str* command, DoubleArray* values, void*)) \
  X(SvrExitDevRun, exitDevRun, 4, plain, (DeviceRecord* device))
// clang-format on
