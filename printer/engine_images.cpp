// The engine's image family: raster images and bit images; and where the data of every command
// the engine takes goes.

#include <algorithm>
#include <utility>

#include "printer/command_params.h"
#include "printer/print_engine.h"

namespace printer {
namespace {

constexpr std::uint8_t rasterFunction = '0';

int alignmentShift(Alignment alignment, int spare) {
  spare = std::max(0, spare);
  return alignment == Alignment::Centre ? spare / 2 : alignment == Alignment::Right ? spare : 0;
}

}  // namespace

bool PrintEngine::startImage(const Command& command, const std::uint8_t* p) {
  switch (command.action) {
    case CommandAction::RasterImage:
      return startRaster(command, p);
    case CommandAction::BitImage:
      switch (p[0]) {
        case 0:
        case 1:
          startColumns(static_cast<std::uint32_t>(word(p + 1)), 1, p[0] == 0 ? 2 : 1,
                       model_.bitRowsOf8DotImage);
          return true;
        case 32:
        case 33:
          startColumns(static_cast<std::uint32_t>(word(p + 1)), 3, p[0] == 32 ? 2 : 1, 1);
          return true;
        default:
          report(command, p[0], "no such bit image mode");
          return false;
      }
    case CommandAction::SingleDensityImage:
      startColumns(static_cast<std::uint32_t>(word(p)), 1, 2, model_.bitRowsOf8DotImage);
      return true;
    default:
      return false;
  }
}

// GS v 0 m xL xH yL yH: printed at once, below the waiting line, placed in the print area
// by the justification.
bool PrintEngine::startRaster(const Command& command, const std::uint8_t* p) {
  const auto mode = modeNumber(p[1], 3);
  if (p[0] != rasterFunction) {
    report(command, p[0], "no such raster function");
    return false;
  }
  if (!mode) {
    report(command, p[1], "no such raster scale");
    return false;
  }
  flushLine();
  const Scale scale{.width = *mode & 1 ? 2 : 1, .height = *mode & 2 ? 2 : 1};
  const auto rowBytes = static_cast<std::size_t>(word(p + 2));
  const LineLayout layout = currentLayout();
  const long long width = static_cast<long long>(rowBytes) * 8 * scale.width;
  const int spare = static_cast<int>(std::max(0LL, layout.width - width));
  raster_.emplace(rowBytes, scale, layout.left + alignmentShift(layout.alignment, spare),
                  layout.left + layout.width, lineWidth());
  pending_ = PendingData::Raster;
  return true;
}

// A bit image joins the line like a character; what does not fit is dropped.
void PrintEngine::startColumns(std::uint32_t columns, int bytesPerColumn, int columnWidth,
                               int rowsPerBit) {
  beginLine();
  columns_.emplace(columns, bytesPerColumn, columnWidth, rowsPerBit, line_.room());
  pending_ = PendingData::Columns;
}

void PrintEngine::commandData(const std::uint8_t* data, std::size_t size) {
  switch (pending_) {
    case PendingData::Raster:
      while (size > 0) {
        const std::size_t taken = raster_->take(data, size);
        if (taken == 0) break;
        data += taken;
        size -= taken;
        if (!raster_->rowReady()) continue;
        for (int copy = 0; copy < raster_->copies(); ++copy) appendRows(raster_->row());
      }
      break;
    case PendingData::Columns:
      columns_->take(data, size);
      break;
    case PendingData::CutFeed:
      if (size > 0) feedRows(data[size - 1]);
      break;
    case PendingData::TabStops:
      for (std::size_t i = 0; i < size; ++i) takeTabStop(data[i]);
      break;
    case PendingData::UserCharacters:
    case PendingData::TwoByteCharacter:
      userData_.insert(userData_.end(), data, data + size);
      break;
    case PendingData::Collect:
      collectData(data, size);
      break;
    case PendingData::None:
      break;
  }
}

void PrintEngine::endCommandData() {
  if (pending_ == PendingData::UserCharacters || pending_ == PendingData::TwoByteCharacter) {
    endUserCharacters();
  }
  switch (std::exchange(pending_, PendingData::None)) {
    case PendingData::Raster:
      if (raster_->cut()) reports_.add("a raster image wider than the print area was cut off");
      raster_.reset();
      break;
    case PendingData::Columns: {
      if (columns_->cut()) reports_.add("a bit image longer than the line's room was cut off");
      DotMatrix image = columns_->takeImage();
      columns_.reset();
      if (image.width() > 0) line_.placeImage(std::move(image));
      break;
    }
    case PendingData::CutFeed:
      cut(partialCut_);
      break;
    case PendingData::Collect:
      printCollected();
      break;
    case PendingData::TabStops:
    case PendingData::UserCharacters:
    case PendingData::TwoByteCharacter:
    case PendingData::None:
      break;
  }
}

}  // namespace printer
