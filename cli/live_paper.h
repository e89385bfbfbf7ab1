#pragma once
// The virtual printer's paper while a writer feeds it: the PNG is replaced whole
// (platform/replacement_file.h), so a viewer never opens half an image, at most every few seconds
// while bytes flow and whenever the host asks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "printer/virtual_printer.h"

namespace cli {

class LivePaper {
 public:
  static constexpr std::uint64_t refreshMs = 3000;

  // `nowMs` on any clock the caller keeps using.
  LivePaper(const printer::PrinterConfig& config, std::string pngPath, std::uint64_t nowMs);

  void feed(const std::uint8_t* data, std::size_t size);
  // How long until bytes fed since the last image are due on it (0: now); none when there are
  // none.
  std::optional<std::uint64_t> msUntilRefresh(std::uint64_t nowMs) const;
  // Writes the image when bytes came since the last one, or none was written yet. False, with
  // a one-line `error`, when it cannot be written; the old image then stays.
  bool render(std::uint64_t nowMs, std::string& error);
  // What the printer did not carry out, each report once, as they first come.
  std::vector<std::string> newReports();
  // render(), with a failure and the new reports told on `err`, as a listener shows them.
  bool renderAndReport(std::uint64_t nowMs, std::ostream& err);
  const std::string& path() const { return path_; }

 private:
  printer::VirtualPrinter printer_;
  std::string path_;
  std::uint64_t lastRenderMs_;
  bool rendered_ = false;
  bool changed_ = false;
  std::size_t reportsGiven_ = 0;
};

}  // namespace cli
