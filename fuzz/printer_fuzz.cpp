// Any byte stream, fed in chunks the fuzzer chooses, must leave the virtual printer consistent:
// text with every attribute, code tables, raster and column images, positions, page mode, cuts,
// status answers and the commands it only reports, on both models (fuzz/dicts/printer.dict names
// them; the seeds hold whole receipts).

#include <cstddef>
#include <cstdint>
#include <span>

#include "printer/virtual_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  printer::PrinterConfig config;
  constexpr printer::PaperWidth widths[] = {
      printer::PaperWidth::Dots240, printer::PaperWidth::Dots384, printer::PaperWidth::Dots576};
  config.width = widths[data[0] % 3];
  config.model = data[0] & 0x80 ? printer::Model::Receipt : printer::Model::Micro;
  config.maxRows = 4096;
  // Someone listens, so status requests are answered rather than reported.
  config.reply = [](std::span<const std::uint8_t>) {};
  printer::VirtualPrinter paper(config);
  // The first byte also sets the chunk length, so splits fall everywhere.
  const std::size_t chunk = (data[0] & 0x7F) + 1;
  for (std::size_t at = 1; at < size; at += chunk) {
    paper.feed(data + at, at + chunk < size ? chunk : size - at);
  }
  // The roll's end holds, whatever the stream asks for.
  if (paper.paper().rows() > config.maxRows) __builtin_trap();
  return 0;
}
