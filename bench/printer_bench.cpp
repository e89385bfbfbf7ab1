// The virtual printer past the end of its roll: every feed there is dropped and reported once,
// so a line feed of many lines (ESC d 255) costs no more than one feed of many rows (ESC J 255).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "printer/virtual_printer.h"

namespace {

// 300 000 commands on a roll that ran out before the first.
void feedPastTheRollsEnd(benchmark::State& state, std::uint8_t code) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 300'000; ++i) bytes.insert(bytes.end(), {0x1B, code, 255});
  for (auto _ : state) {
    printer::PrinterConfig config;
    config.maxRows = 8;
    printer::VirtualPrinter paper(config);
    paper.feed(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(paper.reports().size());
  }
}

void BM_LineFeedsPastTheRollsEnd(benchmark::State& state) { feedPastTheRollsEnd(state, 'd'); }
void BM_RowFeedsPastTheRollsEnd(benchmark::State& state) { feedPastTheRollsEnd(state, 'J'); }

BENCHMARK(BM_LineFeedsPastTheRollsEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowFeedsPastTheRollsEnd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
