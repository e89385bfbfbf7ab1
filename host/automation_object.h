#pragma once
// The host's run-time automation object: a table of named data objects that answers
// "GetDataType" and "GetValueFromName" as the panel software does. It counts every call and
// AddRef/Release, records the calls while asked to and hands each to a listener as it comes, and
// can be told to misbehave, so tests see exactly what a driver asks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"

namespace host {

enum class DataType : std::int32_t { Integer = 1, Real = 2, Text = 3 };

struct DataObject {
  DataType type = DataType::Text;
  std::int32_t integer = 0;
  double real = 0;
  std::string text;  // UTF-8: a long text costs the least here, and becomes a BSTR only when asked
};

class AutomationObject final : public platform::IDispatch {
 public:
  static constexpr platform::DISPID getDataTypeId = 1;
  static constexpr platform::DISPID getValueFromNameId = 2;

  struct Lookup {
    std::u16string name;
    platform::IID riid;
    platform::LCID lcid;
    std::uint32_t count;
  };
  struct Invocation {
    platform::DISPID id;
    platform::IID riid;
    platform::LCID lcid;
    std::uint16_t flags;
    std::u16string name;                 // the first argument
    platform::VARTYPE argumentType = 0;  // the type of the value argument (GetValueFromName)
    platform::VARTYPE valueType = 0;     // the type of the VARIANT it points to
    bool resultRequested = false;
  };

  AutomationObject() = default;
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // The data objects.
  void setInteger(const std::u16string& name, std::int32_t value);
  void setReal(const std::u16string& name, double value);
  void setText(const std::u16string& name, std::u16string_view value);
  void setTextUtf8(const std::u16string& name, std::string value);
  void remove(const std::u16string& name);
  const DataObject* find(std::u16string_view name) const;

  // What the driver did: every call is counted; the record holds them while recording is on (the
  // default), and the listener, when there is one, sees each invocation as it comes. A host that
  // runs commands of any length turns the record off: it would keep two entries an argument.
  const std::vector<Lookup>& lookups() const { return lookups_; }
  const std::vector<Invocation>& invocations() const { return invocations_; }
  std::uint64_t lookupCount() const { return lookupCount_; }
  std::uint64_t invocationCount() const { return invocationCount_; }
  void setRecording(bool recording) { recording_ = recording; }
  void setInvocationListener(std::function<void(const Invocation&)> listener) {
    listener_ = std::move(listener);
  }
  void clearRecord();  // the counts too
  // Names longer than this are recorded cut to it: a literal the driver asks about may be as long
  // as the text it prints.
  void setRecordedNameLimit(std::size_t limit) { recordedNameLimit_ = limit; }
  std::uint32_t addRefCalls() const { return addRefs_; }
  std::uint32_t releaseCalls() const { return releases_; }

  // Misbehaviour on demand.
  void setFailLookups(bool fail) { failLookups_ = fail; }
  void setFailInvocations(bool fail) { failInvocations_ = fail; }
  // Answers GetValueFromName in this type instead of the type received (VT_EMPTY: leaves it).
  void setAnswerType(std::optional<platform::VARTYPE> type) { answerType_ = type; }
  // Gives GetValueFromName a result that is no number (a text) in place of its 1 or 0.
  void setWordResults(bool words) { wordResults_ = words; }

  // IUnknown
  platform::HRESULT PQ207_STDCALL QueryInterface(const platform::IID& riid, void** object) override;
  platform::ULONG PQ207_STDCALL AddRef() override;
  platform::ULONG PQ207_STDCALL Release() override;
  // IDispatch
  platform::HRESULT PQ207_STDCALL GetTypeInfoCount(platform::UINT* count) override;
  platform::HRESULT PQ207_STDCALL GetTypeInfo(platform::UINT index, platform::LCID lcid,
                                              platform::ITypeInfo** info) override;
  platform::HRESULT PQ207_STDCALL GetIDsOfNames(const platform::IID& riid,
                                                platform::LPOLESTR* names, platform::UINT count,
                                                platform::LCID lcid,
                                                platform::DISPID* ids) override;
  platform::HRESULT PQ207_STDCALL Invoke(platform::DISPID id, const platform::IID& riid,
                                         platform::LCID lcid, platform::WORD flags,
                                         platform::DISPPARAMS* params, platform::VARIANT* result,
                                         platform::EXCEPINFO* exception,
                                         platform::UINT* argError) override;

 private:
  platform::HRESULT getValue(const DataObject& object, platform::VARIANT& value) const;

  std::map<std::u16string, DataObject, std::less<>> objects_;
  std::vector<Lookup> lookups_;
  std::vector<Invocation> invocations_;
  std::uint64_t lookupCount_ = 0;
  std::uint64_t invocationCount_ = 0;
  bool recording_ = true;
  std::function<void(const Invocation&)> listener_;
  std::uint32_t addRefs_ = 0;
  std::uint32_t releases_ = 0;
  std::size_t recordedNameLimit_ = std::u16string::npos;
  bool failLookups_ = false;
  bool failInvocations_ = false;
  std::optional<platform::VARTYPE> answerType_;
  bool wordResults_ = false;
};

}  // namespace host
