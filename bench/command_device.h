#pragma once
// A device of a real driver library, loaded by the host library as a panel does, with a
// run-time object to hold the text object a command reads, a recording virtual port and the
// virtual clock (pauses cost nothing). The benchmarks of whole commands share it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "host/automation_object.h"
#include "host/host_device.h"
#include "host/host_text.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace bench {

template <class Ch>
class CommandDevice {
 public:
  // `printerKind` is the parameter's text, e.g. u"1 - 针式(无缓冲)".
  CommandDevice(const char* driverPath, std::u16string_view printerKind)
      : driver_(driverPath), device_(driver_), port_(platform::attachVirtualPort(unrecorded())) {
    platform::IDispatch* object = &runtime_;
    driver_.svr().setRunIDispatch(&object);
    device_.attachPort(port_->handle());
    auto grid = device_.getProperties();
    grid.values[0] = host::toDriverText<Ch>(printerKind);
    device_.setProperties(grid.names, grid.values);
  }
  ~CommandDevice() {
    platform::IDispatch* none = nullptr;
    driver_.svr().setRunIDispatch(&none);
  }
  CommandDevice(const CommandDevice&) = delete;
  CommandDevice& operator=(const CommandDevice&) = delete;

  host::AutomationObject& runtime() { return runtime_; }

  // Runs `command` once per iteration; counts the bytes that reached the port as processed.
  void run(benchmark::State& state, std::u16string_view command) {
    const auto text = host::toDriverText<Ch>(command);
    std::size_t sent = 0;
    for (auto _ : state) {
      port_->clearRecord();
      platform::clearSleepRecord();
      if (device_.command(text) != 0.0) state.SkipWithError("the command failed");
      sent = port_->bytesWritten();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sent));
    state.counters["writes"] = static_cast<double>(port_->writeCount());
  }

 private:
  // The port and the clock count; records of every write and pause would only measure the
  // memory they take.
  static platform::VirtualPortConfig unrecorded() {
    platform::VirtualPortConfig config;
    config.recordBytes = false;
    config.keepRecord = false;
    return config;
  }

  platform::VirtualClockScope clock_{0, false};
  host::DriverLibrary<Ch> driver_;
  host::HostDevice<Ch> device_;
  host::AutomationObject runtime_;
  std::unique_ptr<platform::VirtualPort> port_;
};

}  // namespace bench
