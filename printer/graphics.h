#pragma once
// Stored graphics: GS ( L / GS 8 L (a graphic in the print buffer, and NV graphics kept by key
// for the printer's life), FS q / FS p (NV bit images) and GS * / GS / (the downloaded bit
// image), drawn as images for the engine to place in the print area.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "printer/dot_matrix.h"
#include "printer/reply.h"
#include "printer/report_list.h"

namespace printer {

class Graphics {
 public:
  // What the NV graphics memory holds, in bytes of graphics data.
  static constexpr std::size_t nvCapacity = std::size_t{256} * 1024;

  Graphics(ReportList& reports, const Reply& reply) : reports_(reports), reply_(reply) {}

  // GS ( L or GS 8 L with its data from m on: the graphic, when the function prints one.
  std::optional<DotMatrix> function(std::span<const std::uint8_t> data);
  // FS q n with its n images, each xL xH yL yH and column data.
  void defineNvImages(std::uint8_t count, std::span<const std::uint8_t> data);
  // FS p n m.
  std::optional<DotMatrix> printNvImage(std::uint8_t number, std::uint8_t mode);
  // GS * x y and its column data.
  void defineDownloaded(std::uint8_t x, std::uint8_t y, std::span<const std::uint8_t> data);
  // GS / m.
  std::optional<DotMatrix> printDownloaded(std::uint8_t mode);
  // ESC @: the graphic in the print buffer and the downloaded image go; NV graphics stay.
  void reset() {
    buffered_.reset();
    downloaded_.reset();
  }

 private:
  std::optional<DotMatrix> defineGraphic(std::span<const std::uint8_t> p, bool columns, bool keyed);
  void answer(std::vector<std::uint8_t> bytes, const char* what);
  std::size_t nvUsed() const;

  ReportList& reports_;
  const Reply& reply_;
  std::optional<DotMatrix> buffered_;
  std::map<std::uint16_t, DotMatrix> nvGraphics_;  // by key code kc1 * 256 + kc2
  std::vector<DotMatrix> nvImages_;
  std::optional<DotMatrix> downloaded_;
};

}  // namespace printer
