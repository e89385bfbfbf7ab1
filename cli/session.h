#pragma once
// One device of a project, loaded into its driver as the panel software would: parameters from
// the project, the port, the screen and the data objects attached.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_arguments.h"
#include "cli/command_events.h"
#include "cli/data_names.h"
#include "cli/file_state.h"
#include "cli/progress_line.h"
#include "cli/project.h"
#include "cli/trace.h"
#include "host/host_device.h"
#include "platform/serial.h"
#include "printer/virtual_printer.h"

namespace cli {

struct RunOptions {
  bool realTime = false;
  bool showProgress = false;  // on standard error, for commands that take long on the real clock
  std::string tracePath;      // empty: no trace
  std::string paperPath;      // empty: no paper image
  std::string fontPath;       // the paper's font; empty: the program's own, then the system's
};

struct CommandOutcome {
  double channel;
  std::optional<std::uint64_t> bytes;  // unknown when the driver's port is out of the host's sight
  std::uint64_t elapsedMs;
  CommandRemark remark;
};

template <class Ch>
class Session {
 public:
  // The data objects' values move into the session's automation object: a long text is held once.
  Session(Project& project, const RunOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CommandOutcome runCommand(const std::string& commandUtf8);
  // Writes the paper image, if one was asked for; reports what the printer ignored.
  void finish(std::ostream& diagnostics);
  // What will go wrong with this project's port or paper, a line each.
  const std::vector<std::string>& startWarnings() const { return startWarnings_; }

 private:
  void takeDataObjects(Project& project);
  void attachPort(bool thermal, bool unbuffered, std::int64_t printerTimeoutS);
  std::optional<FileState> snapshotState(const std::string& commandUtf8) const;
  FindObject findObject() const;
  std::string portGiven() const;
  CommandRemark remarkOn(const std::string& commandUtf8, bool failed,
                         const std::optional<FileState>& before);
  void watchNameLookups();

  const Project& project_;
  RunOptions options_;
  DataNames dataNames_;
  std::vector<std::u16string> namesAsked_;  // the first GetDataType names of the command
  host::DriverLibrary<Ch> driver_;
  host::HostDevice<Ch> device_;
  host::AutomationObject config_;
  host::AutomationObject runtime_;
  std::unique_ptr<platform::VirtualPort> virtualPort_;
  std::unique_ptr<platform::SerialDevice> serialPort_;
  std::unique_ptr<printer::VirtualPrinter> paper_;
  std::unique_ptr<TraceWriter> trace_;
  SendCounters counters_;
  CommandEvents events_;
  std::unique_ptr<ReadyWaitWatch> readyWait_;
  std::vector<std::string> startWarnings_;
  std::string printerTimeoutShown_;  // as the device's properties show it
  std::uint64_t startMs_ = 0;
  int dotsPerLine_ = 240;  // of the printer kind
  bool sharesPlatform_;
  bool realClock_;  // a serial port, or a run on real time
};

extern template class Session<char>;
extern template class Session<char16_t>;

}  // namespace cli
