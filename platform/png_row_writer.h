#pragma once
// PNG files written row by row: each row is filtered and deflated as it comes, so an image of
// any height needs memory for a few rows only. The writer owns the file, a ReplacementFile: the
// image replaces the old file whole once it is finished, and a failed write (a full disk) or an
// image given up leaves the old file as it was and no other.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/replacement_file.h"

struct z_stream_s;  // zlib's deflate state

namespace platform {

// The rows' layout. With bitDepth 8, `channels` samples a pixel (1 grey, 2 grey and alpha,
// 3 RGB, 4 RGBA); with bitDepth 1, grey only, eight pixels a byte, leftmost in the top bit,
// 0 black and 1 white (the last byte's spare bits are ignored).
struct PngFormat {
  std::uint64_t width;
  std::uint64_t height;
  int channels = 1;
  int bitDepth = 8;
};

// Whether one PNG file can hold the image: each side from 1 to 2^31 - 1 pixels (the format's
// limit), a row of at most 2^31 - 2 bytes (the encoder takes a row whole, with its filter
// byte), and a layout the writer knows.
bool fitsOnePng(const PngFormat& format);

class PngRowWriter {
 public:
  // Checks the format and prepares the encoder before it creates the temporary file for `path`,
  // so an image that cannot be encoded makes no file; then writes the header. Null, with a one-line
  // `error` that names the path, on failure.
  static std::optional<PngRowWriter> create(const std::string& path, const PngFormat& format,
                                            std::string& error);

  PngRowWriter(PngRowWriter&&) noexcept = default;
  PngRowWriter& operator=(PngRowWriter&&) noexcept = default;
  ~PngRowWriter();  // unfinished: the temporary file is removed, the old file stays

  std::size_t rowBytes() const { return row_.size(); }
  // The next row, top first: rowBytes() bytes. After a failure every later call fails too,
  // with the same `error`.
  bool writeRow(const std::uint8_t* row, std::string& error);
  // After the last row: the end of the image, and the file put in place.
  bool finish(std::string& error);

 private:
  struct DeflateEnd {
    void operator()(z_stream_s* stream) const;
  };

  PngRowWriter(const std::string& path, std::uint64_t height, std::size_t rowBytes);
  bool fail(std::string reason, std::string& error);
  bool writeChunk(const char* type, const std::uint8_t* data, std::size_t size);
  // Deflates what is in the stream's input; with `finish`, to the end of the stream.
  bool deflateInput(bool finish, std::string& error);
  bool writeIdat();

  std::string path_;
  std::uint64_t rowsLeft_;
  std::unique_ptr<z_stream_s, DeflateEnd> stream_;  // at one address, as zlib wants
  std::unique_ptr<ReplacementFile> file_;
  std::vector<std::uint8_t> row_;       // the last row written, to filter the next one against
  std::vector<std::uint8_t> filtered_;  // the filter byte and the filtered row
  std::vector<std::uint8_t> idat_;      // deflated bytes on their way to an IDAT chunk
  std::string error_;
};

// Pixels to write, laid out as PngImage's; `bytes` holds width * height * channels of them.
struct PngPixels {
  int width;
  int height;
  int channels;
  std::span<const std::uint8_t> bytes;
};

// A whole image through PngRowWriter, row by row, in place of `path` once whole. On failure
// returns false and sets `error` to one line that names the path.
bool writePng(const std::string& path, const PngPixels& pixels, std::string& error);

}  // namespace platform
