// SAVESCREEN's pixel and line steps on a full-HD capture at 32 bits per pixel, against one
// memcpy of the same image: the image is thresholded in place (no second copy), its dark
// pixels noted, and every column's curve line built, by each way of judging the pixels that
// the processor has. The run ends with the ratio of each step benchmark to the memcpy.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"
#include "screen/capture.h"
#include "screen/curve_line.h"
#include "screen/threshold.h"
#include "screen/vector_pixels.h"

namespace {

using namespace pq207;

constexpr std::int32_t width = 1920;
constexpr std::int32_t height = 1080;
constexpr std::int32_t curveDepth = 100;

// A panel-like screen: colour gradients, with dark text-sized blocks on about a third of it.
platform::Rgb panelColour(std::int32_t x, std::int32_t y) {
  if ((x / 6 + y / 14) % 3 == 0 && y % 14 < 10) return {20, 30, 40};
  return {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
          static_cast<std::uint8_t>((x ^ y) & 0xFF)};
}

// The capture, made once: the screen is a framebuffer of the panel.
const ByteBuffer& capturedImage() {
  static const ByteBuffer image = [] {
    std::string error;
    auto framebuffer = platform::Framebuffer::fromColours(width, height, 32, panelColour, error);
    if (!framebuffer) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    platform::useFramebuffer(std::move(*framebuffer));
    ByteBuffer captured;
    captureScreenImage(0, 0, width, height, captured);
    platform::useNoScreen();
    return captured;
  }();
  return image;
}

// Thresholding is idempotent in cost: a black-and-white image takes the same pass and gives
// the same dark pixels, so the one image is thresholded again in place on every iteration.
void pixelAndLineSteps(benchmark::State& state, PrinterKind kind, PixelVectors vectors) {
  ByteBuffer image = capturedImage();
  const std::span<std::uint8_t> bytes(image.GetData(), static_cast<std::size_t>(image.GetSize()));
  const std::optional<ImagePixels> pixels = readImagePixels(bytes);
  if (!pixels) {
    state.SkipWithError("no image");
    return;
  }
  DarkPixels dark;
  std::size_t lineBytes = 0;
  for (auto _ : state) {
    thresholdImage(bytes, *pixels, curveDepth, dark, vectors);
    CurveLineBuilder lines(kind, dark);
    lineBytes = 0;
    for (std::int32_t k = 0; k < pixels->width; ++k) {
      const ByteBuffer& line = lines.build(k);
      lineBytes += static_cast<std::size_t>(line.GetSize());
      benchmark::DoNotOptimize(line.GetData());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image.GetSize());
  state.counters["lineBytes"] = static_cast<double>(lineBytes);
}

// Both printer kinds by every way the processor has, the driver's own (the widest) last.
void registerPixelAndLineSteps() {
  const std::pair<PrinterKind, const char*> kinds[] = {
      {PrinterKind::DotMatrixBuffered, "DotMatrix"}, {PrinterKind::ThermalWide, "ThermalWide"}};
  const std::pair<PixelVectors, const char*> ways[] = {
      {PixelVectors::Plain, "plain"}, {PixelVectors::Sse2, "SSE2"}, {PixelVectors::Avx2, "AVX2"}};
  for (const auto& [kind, kindName] : kinds) {
    for (const auto& [vectors, wayName] : ways) {
      if (vectors > widestPixelVectors()) continue;
      const std::string name = std::string("BM_PixelAndLineSteps_") + kindName + "/" + wayName;
      benchmark::RegisterBenchmark(name.c_str(), pixelAndLineSteps, kind, vectors)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

void BM_MemcpyOfTheImage(benchmark::State& state) {
  const ByteBuffer& image = capturedImage();
  std::vector<std::uint8_t> copy(static_cast<std::size_t>(image.GetSize()));
  for (auto _ : state) {
    std::memcpy(copy.data(), image.GetData(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image.GetSize());
}

BENCHMARK(BM_MemcpyOfTheImage)->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's real time (all in one unit) for the ratios:
// the median when the run is repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        realTime_[name] = run.GetAdjustedRealTime();
        fromMedian_[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) {
        realTime_[name] = run.GetAdjustedRealTime();
      }
    }
  }
  void printRatios() const {
    const auto copy = realTime_.find("BM_MemcpyOfTheImage");
    if (copy == realTime_.end()) return;
    for (const auto& [name, time] : realTime_) {
      if (name == copy->first) continue;
      std::printf("%s / memcpy: %.2f\n", name.c_str(), time / copy->second);
    }
  }

 private:
  std::map<std::string, double> realTime_;
  std::map<std::string, bool> fromMedian_;
};

}  // namespace

int main(int argc, char** argv) {
  registerPixelAndLineSteps();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
