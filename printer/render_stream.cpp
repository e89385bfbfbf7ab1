#include "printer/render_stream.h"

#include <array>
#include <cstdint>

namespace printer {
namespace {

constexpr std::size_t chunkBytes = std::size_t{64} * 1024;

}  // namespace

StreamRender renderStreamToPng(std::istream& input, const PrinterConfig& config,
                               const std::string& pngPath) {
  StreamRender result;
  VirtualPrinter printer(config);
  std::array<char, chunkBytes> chunk;
  while (input.read(chunk.data(), chunk.size()) || input.gcount() > 0) {
    printer.feed(reinterpret_cast<const std::uint8_t*>(chunk.data()),
                 static_cast<std::size_t>(input.gcount()));
  }
  if (input.bad()) {
    result.error = "cannot read the printer's input to its end";
  } else {
    result.ok = printer.writePng(pngPath, result.error);
  }
  // After the paper is written: cutting a waiting line at the roll's end is reported then.
  result.reports = printer.reports();
  return result;
}

}  // namespace printer
