// SET of a text object full of control names: replacing the names must stay linear in the text.

#include <benchmark/benchmark.h>

#include <string>

#include "command_device.h"

namespace {

// Control names with bytes between them, as a long initialisation string would have.
std::u16string controlText(std::size_t units) {
  static const std::u16string_view parts[] = {u"ESC@", u"GS!", u"x", u"CR", u"LF", u"ESCJ"};
  std::u16string text;
  text.reserve(units + 8);
  for (std::size_t i = 0; text.size() < units; ++i) text += parts[i % 6];
  text.resize(units);
  return text;
}

template <class Ch>
void setControls(benchmark::State& state, const char* driverPath) {
  bench::CommandDevice<Ch> device(driverPath, u"0 - 针式(有缓冲)");
  device.runtime().setText(u"T", controlText(static_cast<std::size_t>(state.range(0))));
  device.run(state, u"SET(T)");
}

void narrowSet(benchmark::State& state) { setControls<char>(state, PQ207_NARROW_DRIVER); }
void wideSet(benchmark::State& state) { setControls<char16_t>(state, PQ207_WIDE_DRIVER); }

BENCHMARK(narrowSet)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(wideSet)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
