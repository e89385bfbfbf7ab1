#pragma once
// Why a command failed, or what to look at although it succeeded, told from what the host owns
// (its project, its screen, the command text it sent) and what it saw while the command ran (the
// names the driver asked about and the platform's events). The driver's own logic is not run
// again: a reason names what was observed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_arguments.h"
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

// The snapshot file of a SAVESCREEN, as the host finds it before and after the command: all it
// can tell of the files of a driver with a platform of its own.
struct SnapshotFile {
  std::string name;  // UTF-8, as the driver gets it
  bool existsAfter = false;
  bool folderAfter = false;  // the name is a folder's
  std::uint64_t sizeAfter = 0;
  bool unchanged = false;  // there before, with the same size and time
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
  // False for a driver with a platform of its own: its port writes, ready waits and files raise
  // no events the host sees, so their absence says nothing.
  bool seesPlatform = true;
  std::string portGiven;  // what the project gives the driver, e.g. "the port \"COM9\""
  int dotsPerLine = 240;  // of the printer kind
  FindObject find = [](std::string_view) -> const host::DataObject* { return nullptr; };
  std::optional<SnapshotFile> snapshot;  // a SAVESCREEN of a driver the host cannot see into
};

CommandRemark explainCommand(const CommandFacts& facts);

}  // namespace cli
