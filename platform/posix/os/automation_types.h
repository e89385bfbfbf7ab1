#pragma once
// Our own automation shapes where the system has none: IUnknown/IDispatch as abstract classes
// with the COM method order, VARIANT, DISPPARAMS (arguments in reverse order, as COM passes them)
// and BSTR (length-prefixed UTF-16 allocated by the platform library, so either side may free
// what the other made), with the services of OLE Automation that host and driver use.

#include <cstdint>

#include "os/abi.h"

namespace platform {

using HRESULT = std::int32_t;
using LCID = std::uint32_t;
using DISPID = std::int32_t;
using VARTYPE = std::uint16_t;
using OLECHAR = char16_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using LPOLESTR = OLECHAR*;
using BSTR = OLECHAR*;

struct GUID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
  friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;

inline constexpr IID IID_NULL{};
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
inline constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr std::uint16_t DISPATCH_METHOD = 1;
inline constexpr DISPID DISPID_UNKNOWN = -1;

enum VarEnum : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_BYREF = 0x4000,
};

class IUnknown;
class IDispatch;
class ITypeInfo;  // never defined: no type information is served

struct VARIANT {
  VARTYPE vt;
  std::uint16_t wReserved1;
  std::uint16_t wReserved2;
  std::uint16_t wReserved3;
  union {
    std::int64_t llVal;
    std::uint64_t ullVal;
    std::int32_t lVal;
    std::uint32_t ulVal;
    std::int16_t iVal;
    std::uint16_t uiVal;
    std::int8_t cVal;
    std::uint8_t bVal;
    std::int16_t boolVal;
    float fltVal;
    double dblVal;
    HRESULT scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    VARIANT* pvarVal;
    std::int32_t* plVal;
    float* pfltVal;
    BSTR* pbstrVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;

struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  std::uint32_t cArgs;
  std::uint32_t cNamedArgs;
};

struct EXCEPINFO {
  std::uint16_t wCode;
  std::uint16_t wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  std::uint32_t dwHelpContext;
  void* pvReserved;
  void* pfnDeferredFillIn;
  HRESULT scode;
};

// The object's lifetime is governed by AddRef/Release, never by delete through this type.
class IUnknown {
 public:
  virtual HRESULT PQ207_STDCALL QueryInterface(const IID& riid, void** object) = 0;
  virtual ULONG PQ207_STDCALL AddRef() = 0;
  virtual ULONG PQ207_STDCALL Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IDispatch : public IUnknown {
 public:
  virtual HRESULT PQ207_STDCALL GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT PQ207_STDCALL GetTypeInfo(UINT index, LCID lcid, ITypeInfo** typeInfo) = 0;
  virtual HRESULT PQ207_STDCALL GetIDsOfNames(const IID& riid, LPOLESTR* names, UINT count,
                                              LCID lcid, DISPID* ids) = 0;
  virtual HRESULT PQ207_STDCALL Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags,
                                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                       UINT* argError) = 0;

 protected:
  ~IDispatch() = default;
};

// OLE Automation's services, as the system's behave. A null BSTR is the empty text.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
void VariantInit(VARIANT* v);
// Frees what the variant owns (a BSTR, a reference on an interface) and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// Converts `src` to `type` (VT_I4, VT_R4, VT_R8 or VT_BSTR) into `dest`, which is cleared
// first; numbers convert to each other and to text, text converts to a number only when the
// whole of it (blanks aside) is one. `dest` may be `src`.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD flags, VARTYPE type);

}  // namespace platform
