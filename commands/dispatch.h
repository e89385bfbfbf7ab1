#pragma once
// Device commands arrive as NAME(arguments) texts.

#include <optional>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

struct CommandParts {
  CString name;       // before the first "(", trimmed and upper-cased
  CString arguments;  // strictly between the first "(" and the first ")", as written
};

// Nothing when the text lacks "(" or ")". When ")" comes first the name keeps it.
std::optional<CommandParts> splitCommand(const CString& commandText);

// Runs the command the name selects (letter case ignored) and tells whether it succeeded
// (SAVESCREEN only when it saved); false when the text names no command.
bool runDeviceCommand(DeviceRecord& record, const CString& commandText);

}  // namespace pq207
