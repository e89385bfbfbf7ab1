#pragma once
// Bar codes (GS k with GS h, GS w, GS H, GS f) and 2-D codes (GS ( k: QR Code, PDF417,
// MaxiCode, Data Matrix, Aztec), drawn as images for the engine to place in the print area.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "printer/dot_matrix.h"
#include "printer/glyph_lookup.h"
#include "printer/printer_model.h"
#include "printer/reply.h"
#include "printer/report_list.h"

namespace printer {

class Symbols {
 public:
  Symbols(GlyphLookup& glyphs, ReportList& reports, const Reply& reply, const PrinterModel& model)
      : glyphs_(glyphs), reports_(reports), reply_(reply), model_(model) {}

  // GS h, GS w, GS H and GS f with their parameter.
  void set(std::uint8_t code, std::uint8_t n);
  // GS k: the bar code with its human-readable text where GS H puts it; none when it cannot be
  // drawn (reported).
  std::optional<DotMatrix> barCode(std::uint8_t kind, std::span<const std::uint8_t> data);
  // GS ( k with its data from cn on: the symbol, when the function prints one. The size query
  // answers whether it fits `areaWidth` dots.
  std::optional<DotMatrix> function(std::span<const std::uint8_t> data, int areaWidth);
  // ESC @: every setting back to its power-on value, the stored data gone.
  void reset() {
    settings_ = {};
    stored_.clear();
  }

 private:
  enum class Hri { None, Above, Below, Both };
  struct Settings {
    int barHeight = 162;
    int moduleHalfDots = 6;  // GS w in half dots, for the 1.5-step widths
    Hri hri = Hri::None;
    bool hriNarrowFont = false;
    int qrModel = 2;  // 3: Micro QR
    int qrModule = 3;
    int qrLevel = 1;  // L
    int pdfColumns = 0;
    int pdfRows = 0;
    int pdfModule = 3;
    int pdfRowHeight = 3;
    int pdfLevel = -1;  // from the ratio below when -1
    int pdfRatio = 1;   // tenths of the data
    bool pdfTruncated = false;
    int maxiMode = 2;
    bool dmRectangle = false;
    int dmColumns = 0;
    int dmRows = 0;
    int dmModule = 3;
    bool aztecCompact = false;
    int aztecLayers = 0;
    int aztecModule = 3;
    int aztecPercent = 23;
  };

  DotMatrix withText(const DotMatrix& bars, const std::string& text) const;
  CellSize hriCell() const;
  DotMatrix textRow(const std::string& text, int width) const;
  bool setting(std::uint8_t symbol, std::uint8_t fn, std::span<const std::uint8_t> p);
  std::optional<DotMatrix> encodeStored(std::uint8_t symbol, std::string& error);
  void answerSize(std::uint8_t symbol, int areaWidth);
  void report(std::uint8_t symbol, std::uint8_t fn, const std::string& why);

  GlyphLookup& glyphs_;
  ReportList& reports_;
  const Reply& reply_;
  const PrinterModel& model_;
  Settings settings_;
  std::map<std::uint8_t, std::vector<std::uint8_t>> stored_;
};

}  // namespace printer
