#include "cli/session.h"

#include <ostream>

#include "cli/driver_probe.h"
#include "cli/driver_text.h"
#include "cli/utf8_path.h"
#include "host/host_text.h"
#include "platform/clock.h"
#include "platform/screen.h"

namespace cli {
namespace {

constexpr std::u16string_view thermalWideText = u"2 - 热敏(行点数大于255)";

void attachScreen(const Project& project) {
  std::string error;
  if (const auto* image = std::get_if<ImageScreen>(&project.screen)) {
    auto framebuffer =
        platform::Framebuffer::fromPng(utf8Text(image->image), image->bitsPerPixel, error);
    if (!framebuffer) throw UsageError("screen image: " + error);
    platform::useFramebuffer(std::move(*framebuffer));
  } else if (const auto* x11 = std::get_if<X11Screen>(&project.screen)) {
    if (!platform::useX11Screen(x11->display, error)) throw UsageError("screen: " + error);
  } else if (std::holds_alternative<GdiScreen>(project.screen)) {
    if (!platform::useGdiScreen(error)) throw UsageError("screen: " + error);
  } else {
    platform::useNoScreen();
  }
}

}  // namespace

template <class Ch>
Session<Ch>::Session(const Project& project, const RunOptions& options)
    : project_(project),
      options_(options),
      driver_(utf8Text(driverPath(project))),
      device_(driver_),
      sharesPlatform_(driverSharesPlatform(project)) {
  for (const ProjectData& d : project.data) {
    switch (d.object.type) {
      case host::DataType::Integer:
        runtime_.setInteger(d.name, d.object.integer);
        break;
      case host::DataType::Real:
        runtime_.setReal(d.name, d.object.real);
        break;
      case host::DataType::Text:
        runtime_.setText(d.name, d.object.text);
        break;
    }
  }
  device_.restoreBytes(project.params);
  platform::IDispatch* object = &config_;
  driver_.svr().setSetIDispatch(&object);
  driver_.svr().initDevSet(&device_.record());

  const bool thermal = device_.getProperties().values[0] == host::toDriverText<Ch>(thermalWideText);
  if (const auto* serial = std::get_if<SerialPortSettings>(&project.port)) {
    if (!options.paperPath.empty()) throw UsageError("--paper needs a virtual port");
    std::string error;
    // A Windows CE host has no overlapped files: the UTF-16 driver gets a port without them.
    const platform::SerialSettings settings{serial->baud, std::is_same_v<Ch, char>};
    serialPort_ = platform::SerialDevice::open(serial->path, settings, error);
    if (!serialPort_) throw UsageError(error);
    device_.attachPort(serialPort_->handle(), project.linkState);
    platform::useRealClock();
  } else {
    const auto& settings = std::get<VirtualPortSettings>(project.port);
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
    if (options.realTime) {
      platform::useRealClock();
    } else {
      platform::useVirtualClock(0, false);
    }
  }
  attachScreen(project);

  startMs_ = platform::clockNowMs();
  if (!options.tracePath.empty())
    trace_ = std::make_unique<TraceWriter>(options.tracePath, startMs_);
  platform::setEventObserver([this](const platform::PlatformEvent& event) {
    counters_.count(event);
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
  const std::uint64_t begin = platform::clockNowMs();
  if (trace_) trace_->command(begin, commandUtf8);
  double channel = 1.0;
  {
    ProgressLine progress(counters_, options_.showProgress && sharesPlatform_);
    channel = device_.command(typed<Ch>(commandUtf8));
  }
  const std::uint64_t end = platform::clockNowMs();
  if (trace_) trace_->result(end, channel);
  std::optional<std::uint64_t> bytes;
  if (sharesPlatform_) bytes = counters_.bytes.load();
  return {channel, bytes, end - begin};
}

template <class Ch>
void Session<Ch>::finish(std::ostream& diagnostics) {
  if (!paper_) return;
  for (const std::string& report : paper_->reports()) diagnostics << "printer: " << report << "\n";
  std::string error;
  if (!paper_->writePng(options_.paperPath, error)) throw UsageError(error);
}

template class Session<char>;
template class Session<char16_t>;

}  // namespace cli
