// Any byte stream, fed in chunks the fuzzer chooses, must leave the virtual printer consistent:
// text with every attribute, code tables, raster and column images, cuts and the commands it
// only reports (fuzz/dicts/printer.dict names them; the seeds hold whole receipts).

#include <cstddef>
#include <cstdint>

#include "printer/virtual_printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  printer::PrinterConfig config;
  config.width = data[0] & 1 ? printer::PaperWidth::Dots384 : printer::PaperWidth::Dots240;
  config.maxRows = 4096;
  printer::VirtualPrinter paper(config);
  // The first byte also sets the chunk length, so splits fall everywhere.
  const std::size_t chunk = data[0] / 2 + 1;
  for (std::size_t at = 1; at < size; at += chunk) {
    paper.feed(data + at, at + chunk < size ? chunk : size - at);
  }
  // The roll's end holds, whatever the stream asks for.
  if (paper.paper().rows() > config.maxRows) __builtin_trap();
  return 0;
}
