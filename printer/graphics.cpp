#include "printer/graphics.h"

#include <string>
#include <utility>

#include "printer/module_drawing.h"

namespace printer {
namespace {

constexpr int maxGraphicWidth = 8192;
constexpr int maxGraphicHeight = 2304;
constexpr std::uint8_t monochrome = 48;
constexpr std::uint8_t answerHeader = '7';
constexpr std::uint8_t endOfKeys = 0x40;

int word(std::span<const std::uint8_t> p, std::size_t at) { return p[at] | p[at + 1] << 8; }

enum class BitLayout { Rows, Columns };

// Rows of (width + 7) / 8 bytes, the leftmost dot in the top bit; or columns of (height + 7) / 8
// bytes, top to bottom, the top dot in the top bit.
DotMatrix bitImage(BitLayout layout, int width, int height, std::span<const std::uint8_t> data) {
  DotMatrix image(width, height);
  const bool rows = layout == BitLayout::Rows;
  const auto lineBytes = static_cast<std::size_t>((rows ? width : height) + 7) / 8;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto line = static_cast<std::size_t>(rows ? y : x);
      const int along = rows ? x : y;
      const std::uint8_t byte = data[line * lineBytes + static_cast<std::size_t>(along) / 8];
      if ((byte >> (7 - along % 8)) & 1U) image.set(x, y);
    }
  }
  return image;
}

DotMatrix rasterImage(int width, int height, std::span<const std::uint8_t> data) {
  return bitImage(BitLayout::Rows, width, height, data);
}

DotMatrix columnImage(int width, int height, std::span<const std::uint8_t> data) {
  return bitImage(BitLayout::Columns, width, height, data);
}

std::size_t imageBytes(int width, int height, bool columns) {
  return columns ? static_cast<std::size_t>(width) * static_cast<std::size_t>((height + 7) / 8)
                 : static_cast<std::size_t>((width + 7) / 8) * static_cast<std::size_t>(height);
}

// The dots of `b` laid over `a` when both are as large.
void overlay(DotMatrix& a, const DotMatrix& b) {
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.dot(x, y)) a.set(x, y);
    }
  }
}

// A bit-image mode 0-3 (or '0'-'3'): double width in bit 0, double height in bit 1.
std::optional<DotMatrix> scaledByMode(const DotMatrix& image, std::uint8_t mode) {
  const int m = mode >= '0' ? mode - '0' : mode;
  if (m < 0 || m > 3) return std::nullopt;
  return magnify(image, m & 1 ? 2 : 1, m & 2 ? 2 : 1);
}

std::vector<std::uint8_t> decimalAnswer(std::uint8_t identifier, std::size_t value) {
  std::vector<std::uint8_t> bytes{answerHeader, identifier};
  for (const char c : std::to_string(value)) bytes.push_back(static_cast<std::uint8_t>(c));
  bytes.push_back(0);
  return bytes;
}

}  // namespace

std::size_t Graphics::nvUsed() const {
  std::size_t used = 0;
  for (const auto& [key, image] : nvGraphics_)
    used += image.bytesPerRow() * static_cast<std::size_t>(image.height());
  return used;
}

void Graphics::answer(std::vector<std::uint8_t> bytes, const char* what) {
  if (reply_) {
    reply_(bytes);
  } else {
    reports_.add(std::string("GS ( L (") + what + ") is not answered: nobody reads the port");
  }
}

std::optional<DotMatrix> Graphics::function(std::span<const std::uint8_t> data) {
  if (data.size() < 2) {
    reports_.add("ignored GS ( L (no graphics function)");
    return std::nullopt;
  }
  const std::uint8_t fn = data[1];
  const std::span<const std::uint8_t> p = data.subspan(2);
  switch (fn) {
    case 0:
    case 48:
      answer(decimalAnswer('0', nvCapacity), "NV graphics capacity");
      return std::nullopt;
    case 3:
    case 51:
      answer(decimalAnswer('1', nvCapacity - nvUsed()), "NV graphics room");
      return std::nullopt;
    case 2:
    case 50:
      if (!buffered_) reports_.add("GS ( L 50 printed nothing: no graphic is in the print buffer");
      return std::exchange(buffered_, std::nullopt);
    case 64: {
      std::vector<std::uint8_t> keys{answerHeader, 'r', endOfKeys};
      for (const auto& [key, image] : nvGraphics_) {
        keys.push_back(static_cast<std::uint8_t>(key >> 8));
        keys.push_back(static_cast<std::uint8_t>(key & 0xFF));
      }
      keys.push_back(0);
      answer(std::move(keys), "NV graphics keys");
      return std::nullopt;
    }
    case 65:
      nvGraphics_.clear();
      return std::nullopt;
    case 66:
      if (p.size() >= 2) nvGraphics_.erase(static_cast<std::uint16_t>(p[0] << 8 | p[1]));
      return std::nullopt;
    case 67:
    case 68:
      defineGraphic(p, fn == 68, true);
      return std::nullopt;
    case 69: {
      const auto found = p.size() >= 4
                             ? nvGraphics_.find(static_cast<std::uint16_t>(p[0] << 8 | p[1]))
                             : nvGraphics_.end();
      if (found == nvGraphics_.end()) {
        reports_.add("GS ( L 69 printed nothing: no NV graphic has that key");
        return std::nullopt;
      }
      return magnify(found->second, p[2] == 2 ? 2 : 1, p[3] == 2 ? 2 : 1);
    }
    case 112:
    case 113: {
      auto image = defineGraphic(p, fn == 113, false);
      if (!image) return std::nullopt;
      if (buffered_ && buffered_->width() == image->width() &&
          buffered_->height() == image->height()) {
        overlay(*buffered_, *image);
      } else {
        buffered_ = std::move(image);
      }
      return std::nullopt;
    }
    default:
      reports_.add("ignored GS ( L " + std::to_string(fn) + " (graphics function)");
      return std::nullopt;
  }
}

// fn 67 / 68 (keyed: a kc1 kc2 b xL xH yL yH, then b colours, each c and its data) and
// fn 112 / 113 (a bx by c xL xH yL yH and data): the colours lie over each other, as a
// one-colour paper shows them. Stores a keyed one; gives the print buffer's.
std::optional<DotMatrix> Graphics::defineGraphic(std::span<const std::uint8_t> p, bool columns,
                                                 bool keyed) {
  const char* const name = keyed ? "NV graphic" : "graphic";
  if (p.size() < 8) {
    reports_.add(std::string("ignored a ") + name + " without its size");
    return std::nullopt;
  }
  if (p[0] != monochrome) {
    reports_.add(std::string("ignored a ") + name + " of several tones");
    return std::nullopt;
  }
  const int width = word(p, 4);
  const int height = word(p, 6);
  const int colours = keyed ? p[3] : 1;
  const std::size_t bytes = imageBytes(width, height, columns);
  const std::size_t headed = keyed ? 1 : 0;  // each colour's c before its data
  std::span<const std::uint8_t> rest = p.subspan(8);
  if (width < 1 || height < 1 || width > maxGraphicWidth || height > maxGraphicHeight ||
      colours < 1 || rest.size() < static_cast<std::size_t>(colours) * (bytes + headed)) {
    reports_.add(std::string("ignored a ") + name + " of a wrong size");
    return std::nullopt;
  }
  DotMatrix image(width, height);
  for (int colour = 0; colour < colours; ++colour) {
    const auto plane = rest.subspan(headed, bytes);
    overlay(image, columns ? columnImage(width, height, plane) : rasterImage(width, height, plane));
    rest = rest.subspan(headed + bytes);
  }
  if (!keyed) return magnify(image, p[1] == 2 ? 2 : 1, p[2] == 2 ? 2 : 1);
  const auto key = static_cast<std::uint16_t>(p[1] << 8 | p[2]);
  nvGraphics_.erase(key);
  if (nvUsed() + image.bytesPerRow() * static_cast<std::size_t>(height) > nvCapacity) {
    reports_.add("ignored an NV graphic: the NV graphics memory is full");
    return std::nullopt;
  }
  nvGraphics_.emplace(key, std::move(image));
  return std::nullopt;
}

void Graphics::defineNvImages(std::uint8_t count, std::span<const std::uint8_t> data) {
  nvImages_.clear();
  for (int n = 0; n < count; ++n) {
    if (data.size() < 4) return;
    const int width = word(data, 0) * 8;
    const int height = word(data, 2) * 8;
    const std::size_t bytes = imageBytes(width, height, true);
    if (data.size() < 4 + bytes) return;
    nvImages_.push_back(columnImage(width, height, data.subspan(4, bytes)));
    data = data.subspan(4 + bytes);
  }
}

std::optional<DotMatrix> Graphics::printNvImage(std::uint8_t number, std::uint8_t mode) {
  if (number < 1 || number > nvImages_.size()) {
    reports_.add("FS p " + std::to_string(number) + " printed nothing: no such NV bit image");
    return std::nullopt;
  }
  auto image = scaledByMode(nvImages_[number - 1U], mode);
  if (!image)
    reports_.add("ignored FS p " + std::to_string(number) + " " + std::to_string(mode) +
                 " (no such mode)");
  return image;
}

void Graphics::defineDownloaded(std::uint8_t x, std::uint8_t y,
                                std::span<const std::uint8_t> data) {
  const int width = x * 8;
  const int height = y * 8;
  if (width == 0 || height == 0 || data.size() < imageBytes(width, height, true)) {
    downloaded_.reset();
    return;
  }
  downloaded_ = columnImage(width, height, data);
}

std::optional<DotMatrix> Graphics::printDownloaded(std::uint8_t mode) {
  if (!downloaded_) {
    reports_.add("GS / printed nothing: no bit image was downloaded");
    return std::nullopt;
  }
  auto image = scaledByMode(*downloaded_, mode);
  if (!image) reports_.add("ignored GS / " + std::to_string(mode) + " (no such mode)");
  return image;
}

}  // namespace printer
