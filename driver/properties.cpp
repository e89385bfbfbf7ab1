#include "driver/properties.h"

#include <algorithm>

#include "device/constants.h"
#include "device/device_params_ops.h"
#include "platform/number_scan.h"

namespace pq207 {
namespace {

// Where parameter i's texts begin in printerKindTexts.
int enumStart(int i) {
  int start = 0;
  for (int k = 0; k < i; ++k) start += enumCounts[static_cast<std::size_t>(k)];
  return start;
}

bool isEnumerated(int i) { return enumCounts[static_cast<std::size_t>(i)] > 0; }

const CString& enumText(int i, int position) {
  const int at = enumStart(i) + position;
  return constants().printerKindTexts[static_cast<std::size_t>(at)];
}

// A free value as typed into the grid: trimmed, upper-cased, "0X" anywhere starts a hexadecimal
// number; nothing readable gives 0.
std::int32_t readFreeValue(CString text) {
  text.Trim();
  text.MakeUpper();
  const int hex = text.Find(constants().hexPrefix);
  const auto number = hex >= 0 ? platform::scanInt32<TChar>(
                                     text.Mid(hex + constants().hexPrefix.GetLength()).view(), 16)
                               : platform::scanInt32<TChar>(text.view(), 10);
  return number.value_or(0);
}

}  // namespace

void getProperties(DeviceRecord& record, CStringArray& names, CStringArray& values,
                   CByteArray& flags) {
  ensureParams(record);
  const DeviceParams& params = *record.params;
  names.SetSize(DeviceParams::count);
  values.SetSize(DeviceParams::count);
  flags.SetSize(DeviceParams::count);
  for (int i = 0; i < DeviceParams::count; ++i) {
    names[i] = constants().paramNames[static_cast<std::size_t>(i)];
    if (isEnumerated(i)) {
      flags[i] = 1;
      // Only deviceType is enumerated; an unknown stored kind shows as the kind it acts as.
      values[i] = enumText(i, static_cast<int>(params.printerKind()));
    } else {
      flags[i] = 0;
      values[i].Format("%d", params.values[static_cast<std::size_t>(i)]);
    }
  }
}

void enumPropertyValues(DeviceRecord& record, const CString& name, CStringArray& texts) {
  ensureParams(record);
  for (int i = 0; i < DeviceParams::count; ++i) {
    if (constants().paramNames[static_cast<std::size_t>(i)].CompareNoCase(name) != 0) continue;
    for (int j = 0; j < enumCounts[static_cast<std::size_t>(i)]; ++j) {
      texts.SetAtGrow(texts.GetSize(), enumText(i, j));
    }
  }
}

void setProperties(DeviceRecord& record, const CStringArray& names, const CStringArray& values) {
  ensureParams(record);
  DeviceParams& params = *record.params;
  // Only the positions both arrays hold are taken.
  const int given = std::min({names.GetSize(), values.GetSize(), DeviceParams::count});
  for (int i = 0; i < given; ++i) {
    if (constants().paramNames[static_cast<std::size_t>(i)].CompareNoCase(names[i]) != 0) continue;
    std::int32_t& value = params.values[static_cast<std::size_t>(i)];
    if (isEnumerated(i)) {
      for (int j = 0; j < enumCounts[static_cast<std::size_t>(i)]; ++j) {
        if (enumText(i, j).CompareNoCase(values[i]) == 0) {
          value = j;
          break;
        }
      }
    } else if (!values[i].IsEmpty()) {
      value = readFreeValue(values[i]);
    }
  }
  storeParams(record);
}

}  // namespace pq207
