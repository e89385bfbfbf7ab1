#pragma once
// What the printer does once the interpreter has split the stream into characters, control
// bytes and commands: it keeps the print settings and the line buffer, and puts lines, images,
// feeds and cut marks onto the paper, or in page mode onto the page until it is printed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printer/column_image.h"
#include "printer/command_table.h"
#include "printer/dot_matrix.h"
#include "printer/glyph_lookup.h"
#include "printer/graphics.h"
#include "printer/page_buffer.h"
#include "printer/paper.h"
#include "printer/print_settings.h"
#include "printer/printer_model.h"
#include "printer/raster_image.h"
#include "printer/reply.h"
#include "printer/report_list.h"
#include "printer/symbols.h"
#include "printer/text_line.h"
#include "printer/user_characters.h"

namespace printer {

class PrintEngine {
 public:
  // `reply` takes the answers to requests; empty, they are reported unanswered.
  PrintEngine(const PrinterModel& model, int dots, std::size_t maxRows,
              std::vector<std::string> fontPaths, ReportList& reports, Reply reply = {});
  // Its symbols and graphics refer to its own glyphs and reply.
  PrintEngine(const PrintEngine&) = delete;
  PrintEngine& operator=(const PrintEngine&) = delete;

  const Paper& paper() const { return paper_; }
  int dots() const { return dots_; }
  // Whether a lead byte starts a two-byte character: from FS & until FS . leaves it.
  bool twoByteMode() const { return settings_.twoByteMode; }
  bool pageMode() const { return page_.has_value(); }

  // A character of one byte, 0x20 or above; a pair of lead and trail byte; a lead byte that
  // has no trail byte (it prints as a narrow box).
  void character(std::uint8_t byte);
  void pair(std::uint8_t lead, std::uint8_t trail);
  void loneLeadByte();
  void lineFeed();
  // CR prints a waiting line like LF, and does nothing on an empty one.
  void carriageReturn();
  // FF: in page mode prints the page and returns to standard mode; else as CR.
  void formFeed();
  // CAN in page mode: clears the page and the waiting line.
  void cancelPage();
  void tab();

  // Carries out `command` with its fixed parameters. True when the printer takes the command's
  // data (images, the feed of a cut, tab stops): it comes through commandData() and ends with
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
  enum class PendingData {
    None,
    Raster,
    Columns,
    CutFeed,
    TabStops,
    UserCharacters,
    TwoByteCharacter,
    Collect
  };

  CharacterStyle style() const;
  CharacterStyle singleByteStyle() const;
  CellSize singleByteCell() const;
  int lineWidth() const;
  LineLayout currentLayout() const;
  void beginLine();
  void place(const Glyph* glyph, CellSize cell, const CharacterStyle& style,
             std::shared_ptr<const UserCharacter> user = nullptr);
  UserCharacterSet& userCharactersOfFont();
  int blankLineHeight() const;
  void printLine();
  int printWaitingLine();
  void feedLines(int count);
  void appendRows(const DotMatrix& rows);
  void feedRows(std::size_t count);
  void reportPaperEnd();
  void report(const Command& command, int value, const std::string& why);

  // The families of commands, each in a file of its own (engine_*.cpp).
  void reset();
  void setStyle(const Command& command, const std::uint8_t* params);
  void setUnderline(const Command& command, std::uint8_t n);
  bool setLayout(const Command& command, const std::uint8_t* params);
  void feed(const Command& command, const std::uint8_t* params);
  bool setCharacters(const Command& command, const std::uint8_t* params);
  void endUserCharacters();
  bool startImage(const Command& command, const std::uint8_t* params);
  bool startPaperCommand(const Command& command, const std::uint8_t* params);
  void runDeviceCommand(const Command& command, const std::uint8_t* params);
  void runPageCommand(const Command& command, const std::uint8_t* params);
  void answerStatus(const Command& command, const std::uint8_t* params);

  bool startRaster(const Command& command, const std::uint8_t* params);
  void startColumns(std::uint32_t columns, int bytesPerColumn, int columnWidth, int rowsPerBit);
  bool startCut(const Command& command, std::uint8_t mode);
  void cut(bool partial);
  void takeTabStop(std::uint8_t n);
  void moveWithinLine(const Command& command, int x);
  bool runSymbolCommand(const Command& command, const std::uint8_t* params);
  bool startCollecting(const Command& command, const std::uint8_t* params);
  std::optional<DotMatrix> runCollected();
  void collectData(const std::uint8_t* data, std::size_t size);
  void printCollected();

  void enterPageMode();
  void leavePageMode();
  void printPage();
  void setPageArea(const std::uint8_t* params);

  std::uint8_t printerStatus() const;
  std::uint8_t paperStatus() const;
  void sendAutomaticStatus();
  void replyByte(std::uint8_t byte);
  void replyText(const std::string& text);
  void reply(const std::uint8_t* bytes, std::size_t size);

  const PrinterModel& model_;
  int dots_;
  ReportList& reports_;
  Reply reply_;
  Paper paper_;
  TextLine line_;
  GlyphLookup glyphs_;
  PrintSettings settings_;
  Symbols symbols_;
  Graphics graphics_;
  std::optional<PageBuffer> page_;
  // Defined characters of fonts A and B and of two-byte characters; ESC @ drops them.
  UserCharacterSet userFontA_;
  UserCharacterSet userFontB_;
  UserCharacterSet userTwoByte_;
  std::array<std::uint8_t, 3> userParams_{};
  std::vector<std::uint8_t> userData_;
  bool automaticStatus_ = false;
  bool paperEndAnnounced_ = false;

  PendingData pending_ = PendingData::None;
  std::optional<RasterImage> raster_;
  std::optional<ColumnImage> columns_;
  bool partialCut_ = false;
  // The data of a symbol or graphic command, whole, up to a limit.
  const Command* collecting_ = nullptr;
  std::vector<std::uint8_t> collectedParams_;
  std::vector<std::uint8_t> collected_;
  bool collectedAll_ = true;
};

}  // namespace printer
