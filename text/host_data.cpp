#include "text/host_data.h"

#include <optional>
#include <string>

#include "device/automation_slots.h"
#include "device/text_convert.h"

namespace pq207 {
namespace {

using namespace platform;

// A BSTR owned for the length of one call.
class OwnedBstr {
 public:
  explicit OwnedBstr(TextView text) : b_(bstrFromText(text)) {
    if (!b_) throw std::bad_alloc();
  }
  ~OwnedBstr() { SysFreeString(b_); }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  BSTR get() const { return b_; }

 private:
  BSTR b_;
};

// A VARIANT cleared on every way out.
struct OwnedVariant {
  VARIANT v;
  OwnedVariant() { VariantInit(&v); }
  ~OwnedVariant() { VariantClear(&v); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
};

// Looks the method up (every time: identifiers are not cached) and invokes it with `args`
// (in COM's reverse order). The result as a 32-bit integer (0 when it is none), or nothing when
// the call fails.
std::optional<std::int32_t> callRuntime(std::u16string_view method, VARIANTARG* args,
                                        std::uint32_t count) {
  IDispatch* runtime = hostRuntime();
  if (!runtime) return std::nullopt;
  std::u16string methodName(method);
  LPOLESTR names[] = {oleChars(methodName.data())};
  DISPID id = DISPID_UNKNOWN;
  if (!succeeded(runtime->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
    return std::nullopt;
  }
  DISPPARAMS params{args, nullptr, count, 0};
  OwnedVariant result;
  if (!succeeded(runtime->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                 &result.v, nullptr, nullptr))) {
    return std::nullopt;
  }
  // No caller acts on the result: one that is no number is 0, and what the call filled in stands.
  OwnedVariant asInteger;
  if (!succeeded(VariantChangeType(&asInteger.v, &result.v, 0, VT_I4))) return 0;
  return asInteger.v.lVal;
}

void readBack(const VARIANT& v, std::int32_t& value) { value = v.lVal; }
void readBack(const VARIANT& v, float& value) { value = v.fltVal; }
void readBack(const VARIANT& v, CString& value) { value = textFromUtf16(bstrView(v.bstrVal)); }

// Prepares the VARIANT from the caller's value, calls "GetValueFromName" with it by reference,
// and reads the prepared type's field back (converting an answer of another type).
template <class T>
std::optional<std::int32_t> getValue(const CString& name, T& value, OwnedVariant& prepared) {
  const VARTYPE type = prepared.v.vt;
  OwnedBstr bstrName(name.view());
  VARIANTARG args[2];
  VariantInit(&args[0]);
  VariantInit(&args[1]);
  args[0].vt = VT_BYREF | VT_VARIANT;
  args[0].pvarVal = &prepared.v;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = bstrName.get();
  const std::optional<std::int32_t> result = callRuntime(u"GetValueFromName", args, 2);
  if (!result) return std::nullopt;
  if (prepared.v.vt == type) {
    readBack(prepared.v, value);
  } else {
    OwnedVariant converted;
    if (succeeded(VariantChangeType(&converted.v, &prepared.v, 0, type))) {
      readBack(converted.v, value);
    }
  }
  return result;
}

}  // namespace

std::int32_t hostGetDataType(const CString& name) {
  OwnedBstr bstrName(name.view());
  VARIANTARG arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = bstrName.get();
  return callRuntime(u"GetDataType", &arg, 1).value_or(0);
}

std::optional<std::int32_t> hostGetValue(const CString& name, std::int32_t& value) {
  OwnedVariant prepared;
  prepared.v.vt = VT_I4;
  prepared.v.lVal = value;
  return getValue(name, value, prepared);
}

std::optional<std::int32_t> hostGetValue(const CString& name, float& value) {
  OwnedVariant prepared;
  prepared.v.vt = VT_R4;
  prepared.v.fltVal = value;
  return getValue(name, value, prepared);
}

std::optional<std::int32_t> hostGetValue(const CString& name, CString& value) {
  OwnedVariant prepared;
  prepared.v.bstrVal = bstrFromText(value.view());
  if (!prepared.v.bstrVal) throw std::bad_alloc();
  prepared.v.vt = VT_BSTR;
  return getValue(name, value, prepared);
}

}  // namespace pq207
