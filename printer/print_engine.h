#pragma once
// What the printer does once the interpreter has split the stream into characters, control
// bytes and commands: it keeps the print settings and the line buffer, and puts lines, images,
// feeds and cut marks onto the paper.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printer/column_image.h"
#include "printer/command_table.h"
#include "printer/dot_matrix.h"
#include "printer/glyph_lookup.h"
#include "printer/graphics.h"
#include "printer/paper.h"
#include "printer/print_settings.h"
#include "printer/raster_image.h"
#include "printer/reply.h"
#include "printer/report_list.h"
#include "printer/symbols.h"
#include "printer/text_line.h"

namespace printer {

class PrintEngine {
 public:
  // `reply` takes the answers to requests; empty, they are reported unanswered.
  PrintEngine(int dots, std::size_t maxRows, std::string fontPath, ReportList& reports,
              Reply reply = {});
  // Its symbols and graphics refer to its own glyphs and reply.
  PrintEngine(const PrintEngine&) = delete;
  PrintEngine& operator=(const PrintEngine&) = delete;

  const Paper& paper() const { return paper_; }
  int dots() const { return dots_; }
  // Whether a lead byte starts a two-byte character: so at power-on, until FS . leaves it.
  bool twoByteMode() const { return settings_.twoByteMode; }

  // A character of one byte, 0x20 or above; a pair of lead and trail byte; a lead byte that
  // has no trail byte (it prints as a narrow box).
  void character(std::uint8_t byte);
  void pair(std::uint8_t lead, std::uint8_t trail);
  void loneLeadByte();
  void lineFeed();
  // CR and FF print a waiting line like LF, and do nothing on an empty one.
  void carriageReturn();
  void tab();

  // Carries out `command` with its fixed parameters. True when the printer takes the command's
  // data (images, the feed of a cut): it comes through commandData() and ends with
  // endCommandData(); otherwise the interpreter skips it.
  bool run(const Command& command, const std::uint8_t* params);
  void commandData(const std::uint8_t* data, std::size_t size);
  void endCommandData();

  // Prints a waiting line without the line spacing beyond it.
  void flushLine();
  // Appends rows of packed bits as wide as the paper, reporting the end of the roll.
  void appendRows(const std::uint8_t* rows, std::size_t count);

  // The waiting line (and, with `leadWaiting`, the box of a lead byte still waiting for its
  // trail byte) as the rows it would print if it ended now, as many as the roll has room for.
  // The line and the paper stay as they are; what does not fit is reported as printing would.
  DotMatrix waitingRows(bool leadWaiting);

 private:
  enum class PendingData { None, Raster, Columns, CutFeed, Collect };

  CharacterStyle style() const;
  CharacterStyle singleByteStyle() const;
  int singleByteCellWidth() const;
  LineLayout currentLayout() const;
  void beginLine();
  void place(const Glyph* glyph, int cellWidth, const CharacterStyle& style);
  int blankLineHeight() const;
  void printLine();
  int printWaitingLine();
  void feedLines(int count);
  void appendRows(const DotMatrix& rows);
  void feedRows(std::size_t count);
  void reportPaperEnd();
  void report(const Command& command, int value, const std::string& why);

  bool startRaster(const Command& command, const std::uint8_t* params);
  void startColumns(std::uint32_t columns, int bytesPerColumn, int columnWidth);
  bool startCut(const Command& command, std::uint8_t mode);
  void cut(bool partial);
  bool startCollecting(const Command& command, const std::uint8_t* params);
  std::optional<DotMatrix> runCollected();

  int dots_;
  ReportList& reports_;
  Paper paper_;
  TextLine line_;
  GlyphLookup glyphs_;
  PrintSettings settings_;
  Reply reply_;
  Symbols symbols_;
  Graphics graphics_;

  PendingData pending_ = PendingData::None;
  std::optional<RasterImage> raster_;
  std::optional<ColumnImage> columns_;
  bool partialCut_ = false;
  bool paperEndReported_ = false;  // the report is made once: every row after it costs nothing
  // The data of a symbol or graphic command, whole, up to a limit.
  const Command* collecting_ = nullptr;
  std::vector<std::uint8_t> collectedParams_;
  std::vector<std::uint8_t> collected_;
  bool collectedAll_ = true;
};

}  // namespace printer
