#pragma once
// Why a command failed, or what to look at although it succeeded, told from what the host owns
// (its project, its screen, the command text it sent) and what it saw while the command ran (the
// names the driver asked about and the platform's events). The driver's own logic is not run
// again: a reason names what was observed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_events.h"
#include "cli/data_names.h"
#include "cli/trace.h"
#include "host/automation_object.h"

namespace cli {

// A name the driver asked the run-time object about ("GetDataType"), and what the project holds
// under it: null when it holds nothing.
struct NameLookup {
  std::string name;  // UTF-8
  const host::DataObject* object;
};

struct CommandFacts {
  std::string_view text;  // the command as sent, UTF-8
  bool failed;            // the channel was left at 1.0
  std::int32_t linkState;
  bool hasPort;
  std::string printerTimeoutS;  // as the device's properties show it
  std::int32_t screenWidth;     // 0 x 0: no screen
  std::int32_t screenHeight;
  std::vector<NameLookup> lookups;  // in the order asked
  // Every data object of the project, for names that miss one only by letter case or blanks;
  // null when it has none.
  const DataNames* dataNames;
  const CommandEvents& events;
};

CommandRemark explainCommand(const CommandFacts& facts);

}  // namespace cli
