#pragma once
// A virtual serial micro printer. A host feeds it every byte a driver writes to the port, in
// whatever chunks the writes come in, and asks for the paper as a PNG image.
//
//   printer::VirtualPrinter paper(printer::PrinterConfig{.width = printer::PaperWidth::Dots384});
//   port.sink = [&](const std::uint8_t* data, std::size_t size) { paper.feed(data, size); };
//   ... run the driver ...
//   std::string error;
//   if (!paper.writePng("paper.png", error)) std::cerr << error << "\n";
//   for (const std::string& report : paper.reports()) std::cerr << report << "\n";
//
// Not thread-safe: one printer is fed from one thread at a time. Printers share the font.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printer/paper.h"
#include "printer/reply.h"

namespace printer {

enum class PaperWidth { Dots240 = 240, Dots384 = 384, Dots576 = 576 };

// The printers it can be (printer/printer_model.h): the driver's own micro printer, and a
// thermal receipt printer of 58 mm (384 dots) or 80 mm (576 dots) paper.
enum class Model { Micro, Receipt };

// The height of the image of an empty paper, in dot rows.
inline constexpr std::size_t blankStripRows = 8;

// Where Debian's unifont package keeps the font.
inline constexpr const char* defaultFontPath = "/usr/share/unifont/unifont.hex";

struct PrinterConfig {
  PaperWidth width = PaperWidth::Dots240;
  Model model = Model::Micro;
  // The font files to try, in order (UTF-8 paths): the first that opens is the printer's.
  std::vector<std::string> fontPaths = {defaultFontPath};
  // The length of the roll in dot rows; what would print beyond it is dropped and reported.
  std::size_t maxRows = std::size_t{1} << 20;
  // Where answers to requests and status requests go (the far side of the port); empty when
  // nobody reads them.
  Reply reply = {};
};

// The width a host picks for a printer kind's dots per line: 384 and 576 stay, all else is 240.
PaperWidth paperWidthForDots(int dots);

class VirtualPrinter {
 public:
  explicit VirtualPrinter(PrinterConfig config = {});
  ~VirtualPrinter();
  VirtualPrinter(const VirtualPrinter&) = delete;
  VirtualPrinter& operator=(const VirtualPrinter&) = delete;

  // Interprets the next bytes of the stream. A character or sequence may be split anywhere.
  void feed(const std::uint8_t* data, std::size_t size);

  // The rows printed so far. A line that still waits for its end is not on it yet.
  const Paper& paper() const;
  // What the printer did not carry out, each distinct report once, e.g.
  // "ignored GS k (bar code)".
  const std::vector<std::string>& reports() const;

  // The paper as a PNG, with a waiting line printed as if it had ended (the printer's state
  // stays as it is). What of that line does not fit on the roll is cut and reported, so read
  // reports() after this. An empty paper gives a blank strip. On failure returns false and sets
  // `error` to one line.
  bool writePng(const std::string& path, std::string& error);

 private:
  class Interpreter;
  std::unique_ptr<Interpreter> interpreter_;
};

}  // namespace printer
