#include "commands/dispatch.h"

#include "commands/set_command.h"
#include "device/constants.h"
#include "screen/save_screen.h"
#include "text/print_command.h"

namespace pq207 {

std::optional<CommandParts> splitCommand(const CString& commandText) {
  // Both searches start at the beginning: ")" is not looked for after "(".
  const int open = commandText.Find(TChar('('));
  const int close = commandText.Find(TChar(')'));
  if (open < 0 || close < 0) return std::nullopt;
  CommandParts parts{commandText.Left(open), commandText.Mid(open + 1, close - open - 1)};
  parts.name.Trim();
  parts.name.MakeUpper();
  return parts;
}

std::int32_t runDeviceCommand(DeviceRecord& record, const CString& commandText) {
  const std::optional<CommandParts> parts = splitCommand(commandText);
  if (!parts) return 0;
  using Routine = std::int32_t (*)(DeviceRecord&, const CString&);
  struct Route {
    const CString& keyword;
    Routine routine;
  };
  const ConstantTexts& c = constants();
  // Tried in this order; a keyword whose routine is not there yet runs nothing.
  const Route routes[] = {
      {c.keywordSet, runSetCommand},
      {c.keywordPrint, runPrintCommand},
      {c.keywordSaveScreen, runSaveScreen},
  };
  for (const Route& route : routes) {
    if (parts->name.CompareNoCase(route.keyword) != 0) continue;
    return route.routine ? route.routine(record, parts->arguments) : 0;
  }
  return 0;
}

}  // namespace pq207
