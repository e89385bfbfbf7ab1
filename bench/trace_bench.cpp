// The host's trace writer on the events of an unbuffered printer's ready wait and its lines: a
// pause, a modem query, a write, in turn, to a file. The figure is events per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/trace.h"
#include "cli/utf8_path.h"

namespace {

void traceEvents(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "pq207_trace_bench.jsonl";
  const std::uint8_t line[] = {'P', 'u', 'm', 'p', ' ', '1', ' ', 'o', 'n', '\n'};
  {
    cli::TraceWriter trace(cli::utf8Text(file), 0);
    platform::PlatformEvent events[3] = {{platform::EventKind::Sleep, 0},
                                         {platform::EventKind::ModemQuery, 0},
                                         {platform::EventKind::Write, 0}};
    events[0].sleepMs = 100;
    events[1].status = 0x30;
    events[2].data = line;
    events[2].size = sizeof line;
    std::uint64_t now = 0;
    for (auto _ : state) {
      for (platform::PlatformEvent& event : events) {
        event.timeMs = now += 100;
        trace.event(event);
      }
    }
    trace.result(now, 0.0, {});
  }
  state.SetItemsProcessed(state.iterations() * 3);
  std::filesystem::remove(file);
}

BENCHMARK(traceEvents);

}  // namespace

BENCHMARK_MAIN();
