#include "cli/session.h"

#include <charconv>
#include <ostream>

#include "cli/command_reason.h"
#include "cli/driver_probe.h"
#include "cli/driver_text.h"
#include "cli/font_choice.h"
#include "cli/shown_text.h"
#include "cli/utf8_path.h"
#include "host/host_text.h"
#include "host/utf8_text.h"
#include "platform/clock.h"
#include "platform/screen.h"

namespace cli {
namespace {

constexpr std::u16string_view unbufferedText = u"1 - 针式(无缓冲)";
constexpr std::u16string_view thermalWideText = u"2 - 热敏(行点数大于255)";
constexpr int printerTimeoutIndex = 2;
constexpr std::size_t recordedNameLimit = 1024;
// The reasons look at the first names a command asks about: SAVESCREEN's edges are its fifth.
constexpr std::size_t keptNameLookups = 8;

std::vector<std::string> dataNamesOf(const Project& project) {
  std::vector<std::string> names;
  names.reserve(project.data.size());
  for (const ProjectData& d : project.data) names.push_back(host::utf16ToUtf8(d.name));
  return names;
}

// The printer time-out as the driver shows it; 0 when the text is no number.
std::int64_t shownInteger(const std::string& text) {
  // Reads the digits at the start, so "30 s" gives 30; a number too large for 64 bits also leaves
  // the 0.
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void attachScreen(const Project& project) {
  std::string error;
  if (const auto* image = std::get_if<ImageScreen>(&project.screen)) {
    // Decoded by the first command that captures it.
    if (!platform::usePngScreen(utf8Text(image->image), image->bitsPerPixel, error))
      throw UsageError("screen image: " + error);
  } else if (const auto* x11 = std::get_if<X11Screen>(&project.screen)) {
    if (!platform::useX11Screen(x11->display, error)) throw UsageError("screen: " + error);
  } else if (std::holds_alternative<GdiScreen>(project.screen)) {
    if (!platform::useGdiScreen(error)) throw UsageError("screen: " + error);
  } else {
    platform::useNoScreen();
  }
}

// The virtual clock, unless the run is on real time.
void useClock(bool realTime) {
  if (realTime) {
    platform::useRealClock();
  } else {
    platform::useVirtualClock(0, false);
  }
}

}  // namespace

template <class Ch>
Session<Ch>::Session(Project& project, const RunOptions& options)
    : project_(project),
      options_(options),
      dataNames_(dataNamesOf(project)),
      driver_(utf8Text(driverPath(project))),
      device_(driver_),
      sharesPlatform_(driverSharesPlatform(project)),
      realClock_(std::holds_alternative<SerialPortSettings>(project.port) || options.realTime) {
  watchNameLookups();
  takeDataObjects(project);
  device_.restoreBytes(project.params);
  platform::IDispatch* object = &config_;
  driver_.svr().setSetIDispatch(&object);
  driver_.svr().initDevSet(&device_.record());

  const auto properties = device_.getProperties();
  const bool thermal = properties.values[0] == host::toDriverText<Ch>(thermalWideText);
  const bool unbuffered = properties.values[0] == host::toDriverText<Ch>(unbufferedText);
  printerTimeoutShown_ = shown(properties.values[printerTimeoutIndex]);
  const std::int64_t printerTimeoutS = shownInteger(printerTimeoutShown_);
  readyWait_ = std::make_unique<ReadyWaitWatch>(printerTimeoutS);
  dotsPerLine_ = thermal ? 384 : 240;
  attachPort(thermal, unbuffered, printerTimeoutS);
  useClock(realClock_);
  attachScreen(project);
  // A driver with a platform of its own captures the system's desktop whatever the project
  // says: the host looks at the same one, for what it says of a rectangle.
  std::string noDesktop;
  if (!sharesPlatform_ && std::holds_alternative<std::monostate>(project.screen))
    platform::useGdiScreen(noDesktop);

  startMs_ = platform::clockNowMs();
  if (!options.tracePath.empty()) {
    trace_ = std::make_unique<TraceWriter>(options.tracePath, startMs_);
    for (const std::string& warning : startWarnings_) trace_->warning(startMs_, warning);
  }
  platform::setEventObserver([this](const platform::PlatformEvent& event) {
    counters_.count(event);
    events_.see(event);
    readyWait_->observe(event);
    if (trace_) trace_->event(event);
  });
  object = &runtime_;
  driver_.svr().setRunIDispatch(&object);
  driver_.svr().initDevRun(nullptr);
}

// The project's data objects, moved into the automation object the driver asks at run time.
template <class Ch>
void Session<Ch>::takeDataObjects(Project& project) {
  for (ProjectData& d : project.data) {
    switch (d.object.type) {
      case host::DataType::Integer:
        runtime_.setInteger(d.name, d.object.integer);
        break;
      case host::DataType::Real:
        runtime_.setReal(d.name, d.object.real);
        break;
      case host::DataType::Text:
        runtime_.setTextUtf8(d.name, std::move(d.object.text));
        break;
    }
  }
}

// The port the project gives: a serial device, the virtual port (with its printer when a paper
// is asked for), or none.
template <class Ch>
void Session<Ch>::attachPort(bool thermal, bool unbuffered, std::int64_t printerTimeoutS) {
  if (const auto* serial = std::get_if<SerialPortSettings>(&project_.port)) {
    if (!options_.paperPath.empty()) throw UsageError("--paper needs a virtual port");
    std::string error;
    // A Windows CE host has no overlapped files: the UTF-16 driver gets a port without them.
    const platform::SerialSettings settings{serial->baud, std::is_same_v<Ch, char>,
                                            serial->writeTimeoutMs};
    serialPort_ = platform::SerialDevice::open(serial->path, settings, error);
    if (!serialPort_) throw UsageError(error);
    std::uint32_t word = 0;
    if (unbuffered && !platform::queryModemStatus(serialPort_->handle(), word)) {
      startWarnings_.push_back(
          "the modem lines of " + serial->path +
          " cannot be read, so a printer without a buffer never reads as ready there: "
          "each command waits out the printer time-out (" +
          std::to_string(printerTimeoutS) + " s) and fails");
    }
    device_.attachPort(serialPort_->handle(), project_.linkState);
  } else if (const auto* virtualSettings = std::get_if<VirtualPortSettings>(&project_.port)) {
    const VirtualPortSettings& settings = *virtualSettings;
    if (settings.dots && *settings.dots != dotsPerLine_) {
      startWarnings_.push_back("the virtual paper is " + std::to_string(*settings.dots) +
                               " dots wide, but the printer "
                               "kind prints " +
                               std::to_string(dotsPerLine_) +
                               " dots to a line (port.virtual.dots): "
                               "the paper will not show what this printer prints");
    }
    platform::VirtualPortConfig config;
    config.modemWords = settings.modemWords;
    if (settings.failWrites) config.failWritesFrom = 0;
    // The trace and the counts come from the platform's events as they happen: the port and the
    // clock need remember nothing, however long the run.
    config.recordBytes = false;
    config.keepRecord = false;
    if (!options_.paperPath.empty()) {
      printer::PrinterConfig paperConfig;
      paperConfig.fontPaths = fontSearchPaths(options_.fontPath);
      paperConfig.width = printer::paperWidthForDots(settings.dots.value_or(thermal ? 384 : 240));
      paper_ = std::make_unique<printer::VirtualPrinter>(paperConfig);
      config.sink = [paper = paper_.get()](const std::uint8_t* data, std::size_t size) {
        paper->feed(data, size);
      };
    }
    virtualPort_ = platform::attachVirtualPort(std::move(config));
    device_.attachPort(virtualPort_->handle(), project_.linkState);
  } else {
    // No parent port: the driver gets the handle a host gives then.
    if (!options_.paperPath.empty()) throw UsageError("--paper needs a virtual port");
    device_.attachPort(0, project_.linkState);
  }
}

template <class Ch>
Session<Ch>::~Session() {
  // The observer holds `this` and goes first, so events during exitRun reach no counter or trace.
  // The driver's pointers to runtime_ and config_ are cleared while both still exist, as members
  // are destroyed only after this body.
  platform::setEventObserver({});
  platform::IDispatch* none = nullptr;
  driver_.svr().setRunIDispatch(&none);
  driver_.svr().setSetIDispatch(&none);
  device_.exitRun();
  platform::useNoScreen();
  platform::useRealClock();
}

template <class Ch>
CommandOutcome Session<Ch>::runCommand(const std::string& commandUtf8) {
  counters_.reset();
  events_.reset();
  runtime_.clearRecord();
  namesAsked_.clear();
  readyWait_->reset();
  const std::uint64_t begin = platform::clockNowMs();
  if (trace_) trace_->command(begin, commandUtf8);
  const std::optional<FileState> before = snapshotState(commandUtf8);
  double channel = 1.0;
  {
    ProgressLine progress(counters_, *readyWait_,
                          options_.showProgress && sharesPlatform_ && realClock_);
    channel = device_.command(typed<Ch>(commandUtf8));
  }
  const std::uint64_t end = platform::clockNowMs();
  const CommandRemark remark = remarkOn(commandUtf8, channel != 0.0, before);
  if (trace_) trace_->result(end, channel, remark);
  std::optional<std::uint64_t> bytes;
  if (sharesPlatform_) bytes = counters_.bytes.load();
  return {channel, bytes, end - begin, remark};
}

// Only what the host saw: the names the driver asked about, the platform's events (none from a
// driver with a platform of its own) and what the project and the screen are.
// The file a SAVESCREEN names, before it runs on a driver the host cannot see into.
template <class Ch>
std::optional<FileState> Session<Ch>::snapshotState(const std::string& commandUtf8) const {
  if (sharesPlatform_) return std::nullopt;
  const CommandParts parts = commandParts(commandUtf8);
  if (parts.keyword != "SAVESCREEN" || !parts.wellFormed()) return std::nullopt;
  return fileState(fileNameOf(saveScreenRequest(parts.arguments, findObject()).file));
}

template <class Ch>
FindObject Session<Ch>::findObject() const {
  return [this](std::string_view name) { return runtime_.find(host::utf8ToUtf16(name)); };
}

template <class Ch>
std::string Session<Ch>::portGiven() const {
  if (const auto* serial = std::get_if<SerialPortSettings>(&project_.port))
    return "the port " + inQuotes(serial->path);
  if (std::holds_alternative<NoPort>(project_.port)) return "no port";
  return "the virtual port";
}

// Of the driver's calls only the first few names a command asks about are kept, each no longer
// than any name a project could mean by it: a SET of millions of arguments costs nothing more.
template <class Ch>
void Session<Ch>::watchNameLookups() {
  runtime_.setRecording(false);
  runtime_.setRecordedNameLimit(recordedNameLimit);
  runtime_.setInvocationListener([this](const host::AutomationObject::Invocation& call) {
    if (call.id == host::AutomationObject::getDataTypeId && namesAsked_.size() < keptNameLookups)
      namesAsked_.push_back(call.name);
  });
}

template <class Ch>
CommandRemark Session<Ch>::remarkOn(const std::string& commandUtf8, bool failed,
                                    const std::optional<FileState>& before) {
  std::vector<NameLookup> lookups;
  for (const std::u16string& name : namesAsked_)
    lookups.push_back({host::utf16ToUtf8(name), runtime_.find(name)});
  const platform::ScreenFormat screen = platform::screenFormat();
  CommandFacts facts{commandUtf8,
                     failed,
                     project_.linkState,
                     hasPort(device_.record()),
                     failed ? printerTimeoutShown_ : std::string(),
                     screen.width,
                     screen.height,
                     std::move(lookups),
                     &dataNames_,
                     events_,
                     sharesPlatform_,
                     portGiven(),
                     dotsPerLine_,
                     findObject(),
                     std::nullopt};
  if (before) {
    const FileState after = fileState(before->name);
    facts.snapshot =
        SnapshotFile{before->name, after.exists, after.folder, after.size, before->sameAs(after)};
  }
  return explainCommand(facts);
}

template <class Ch>
void Session<Ch>::finish(std::ostream& diagnostics) {
  if (!paper_) return;
  std::string error;
  // The result is kept until the reports are out, so a failed write does not swallow them.
  const bool written = paper_->writePng(options_.paperPath, error);
  for (const std::string& report : paper_->reports())
    diagnostics << "printer: " << escapedForTerminal(report) << "\n";
  if (!written) throw UsageError(error);
}

// The member bodies are in this file only, so another character type needs a line here and its
// extern twin in the header.
template class Session<char>;
template class Session<char16_t>;

}  // namespace cli
