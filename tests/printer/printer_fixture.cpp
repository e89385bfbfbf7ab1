#include "printer_fixture.h"

#include <unistd.h>

#include "platform/png_image.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace printer_test {

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

void feed(printer::VirtualPrinter& printer, const Bytes& bytes) {
  printer.feed(bytes.data(), bytes.size());
}

Bytes curveLine(int dots, const std::vector<int>& positions) {
  if (positions.empty()) return {0x1B, 0x4A, 0x01};
  Bytes line{0x1B, 0x27};
  const auto put = [&](int value) {
    line.push_back(static_cast<std::uint8_t>(value & 0xFF));
    if (dots > 255) line.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  put(static_cast<int>(positions.size()));
  for (const int position : positions) put(position);
  line.push_back(0x0D);
  return line;
}

void feedInChunks(printer::VirtualPrinter& printer, const Bytes& bytes, std::size_t chunk) {
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    printer.feed(bytes.data() + at, std::min(chunk, bytes.size() - at));
  }
}

std::optional<GreyImage> decodePng(const std::string& path) {
  std::string error;
  const auto png =
      platform::PngImage::read(path, 1, std::numeric_limits<std::int32_t>::max(), error);
  if (!png) {
    ADD_FAILURE() << error;
    return std::nullopt;
  }
  const std::uint8_t* first = png->pixel(0, 0);
  const auto count =
      static_cast<std::size_t>(png->width()) * static_cast<std::size_t>(png->height());
  return GreyImage{png->width(), png->height(), {first, first + count}};
}

// Each test process has a folder of its own (ctest runs many at once), removed at exit.
std::string tempPath(const std::string& name) {
  struct Folder {
    std::string path = testing::TempDir() + "pq207-printer-" + std::to_string(getpid()) + "/";
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path + name;
}

const std::string& blockFontPath() {
  static const std::string path = [] {
    const std::string file = tempPath("printer_block_font.hex");
    std::ofstream out(file);
    const auto rows = [](const std::string& row, int count) {
      std::string hex;
      for (int i = 0; i < count; ++i) hex += row;
      return hex;
    };
    out << "0041:" << std::string(32, 'F') << "\n"
        << "5FAE:" << std::string(64, 'F') << "\n"
        << "00B7:" << std::string(32, 'F') << "\n"
        << "0057:" << std::string(64, 'F') << "\n"
        << "0049:" << rows("20", 16) << "\n"
        << "004C:" << rows("80", 15) << "FF\n"
        << "2500:" << rows("00", 7) << "FF" << rows("00", 8) << "\n"
        << "20AC:" << std::string(32, 'F') << "\n"
        << "not a glyph line\n";
    return file;
  }();
  return path;
}

testing::AssertionResult paperIs(const printer::Paper& paper, std::size_t rows,
                                 const std::vector<Block>& blocks) {
  if (paper.rows() != rows) {
    return testing::AssertionFailure() << paper.rows() << " rows, expected " << rows;
  }
  for (std::size_t row = 0; row < rows; ++row) {
    for (int x = 0; x < paper.dots(); ++x) {
      bool expected = false;
      for (const Block& b : blocks) {
        const auto top = static_cast<std::size_t>(b.row);
        expected = expected || (row >= top && row < top + static_cast<std::size_t>(b.height) &&
                                x >= b.x && x < b.x + b.width);
      }
      if (paper.dot(row, x) != expected) {
        return testing::AssertionFailure()
               << (expected ? "no dot" : "a dot") << " at row " << row << ", x " << x;
      }
    }
  }
  return testing::AssertionSuccess();
}

printer::PrinterConfig blockFont(printer::PaperWidth width, printer::Model model) {
  return printer::PrinterConfig{.width = width, .model = model, .fontPaths = {blockFontPath()}};
}

std::vector<Block> boxBlocks(int x, int cellWidth, int scale) {
  const int s = scale;
  return {{1 * s, x + 1 * s, s, (cellWidth - 2) * s},
          {14 * s, x + 1 * s, s, (cellWidth - 2) * s},
          {2 * s, x + 1 * s, 12 * s, s},
          {2 * s, x + (cellWidth - 2) * s, 12 * s, s}};
}

void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }

}  // namespace printer_test
