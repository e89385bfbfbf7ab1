#pragma once
// The system's own automation types and services: IDispatch, VARIANT and BSTR from the Windows
// headers, SysAllocString, VariantClear and VariantChangeType from OLEAUT32.

// The OLE headers build on the types of <windows.h>, which must come first.
#include <windows.h>

#include <oleauto.h>

#include "os/abi.h"

namespace platform {

using ::BSTR;
using ::DISPID;
using ::DISPPARAMS;
using ::EXCEPINFO;
using ::GUID;
using ::HRESULT;
using ::IDispatch;
using ::IID;
using ::ITypeInfo;
using ::IUnknown;
using ::LCID;
using ::LPOLESTR;
using ::OLECHAR;
using ::UINT;
using ::ULONG;
using ::VARIANT;
using ::VARIANTARG;
using ::VARTYPE;
using ::WORD;

using ::GUID_NULL;  // IID_NULL is its other name
using ::IID_IDispatch;
using ::IID_IUnknown;

using ::VT_BOOL;
using ::VT_BSTR;
using ::VT_BYREF;
using ::VT_DISPATCH;
using ::VT_EMPTY;
using ::VT_ERROR;
using ::VT_I1;
using ::VT_I2;
using ::VT_I4;
using ::VT_I8;
using ::VT_INT;
using ::VT_NULL;
using ::VT_R4;
using ::VT_R8;
using ::VT_UI1;
using ::VT_UI2;
using ::VT_UI4;
using ::VT_UI8;
using ::VT_UINT;
using ::VT_UNKNOWN;
using ::VT_VARIANT;

using ::SysAllocString;
using ::SysAllocStringLen;
using ::SysFreeString;
using ::SysStringLen;
using ::VariantChangeType;
using ::VariantClear;
using ::VariantInit;

}  // namespace platform
