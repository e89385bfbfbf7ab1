#include "host/automation_object.h"

#include <cstdio>
#include <cstring>

#include "host/utf8_text.h"

namespace host {

using namespace platform;

void AutomationObject::setInteger(const std::u16string& name, std::int32_t value) {
  objects_[name] = DataObject{DataType::Integer, value, 0, {}};
}

void AutomationObject::setReal(const std::u16string& name, double value) {
  objects_[name] = DataObject{DataType::Real, 0, value, {}};
}

void AutomationObject::setText(const std::u16string& name, std::u16string_view value) {
  setTextUtf8(name, utf16ToUtf8(value));
}

void AutomationObject::setTextUtf8(const std::u16string& name, std::string value) {
  objects_[name] = DataObject{DataType::Text, 0, 0, std::move(value)};
}

void AutomationObject::remove(const std::u16string& name) { objects_.erase(name); }

const DataObject* AutomationObject::find(std::u16string_view name) const {
  const auto it = objects_.find(name);
  return it == objects_.end() ? nullptr : &it->second;
}

void AutomationObject::clearRecord() {
  lookups_.clear();
  invocations_.clear();
  lookupCount_ = 0;
  invocationCount_ = 0;
}

HRESULT AutomationObject::QueryInterface(const IID& riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The host owns the object; the counts only show what a driver did to it.
ULONG AutomationObject::AddRef() { return 1 + ++addRefs_ - releases_; }
ULONG AutomationObject::Release() { return 1 + addRefs_ - ++releases_; }

HRESULT AutomationObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT AutomationObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT AutomationObject::GetIDsOfNames(const IID& riid, LPOLESTR* names, UINT count, LCID lcid,
                                        DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  ++lookupCount_;
  if (recording_) {
    lookups_.push_back(
        {std::u16string(oleText(names[0]).substr(0, recordedNameLimit_)), riid, lcid, count});
  }
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    const std::u16string_view name = oleText(names[i]);
    ids[i] = DISPID_UNKNOWN;
    const bool known = !failLookups_ && i == 0;
    if (known && name == u"GetDataType") {
      ids[i] = getDataTypeId;
    } else if (known && name == u"GetValueFromName") {
      ids[i] = getValueFromNameId;
    } else {
      hr = DISP_E_UNKNOWNNAME;  // told to fail, a name after the first, or an unknown one
    }
  }
  return hr;
}

namespace {

std::u16string numberText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return std::u16string(buf, buf + std::strlen(buf));
}

void setResult(VARIANT* result, std::int32_t value) {
  if (!result) return;
  VariantClear(result);
  result->vt = VT_I4;
  result->lVal = value;
}

// A BSTR of a UTF-8 text, made in one block of its size.
BSTR bstrFromUtf8(std::string_view text) {
  const std::size_t units = utf16Length(text);
  if (units > UINT32_MAX / sizeof(OLECHAR)) return nullptr;
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(units));
  if (b) utf8ToUtf16Into(text, reinterpret_cast<char16_t*>(b));
  return b;
}

}  // namespace

// Fills `value` in the type it arrived in (or the forced answer type), as the host does.
HRESULT AutomationObject::getValue(const DataObject& object, VARIANT& value) const {
  const VARTYPE wanted = answerType_.value_or(value.vt);
  if (wanted == VT_EMPTY) return S_OK;  // leaves the caller's value as it came
  if (object.type != DataType::Text && wanted == VT_BSTR) {
    VariantClear(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringView(
        numberText(object.type == DataType::Integer ? object.integer : object.real));
    return S_OK;
  }
  VARIANT answer;
  VariantInit(&answer);
  switch (object.type) {
    case DataType::Integer:
      answer.vt = VT_I4;
      answer.lVal = object.integer;
      break;
    case DataType::Real:
      answer.vt = VT_R8;
      answer.dblVal = object.real;
      break;
    case DataType::Text:
      answer.bstrVal = bstrFromUtf8(object.text);
      if (!answer.bstrVal) return E_OUTOFMEMORY;
      answer.vt = VT_BSTR;
      if (wanted == VT_BSTR) {
        // The one BSTR made of the text is the caller's now: no second copy of a long text.
        VariantClear(&value);
        value = answer;
        return S_OK;
      }
      break;
  }
  // A text is answered to a numeric request only when it is wholly a number.
  const HRESULT hr = VariantChangeType(&value, &answer, 0, wanted);
  VariantClear(&answer);
  return hr;
}

HRESULT AutomationObject::Invoke(DISPID id, const IID& riid, LCID lcid, WORD flags,
                                 DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) {
  Invocation call{id, riid, lcid, flags, {}, 0, 0, result != nullptr};
  std::u16string_view name;
  // Arguments come in reverse order: the name is the last one.
  if (params && params->cArgs > 0 && params->rgvarg) {
    const VARIANT& nameArg = params->rgvarg[params->cArgs - 1];
    if (nameArg.vt == VT_BSTR) name = bstrView(nameArg.bstrVal);
    call.name = name.substr(0, recordedNameLimit_);
    if (params->cArgs > 1) {
      const VARIANT& valueArg = params->rgvarg[0];
      call.argumentType = valueArg.vt;
      if (valueArg.vt == (VT_BYREF | VT_VARIANT) && valueArg.pvarVal) {
        call.valueType = valueArg.pvarVal->vt;
      }
    }
  }
  ++invocationCount_;
  if (listener_) listener_(call);
  if (recording_) invocations_.push_back(std::move(call));
  if (failInvocations_) return E_FAIL;
  if (!params || !params->rgvarg) return DISP_E_BADPARAMCOUNT;
  const DataObject* object = find(name);
  if (id == getDataTypeId) {
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    setResult(result, object ? static_cast<std::int32_t>(object->type) : 0);
    return S_OK;
  }
  if (id == getValueFromNameId) {
    if (params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
    VARIANT& valueArg = params->rgvarg[0];
    if (valueArg.vt != (VT_BYREF | VT_VARIANT) || !valueArg.pvarVal) return DISP_E_TYPEMISMATCH;
    const bool found = object && succeeded(getValue(*object, *valueArg.pvarVal));
    if (wordResults_ && result) {
      VariantClear(result);
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocStringView(found ? u"found" : u"missing");
    } else {
      setResult(result, found ? 1 : 0);
    }
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace host
