// PRINT on a printer without a buffer: the cost per byte must not grow with the text, whether it
// is plain text with a line feed now and then or nothing but escapes.

#include <benchmark/benchmark.h>

#include <string>

#include "command_device.h"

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

// Every third unit an escape: "x\n" pairs, with a Chinese character now and then.
std::u16string escapesText(std::size_t units) {
  std::u16string text;
  text.reserve(units + 4);
  for (std::size_t i = 0; text.size() < units; ++i) text += i % 16 == 0 ? u"泵\\n" : u"x\\n";
  text.resize(units);
  return text;
}

template <class Ch>
void printUnbuffered(benchmark::State& state, const char* driverPath,
                     std::u16string (*make)(std::size_t)) {
  bench::CommandDevice<Ch> device(driverPath, u"1 - 针式(无缓冲)");
  device.runtime().setText(u"T", make(static_cast<std::size_t>(state.range(0))));
  device.run(state, u"PRINT(T)");
}

void narrowPrint(benchmark::State& state) {
  printUnbuffered<char>(state, PQ207_NARROW_DRIVER, sampleText);
}
void widePrint(benchmark::State& state) {
  printUnbuffered<char16_t>(state, PQ207_WIDE_DRIVER, sampleText);
}
void narrowPrintEscapes(benchmark::State& state) {
  printUnbuffered<char>(state, PQ207_NARROW_DRIVER, escapesText);
}
void widePrintEscapes(benchmark::State& state) {
  printUnbuffered<char16_t>(state, PQ207_WIDE_DRIVER, escapesText);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
}
BENCHMARK(narrowPrint)->Apply(sizes);
BENCHMARK(widePrint)->Apply(sizes);
BENCHMARK(narrowPrintEscapes)->Apply(sizes);
BENCHMARK(widePrintEscapes)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
