#pragma once
// One device of a project, loaded into its driver as the panel software would: parameters from
// the project, the port, the screen and the data objects attached.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "cli/project.h"
#include "cli/trace.h"
#include "host/host_device.h"
#include "platform/serial.h"
#include "printer/virtual_printer.h"

namespace cli {

struct RunOptions {
  bool realTime = false;
  bool showProgress = false;  // on standard error, for commands that take long
  std::string tracePath;      // empty: no trace
  std::string paperPath;      // empty: no paper image
};

struct CommandOutcome {
  double channel;
  std::optional<std::uint64_t> bytes;  // unknown when the driver's port is out of the host's sight
  std::uint64_t elapsedMs;
};

template <class Ch>
class Session {
 public:
  Session(const Project& project, const RunOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  CommandOutcome runCommand(const std::string& commandUtf8);
  // Writes the paper image, if one was asked for; reports what the printer ignored.
  void finish(std::ostream& diagnostics);

 private:
  const Project& project_;
  RunOptions options_;
  host::DriverLibrary<Ch> driver_;
  host::HostDevice<Ch> device_;
  host::AutomationObject config_;
  host::AutomationObject runtime_;
  std::unique_ptr<platform::VirtualPort> virtualPort_;
  std::unique_ptr<platform::SerialDevice> serialPort_;
  std::unique_ptr<printer::VirtualPrinter> paper_;
  std::unique_ptr<TraceWriter> trace_;
  SendCounters counters_;
  std::uint64_t startMs_ = 0;
  bool sharesPlatform_;
};

extern template class Session<char>;
extern template class Session<char16_t>;

}  // namespace cli
