#pragma once
// A whole byte stream through a fresh printer onto a PNG file: all a command-line host needs
// to show what a stream prints.
//
//   std::ifstream in(path, std::ios::binary);  // or std::cin, in binary mode
//   const printer::StreamRender result = printer::renderStreamToPng(in, config, "paper.png");
//   for (const std::string& report : result.reports) std::cerr << "printer: " << report << "\n";
//   if (!result.ok) std::cerr << result.error << "\n";

#include <istream>
#include <string>
#include <vector>

#include "printer/virtual_printer.h"

namespace printer {

struct StreamRender {
  bool ok = false;
  std::string error;                 // one line, when not ok
  std::vector<std::string> reports;  // what the printer did not carry out
};

// Feeds `input` to its end, in chunks, to a printer of `config` and writes its paper to
// `pngPath`. A stream that cannot be read to its end writes no image.
StreamRender renderStreamToPng(std::istream& input, const PrinterConfig& config,
                               const std::string& pngPath);

}  // namespace printer
