// The sixteen exported entry points. Each one runs its work inside `guarded`, so that no
// exception (an allocation failure, say) ever crosses into the host: it becomes the entry
// point's failure result instead.

#include <cstdlib>
#include <ctime>
#include <new>

#include "commands/dispatch.h"
#include "device/automation_slots.h"
#include "device/constants.h"
#include "device/device_params_ops.h"
#include "driver/properties.h"
#include "driver/svr_exports.h"
#include "platform/clock.h"

// Exported by name with the system's standard calling convention (the callee pops its arguments).
#define PQ207_ENTRY_POINT extern "C" PQ207_EXPORTED std::int32_t PQ207_STDCALL

namespace {

using namespace pq207;
using platform::IDispatch;
using ByteFlags = platform::CTypedArray<std::uint8_t>;

template <class Work>
std::int32_t guarded(std::int32_t failure, Work work) noexcept {
  try {
    return work();
  } catch (...) {
    return failure;
  }
}

constexpr std::int32_t ok = 1;
constexpr std::int32_t failed = 0;

// The Windows CE build answers the identity query with 0 and fills in nothing.
constexpr bool answersDevInfo() { return !windowsCeBuild; }

bool usable(const DeviceRecord* record) { return record && record->paramBytes; }

}  // namespace

PQ207_ENTRY_POINT SvrGetDevInfo(CString* category, std::int32_t* flag1, std::int32_t* flag2,
                                std::int32_t platformIndex, CString* fileName) {
  if constexpr (!answersDevInfo()) {
    (void)category, (void)flag1, (void)flag2, (void)platformIndex, (void)fileName;
    return failed;
  } else {
    return guarded(failed, [&] {
      if (!category || !flag1 || !flag2 || !fileName) return failed;
      *category = constants().driverCategory;
      *flag1 = 1;
      *flag2 = 1;
      if (platformIndex == 0) *fileName = constants().driverFileU;
      if (platformIndex == 1) *fileName = constants().driverFileE;
      return ok;
    });
  }
}

PQ207_ENTRY_POINT SvrDoHelp(CString* name, std::int32_t* topic) {
  return guarded(failed, [&] {
    if (!name || !topic) return failed;
    *name = constants().driverName;
    *topic = helpTopic;
    return ok;
  });
}

PQ207_ENTRY_POINT SvrSetSetIDispatch(IDispatch** object) {
  setHostConfig(object ? *object : nullptr);
  return ok;
}

PQ207_ENTRY_POINT SvrSetRunIDispatch(IDispatch** object) {
  setHostRuntime(object ? *object : nullptr);
  return ok;
}

PQ207_ENTRY_POINT SvrInitDevSet(DeviceRecord* record) {
  return guarded(failed, [&] {
    if (!usable(record)) return failed;
    ensureParams(*record);
    return ok;
  });
}

PQ207_ENTRY_POINT SvrGetProperty(DeviceRecord* record, CStringArray* names, CStringArray* values,
                                 ByteFlags* flags) {
  return guarded(failed, [&] {
    if (!usable(record) || !names || !values || !flags) return failed;
    getProperties(*record, *names, *values, *flags);
    return ok;
  });
}

PQ207_ENTRY_POINT SvrEnumPropertyValue(DeviceRecord* record, CString* name, CStringArray* texts) {
  return guarded(failed, [&] {
    if (!usable(record) || !name || !texts) return failed;
    enumPropertyValues(*record, *name, *texts);
    return ok;
  });
}

PQ207_ENTRY_POINT SvrSetProperty(DeviceRecord* record, CStringArray* names, CStringArray* values) {
  return guarded(failed, [&] {
    if (!usable(record) || !names || !values) return failed;
    setProperties(*record, *names, *values);
    return ok;
  });
}

// The driver has no property dialogs of its own: the edit calls only report "changed".
PQ207_ENTRY_POINT SvrEditProperties(void*, std::uint8_t* changed, void*, void*, void*, void*, void*,
                                    void*, void*) {
  if (changed) *changed = 1;
  return ok;
}

PQ207_ENTRY_POINT SvrEditProperty(void*, std::uint8_t* changed) {
  if (changed) *changed = 1;
  return ok;
}

PQ207_ENTRY_POINT SvrEditCustomProperty(void*) { return ok; }

PQ207_ENTRY_POINT SvrGetChannel(DeviceRecord* record, CStringArray* names, CInt32Array* kinds) {
  return guarded(failed, [&] {
    if (!usable(record) || !names || !kinds) return failed;
    ensureParams(*record);
    names->SetSize(1);
    kinds->SetSize(1);
    (*names)[0] = constants().channelName;
    (*kinds)[0] = 1;
    return ok;
  });
}

PQ207_ENTRY_POINT SvrInitDevRun(void*) {
  std::srand(platform::tickCountMs());
  return ok;
}

PQ207_ENTRY_POINT SvrCollectDevData(DeviceRecord*, void*, CDoubleArray* values, void*) {
  if (values && values->GetSize() > 0) (*values)[0] = 0.0;
  return 0;
}

PQ207_ENTRY_POINT SvrDevIOCtrl(DeviceRecord* record, CString* command, CDoubleArray* values,
                               void*) {
  if (!values || values->GetSize() == 0) return 0;
  (*values)[0] = 1.0;
  // A record without its parameter array runs nothing: the commands read it.
  if (!record || !record->params || !command) return 0;
  if (guarded(failed, [&] { return runDeviceCommand(*record, *command) ? ok : failed; }) == ok) {
    (*values)[0] = 0.0;
  }
  return 0;
}

PQ207_ENTRY_POINT SvrExitDevRun(DeviceRecord* record) {
  if (record) releaseParams(*record);
  return ok;
}

// The definitions must match what hosts resolve them as.
#define PQ207_CHECK_SIGNATURE(name, ...) \
  static_assert(std::is_same_v<decltype(&name), SvrSignatures<TChar>::name>, #name);
PQ207_SVR_ENTRY_POINTS(PQ207_CHECK_SIGNATURE)
#undef PQ207_CHECK_SIGNATURE
