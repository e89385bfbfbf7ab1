// Our own OLE Automation services: BSTRs from the C heap, counted, and the variant operations
// host and driver use.

#include "platform/automation.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace platform {
namespace {

std::atomic<long> liveBstrs{0};

// A BSTR points just past a 32-bit byte count and is followed by a terminating zero. The count
// is copied bytewise: a UTF-16 pointer promises only 2-byte alignment.
char* blockOf(BSTR text) { return reinterpret_cast<char*>(text) - sizeof(std::uint32_t); }

std::uint32_t byteCountOf(BSTR text) {
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, blockOf(text), sizeof bytes);
  return bytes;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
  if (bytes > std::numeric_limits<std::uint32_t>::max()) return nullptr;
  void* block = std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR));
  if (!block) return nullptr;
  const auto count = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &count, sizeof count);
  // malloc aligns the block for any type, so the text after the count is aligned for OLECHAR.
  BSTR result = static_cast<BSTR>(static_cast<void*>(static_cast<char*>(block) + sizeof count));
  if (text) {
    std::memcpy(result, text, bytes);
  } else {
    std::memset(result, 0, bytes);
  }
  result[length] = 0;
  ++liveBstrs;
  return result;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringView(std::u16string_view(text));
}

void SysFreeString(BSTR text) {
  if (!text) return;
  --liveBstrs;
  std::free(blockOf(text));
}

UINT SysStringLen(BSTR text) {
  return text ? byteCountOf(text) / static_cast<std::uint32_t>(sizeof(OLECHAR)) : 0;
}

long liveBstrCount() { return liveBstrs.load(); }

void VariantInit(VARIANT* v) {
  if (!v) return;
  std::memset(v, 0, sizeof(*v));
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if ((v->vt & VT_BYREF) == 0) {
    switch (v->vt) {
      case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
      case VT_UNKNOWN:
      case VT_DISPATCH:
        if (v->punkVal) v->punkVal->Release();
        break;
      default:
        break;
    }
  }
  VariantInit(v);
  return S_OK;
}

namespace {

// The variant's value as a double, when it is a number or a text that is wholly one.
bool numberOf(const VARIANT& v, double& out) {
  switch (v.vt) {
    case VT_EMPTY:
      out = 0;
      return true;
    case VT_I1:
      out = v.cVal;
      return true;
    case VT_UI1:
      out = v.bVal;
      return true;
    case VT_I2:
      out = v.iVal;
      return true;
    case VT_UI2:
      out = v.uiVal;
      return true;
    case VT_BOOL:
      out = v.boolVal ? -1 : 0;
      return true;
    case VT_I4:
    case VT_INT:
      out = v.lVal;
      return true;
    case VT_UI4:
    case VT_UINT:
      out = v.ulVal;
      return true;
    case VT_I8:
      out = static_cast<double>(v.llVal);
      return true;
    case VT_UI8:
      out = static_cast<double>(v.ullVal);
      return true;
    case VT_R4:
      out = v.fltVal;
      return true;
    case VT_R8:
      out = v.dblVal;
      return true;
    case VT_BSTR: {
      // Decimal notation only: strtod alone would also take hexadecimal, "inf" and "nan".
      constexpr std::string_view decimalChars = "0123456789+-.eE \t";
      std::string ascii;
      for (char16_t c : bstrView(v.bstrVal)) {
        if (c > 0x7F || decimalChars.find(static_cast<char>(c)) == std::string_view::npos) {
          return false;
        }
        ascii.push_back(static_cast<char>(c));
      }
      const auto first = ascii.find_first_not_of(" \t");
      const auto last = ascii.find_last_not_of(" \t");
      if (first == std::string::npos) return false;
      const std::string body = ascii.substr(first, last - first + 1);
      char* end = nullptr;
      out = std::strtod(body.c_str(), &end);
      // Beyond the range of a double the text reads as infinite: the conversion overflows.
      return end == body.c_str() + body.size();
    }
    default:
      return false;
  }
}

// As many significant digits as the source type holds, so 12.1f reads "12.1".
std::u16string textOf(double value, VARTYPE from) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", from == VT_R4 ? 7 : 15, value);
  return std::u16string(buf, buf + std::strlen(buf));
}

}  // namespace

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, WORD, VARTYPE type) {
  if (!dest || !src) return E_INVALIDARG;
  VARIANT result;
  VariantInit(&result);
  if (type == VT_BSTR) {
    if (src->vt == VT_BSTR) {
      result.bstrVal = SysAllocStringView(bstrView(src->bstrVal));
    } else {
      double number = 0;
      if (!numberOf(*src, number)) return DISP_E_TYPEMISMATCH;
      if (!std::isfinite(number)) return DISP_E_OVERFLOW;
      result.bstrVal = SysAllocStringView(textOf(number, src->vt));
    }
    if (!result.bstrVal) return E_OUTOFMEMORY;
    result.vt = VT_BSTR;
  } else {
    double number = 0;
    if (!numberOf(*src, number)) return DISP_E_TYPEMISMATCH;
    // As the system's, a number beyond the target type's range overflows.
    switch (type) {
      case VT_I4: {
        const double r = std::nearbyint(number);
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) return DISP_E_OVERFLOW;
        result.lVal = static_cast<std::int32_t>(r);
        break;
      }
      case VT_R4:
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return DISP_E_OVERFLOW;
        result.fltVal = static_cast<float>(number);
        break;
      case VT_R8:
        if (!std::isfinite(number)) return DISP_E_OVERFLOW;
        result.dblVal = number;
        break;
      default:
        return DISP_E_BADVARTYPE;
    }
    result.vt = type;
  }
  VariantClear(dest);  // dest may be src: the value is already taken
  *dest = result;
  return S_OK;
}

}  // namespace platform
