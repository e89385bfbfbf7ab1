#include "printer/png_writer.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace printer {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileCloser>;

// The write struct and its info struct, destroyed together.
class PngWriteOwner {
 public:
  PngWriteOwner(png_error_ptr onError, void* errorContext)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, errorContext, onError,
                                     [](png_structp, png_const_charp) {})),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {}
  ~PngWriteOwner() {
    if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
  }
  PngWriteOwner(const PngWriteOwner&) = delete;
  PngWriteOwner& operator=(const PngWriteOwner&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

struct PngError {
  char message[200] = "";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(error->message, sizeof error->message, "%s", message);
  std::longjmp(png_jmpbuf(png), 1);
}

// A byte of 8 dots as 16 one-bit pixels, white (1) where there is no dot.
constexpr std::array<std::uint16_t, 256> makeDoubledPixels() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned pixels = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (!(byte & (0x80U >> bit))) pixels |= 0xC000U >> (2 * bit);
    }
    table[byte] = static_cast<std::uint16_t>(pixels);
  }
  return table;
}
constexpr auto doubledPixels = makeDoubledPixels();

void expandRow(const std::uint8_t* dots, std::size_t bytesPerRow, std::uint8_t* pixels) {
  for (std::size_t i = 0; i < bytesPerRow; ++i) {
    const std::uint16_t doubled = doubledPixels[dots[i]];
    pixels[2 * i] = static_cast<std::uint8_t>(doubled >> 8);
    pixels[2 * i + 1] = static_cast<std::uint8_t>(doubled);
  }
}

// Everything that can longjmp stays in this frame, which owns nothing: the owners live in the
// caller and are released there on both ways out.
bool encodeRows(png_structp png, png_infop info, std::FILE* file, int dots,
                std::span<const DotRows> blocks, std::size_t totalRows, std::uint8_t* pixelRow) {
  if (setjmp(png_jmpbuf(png))) return false;
  const auto bytesPerRow = static_cast<std::size_t>(dots + 7) / 8;
  png_init_io(png, file);
  // A long roll is taller than libpng's default limit of a million pixels.
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(png, info, static_cast<png_uint_32>(dots * pixelsPerDot),
               static_cast<png_uint_32>(totalRows * pixelsPerDot), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const auto writeTwice = [&](std::uint8_t* row) {
    png_write_row(png, row);
    png_write_row(png, row);
  };
  for (const DotRows& block : blocks) {
    for (std::size_t r = 0; r < block.rows; ++r) {
      expandRow(block.bits + r * bytesPerRow, bytesPerRow, pixelRow);
      writeTwice(pixelRow);
    }
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool writeDotRowsPng(const std::string& path, int dots, std::span<const DotRows> blocks,
                     std::string& error) {
  std::size_t totalRows = 0;
  for (const DotRows& block : blocks) totalRows += block.rows;
  if (totalRows == 0) {
    error = "no rows to write to " + path;
    return false;
  }
  if (totalRows * pixelsPerDot > PNG_UINT_31_MAX) {
    error = "the paper is too long for one PNG image";
    return false;
  }
  const auto bytesPerRow = static_cast<std::size_t>(dots + 7) / 8;
  std::vector<std::uint8_t> pixelRow(bytesPerRow * pixelsPerDot);

  FileOwner file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  PngError pngError;
  {
    const PngWriteOwner writer(onPngError, &pngError);
    if (!writer.info()) {
      error = "cannot start a PNG image for " + path;
      return false;
    }
    if (!encodeRows(writer.png(), writer.info(), file.get(), dots, blocks, totalRows,
                    pixelRow.data())) {
      error = "cannot write " + path + ": " + pngError.message;
      return false;
    }
  }
  // Buffered bytes reach the disk only here, so a full disk shows up at the close.
  if (std::fclose(file.release()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace printer
