#include "cli/session.h"

#include <charconv>
#include <ostream>

#include "cli/command_reason.h"
#include "cli/driver_probe.h"
#include "cli/driver_text.h"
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

// The printer time-out as the driver shows it; 0 when the text is no number.
std::vector<std::string> dataNamesOf(const Project& project) {
  std::vector<std::string> names;
  names.reserve(project.data.size());
  for (const ProjectData& d : project.data) names.push_back(host::utf16ToUtf8(d.name));
  return names;
}

std::int64_t shownInteger(const std::string& text) {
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
  if (const auto* serial = std::get_if<SerialPortSettings>(&project.port)) {
    if (!options.paperPath.empty()) throw UsageError("--paper needs a virtual port");
    std::string error;
    // A Windows CE host has no overlapped files: the UTF-16 driver gets a port without them.
    const platform::SerialSettings settings{serial->baud, std::is_same_v<Ch, char>,
                                            serial->writeTimeoutMs};
    serialPort_ = platform::SerialDevice::open(serial->path, settings, error);
    if (!serialPort_) throw UsageError(error);
    std::uint32_t word = 0;
    if (unbuffered && !platform::queryModemStatus(serialPort_->handle(), word)) {
      portWarning_ = "the modem lines of " + serial->path +
                     " cannot be read, so a printer without a buffer never reads as ready there: "
                     "each command waits out the printer time-out (" +
                     std::to_string(printerTimeoutS) + " s) and fails";
    }
    device_.attachPort(serialPort_->handle(), project.linkState);
  } else if (const auto* virtualSettings = std::get_if<VirtualPortSettings>(&project.port)) {
    const VirtualPortSettings& settings = *virtualSettings;
    platform::VirtualPortConfig config;
    config.modemWords = settings.modemWords;
    if (settings.failWrites) config.failWritesFrom = 0;
    // The trace and the counts come from the platform's events as they happen: the port and the
    // clock need remember nothing, however long the run.
    config.recordBytes = false;
    config.keepRecord = false;
    if (!options.paperPath.empty()) {
      printer::PrinterConfig paperConfig;
      paperConfig.width = printer::paperWidthForDots(settings.dots.value_or(thermal ? 384 : 240));
      paper_ = std::make_unique<printer::VirtualPrinter>(paperConfig);
      config.sink = [paper = paper_.get()](const std::uint8_t* data, std::size_t size) {
        paper->feed(data, size);
      };
    }
    virtualPort_ = platform::attachVirtualPort(std::move(config));
    device_.attachPort(virtualPort_->handle(), project.linkState);
  } else {
    // No parent port: the driver gets the handle a host gives then.
    if (!options.paperPath.empty()) throw UsageError("--paper needs a virtual port");
    device_.attachPort(0, project.linkState);
  }
  useClock(realClock_);
  attachScreen(project);

  startMs_ = platform::clockNowMs();
  if (!options.tracePath.empty())
    trace_ = std::make_unique<TraceWriter>(options.tracePath, startMs_);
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

template <class Ch>
Session<Ch>::~Session() {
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
  double channel = 1.0;
  {
    ProgressLine progress(counters_, *readyWait_,
                          options_.showProgress && sharesPlatform_ && realClock_);
    channel = device_.command(typed<Ch>(commandUtf8));
  }
  const std::uint64_t end = platform::clockNowMs();
  const CommandRemark remark = remarkOn(commandUtf8, channel != 0.0);
  if (trace_) trace_->result(end, channel, remark);
  std::optional<std::uint64_t> bytes;
  if (sharesPlatform_) bytes = counters_.bytes.load();
  return {channel, bytes, end - begin, remark};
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

// Only what the host saw: the names the driver asked about, the platform's events (none from a
// driver with a platform of its own) and what the project and the screen are.
template <class Ch>
CommandRemark Session<Ch>::remarkOn(const std::string& commandUtf8, bool failed) {
  std::vector<NameLookup> lookups;
  for (const std::u16string& name : namesAsked_)
    lookups.push_back({host::utf16ToUtf8(name), runtime_.find(name)});
  const platform::PortHandle port = device_.record().portHandle;
  const platform::ScreenFormat screen = platform::screenFormat();
  const CommandFacts facts{commandUtf8,
                           failed,
                           project_.linkState,
                           port != 0 && port != -1,
                           failed ? printerTimeoutShown_ : std::string(),
                           screen.width,
                           screen.height,
                           std::move(lookups),
                           &dataNames_,
                           events_};
  return explainCommand(facts);
}

template <class Ch>
void Session<Ch>::finish(std::ostream& diagnostics) {
  if (!paper_) return;
  std::string error;
  const bool written = paper_->writePng(options_.paperPath, error);
  for (const std::string& report : paper_->reports())
    diagnostics << "printer: " << escapedForTerminal(report) << "\n";
  if (!written) throw UsageError(error);
}

template class Session<char>;
template class Session<char16_t>;

}  // namespace cli
