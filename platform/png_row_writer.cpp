#include "platform/png_row_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {
namespace {

constexpr std::uint64_t maxSide = 0x7FFFFFFF;
constexpr std::uint64_t maxRowBytes = 0x7FFFFFFE;
// Deflated bytes are written in chunks of this size, the last one shorter.
constexpr std::size_t idatBytes = std::size_t{64} * 1024;
// Each row is filtered against the one above ("up"): the paper's rows come in identical pairs,
// which this turns into rows of zero bytes. Level 1 encodes a full roll of text in half a second,
// to a sixth of the size run-length coding gives (bench/README.md).
constexpr std::uint8_t upFilter = 2;
constexpr int compressionLevel = 1;
constexpr int memoryLevel = 8;  // zlib's default

constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void putBigEndian(std::uint32_t value, std::uint8_t* to) {
  to[0] = static_cast<std::uint8_t>(value >> 24);
  to[1] = static_cast<std::uint8_t>(value >> 16);
  to[2] = static_cast<std::uint8_t>(value >> 8);
  to[3] = static_cast<std::uint8_t>(value);
}

std::uint64_t rowBytesOf(const PngFormat& format) {
  const auto bits = format.width * static_cast<std::uint64_t>(format.channels) *
                    static_cast<std::uint64_t>(format.bitDepth);
  return (bits + 7) / 8;
}

bool knownLayout(const PngFormat& format) {
  return (format.bitDepth == 8 && format.channels >= 1 && format.channels <= 4) ||
         (format.bitDepth == 1 && format.channels == 1);
}

// The colour type of the header: grey 0, RGB 2, grey and alpha 4, RGBA 6.
std::uint8_t colourType(int channels) {
  constexpr std::uint8_t types[] = {0, 4, 2, 6};
  return types[channels - 1];
}

std::string sizeText(const PngFormat& format) {
  return std::to_string(format.width) + " x " + std::to_string(format.height);
}

// Why one PNG file cannot hold the image; empty when it can.
std::string refusal(const std::string& path, const PngFormat& format) {
  if (!knownLayout(format)) {
    return "cannot write " + path + ": no PNG layout has " + std::to_string(format.channels) +
           " channels of " + std::to_string(format.bitDepth) + " bits";
  }
  if (!fitsOnePng(format)) {
    return "cannot write " + path + ": " + sizeText(format) +
           " pixels are too many for one PNG image";
  }
  return {};
}

}  // namespace

bool fitsOnePng(const PngFormat& format) {
  return knownLayout(format) && format.width >= 1 && format.width <= maxSide &&
         format.height >= 1 && format.height <= maxSide && rowBytesOf(format) <= maxRowBytes;
}

void PngRowWriter::DeflateEnd::operator()(z_stream_s* stream) const {
  deflateEnd(stream);
  delete stream;
}

PngRowWriter::PngRowWriter(const std::string& path, std::uint64_t height, std::size_t rowBytes)
    : path_(path),
      rowsLeft_(height),
      stream_(new z_stream{}),
      row_(rowBytes),
      filtered_(rowBytes + 1),
      idat_(idatBytes) {}

PngRowWriter::~PngRowWriter() = default;

std::optional<PngRowWriter> PngRowWriter::create(const std::string& path, const PngFormat& format,
                                                 std::string& error) {
  error = refusal(path, format);
  if (!error.empty()) return std::nullopt;
  std::optional<PngRowWriter> writer;
  const std::string noMemory =
      "not enough memory to encode " + path + ": " + sizeText(format) + " pixels";
  try {
    writer.emplace(PngRowWriter(path, format.height, rowBytesOf(format)));
  } catch (const std::bad_alloc&) {
    error = noMemory;
    return std::nullopt;
  }
  z_stream& stream = *writer->stream_;
  if (deflateInit2(&stream, compressionLevel, Z_DEFLATED, MAX_WBITS, memoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    error = noMemory;
    return std::nullopt;
  }
  stream.next_out = writer->idat_.data();
  stream.avail_out = static_cast<uInt>(writer->idat_.size());

  std::string reason;
  writer->file_ = ReplacementFile::create(path, reason);
  if (!writer->file_) {
    error = "cannot create " + path + ": " + reason;
    return std::nullopt;
  }
  std::uint8_t header[13];
  putBigEndian(static_cast<std::uint32_t>(format.width), header);
  putBigEndian(static_cast<std::uint32_t>(format.height), header + 4);
  header[8] = static_cast<std::uint8_t>(format.bitDepth);
  header[9] = colourType(format.channels);
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filters, one byte a row
  header[12] = 0;  // not interlaced
  if (!writer->file_->write(signature, sizeof signature) ||
      !writer->writeChunk("IHDR", header, sizeof header)) {
    error = "cannot write " + path + ": " + writer->file_->reason();
    return std::nullopt;
  }
  return writer;
}

bool PngRowWriter::fail(std::string reason, std::string& error) {
  if (error_.empty()) error_ = std::move(reason);
  error = error_;
  return false;
}

bool PngRowWriter::writeChunk(const char* type, const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  putBigEndian(static_cast<std::uint32_t>(size), head);
  std::memcpy(head + 4, type, 4);
  // The type and the data; crc32 of a null buffer would start the sum again.
  uLong crc = crc32(0, head + 4, 4);
  if (size != 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::uint8_t tail[4];
  putBigEndian(static_cast<std::uint32_t>(crc), tail);
  return file_->write(head, sizeof head) && (size == 0 || file_->write(data, size)) &&
         file_->write(tail, sizeof tail);
}

bool PngRowWriter::writeIdat() {
  z_stream& stream = *stream_;
  const std::size_t size = idat_.size() - stream.avail_out;
  stream.next_out = idat_.data();
  stream.avail_out = static_cast<uInt>(idat_.size());
  return size == 0 || writeChunk("IDAT", idat_.data(), size);
}

bool PngRowWriter::deflateInput(bool finish, std::string& error) {
  z_stream& stream = *stream_;
  for (;;) {
    const int result = deflate(&stream, finish ? Z_FINISH : Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      return fail(
          "cannot encode " + path_ + ": the deflate stream failed (" + std::to_string(result) + ")",
          error);
    }
    if ((stream.avail_out == 0 || result == Z_STREAM_END) && !writeIdat()) {
      return fail("cannot write " + path_ + ": " + file_->reason(), error);
    }
    if (finish ? result == Z_STREAM_END : stream.avail_in == 0) return true;
  }
}

bool PngRowWriter::writeRow(const std::uint8_t* row, std::string& error) {
  if (!error_.empty()) return fail(error_, error);
  if (rowsLeft_ == 0) {
    return fail("cannot write " + path_ + ": more rows than the image has", error);
  }
  --rowsLeft_;
  // Through local pointers: a byte store may alias the vectors' own, which would otherwise be
  // read again for every byte.
  std::uint8_t* filtered = filtered_.data();
  std::uint8_t* above = row_.data();
  const std::size_t size = row_.size();
  filtered[0] = upFilter;
  for (std::size_t i = 0; i < size; ++i) {
    filtered[i + 1] = static_cast<std::uint8_t>(row[i] - above[i]);
  }
  std::memcpy(above, row, size);
  z_stream& stream = *stream_;
  stream.next_in = filtered_.data();
  stream.avail_in = static_cast<uInt>(filtered_.size());
  return deflateInput(false, error);
}

bool PngRowWriter::finish(std::string& error) {
  if (!error_.empty()) return fail(error_, error);
  if (rowsLeft_ != 0) {
    return fail("cannot write " + path_ + ": " + std::to_string(rowsLeft_) + " rows are missing",
                error);
  }
  if (!deflateInput(true, error)) return false;
  if (!writeChunk("IEND", nullptr, 0)) {
    return fail("cannot write " + path_ + ": " + file_->reason(), error);
  }
  if (!file_->commit()) return fail("cannot write " + path_ + ": " + file_->reason(), error);
  error_ = "cannot write " + path_ + ": the image is already finished";
  return true;
}

bool writePng(const std::string& path, const PngPixels& pixels, std::string& error) {
  const PngFormat format{static_cast<std::uint64_t>(std::max(pixels.width, 0)),
                         static_cast<std::uint64_t>(std::max(pixels.height, 0)), pixels.channels};
  error = refusal(path, format);
  if (!error.empty()) return false;
  const std::size_t rowBytes = rowBytesOf(format);
  if (pixels.bytes.size() != rowBytes * format.height) {
    error = "cannot write " + path + ": the pixels do not fill " + sizeText(format);
    return false;
  }
  auto writer = PngRowWriter::create(path, format, error);
  if (!writer) return false;
  for (std::size_t at = 0; at < pixels.bytes.size(); at += rowBytes) {
    if (!writer->writeRow(pixels.bytes.data() + at, error)) return false;
  }
  return writer->finish(error);
}

}  // namespace platform
