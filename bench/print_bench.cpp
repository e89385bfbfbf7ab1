// PRINT on a printer without a buffer: the cost per byte must not grow with the text. Runs on
// the virtual clock (the pauses cost nothing) against a recording virtual port.

#include <benchmark/benchmark.h>

#include <string>

#include "host/automation_object.h"
#include "host/host_device.h"
#include "host/host_text.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace {

// Lines of varying length, some longer than a printed line, with Chinese and ASCII text.
std::u16string sampleText(std::size_t units) {
  static const std::u16string_view words[] = {u"Alarm ", u"泵故障 ", u"Pressure 3.2 bar ", u"温度 ",
                                              u"OK "};
  std::u16string text;
  text.reserve(units + 64);
  std::size_t line = 0;
  for (std::size_t i = 0; text.size() < units; ++i) {
    text += words[i % 5];
    if (++line == 7 + i % 41) {
      text += u"\\n";
      line = 0;
    }
  }
  text.resize(units);
  return text;
}

template <class Ch>
void printUnbuffered(benchmark::State& state, const char* driverPath) {
  host::DriverLibrary<Ch> driver(driverPath);
  host::HostDevice<Ch> device(driver);
  host::AutomationObject runtime;
  platform::IDispatch* object = &runtime;
  driver.svr().setRunIDispatch(&object);
  platform::VirtualClockScope clock;
  auto port = platform::attachVirtualPort();
  device.attachPort(port->handle());
  auto grid = device.getProperties();
  grid.values[0] = host::toDriverText<Ch>(u"1 - 针式(无缓冲)");
  device.setProperties(grid.names, grid.values);

  const auto units = static_cast<std::size_t>(state.range(0));
  runtime.setText(u"T", sampleText(units));
  const auto command = host::toDriverText<Ch>(u"PRINT(T)");
  std::size_t sent = 0;
  for (auto _ : state) {
    port->clearRecord();
    platform::clearSleepRecord();
    if (device.command(command) != 0.0) state.SkipWithError("PRINT failed");
    sent = port->bytesWritten();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sent));
  state.counters["pieces"] = static_cast<double>(port->writes().size());
  object = nullptr;
  driver.svr().setRunIDispatch(&object);
}

void narrowPrint(benchmark::State& state) { printUnbuffered<char>(state, PQ207_NARROW_DRIVER); }
void widePrint(benchmark::State& state) { printUnbuffered<char16_t>(state, PQ207_WIDE_DRIVER); }

BENCHMARK(narrowPrint)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(widePrint)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
