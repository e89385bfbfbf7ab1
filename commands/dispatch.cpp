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

namespace {

// Of SAVESCREEN's results only Saved is a success.
bool saveScreenSucceeded(DeviceRecord& record, const CString& arguments) {
  return runSaveScreen(record, arguments) == SaveScreenResult::Saved;
}

}  // namespace

bool runDeviceCommand(DeviceRecord& record, const CString& commandText) {
  const std::optional<CommandParts> parts = splitCommand(commandText);
  if (!parts) return false;
  using Routine = bool (*)(DeviceRecord&, const CString&);
  struct Route {
    const CString& keyword;
    Routine routine;
  };
  const ConstantTexts& c = constants();
  const Route routes[] = {
      {c.keywordSet, runSetCommand},
      {c.keywordPrint, runPrintCommand},
      {c.keywordSaveScreen, saveScreenSucceeded},
  };
  for (const Route& route : routes) {
    if (parts->name.CompareNoCase(route.keyword) == 0) {
      return route.routine(record, parts->arguments);
    }
  }
  return false;
}

}  // namespace pq207
