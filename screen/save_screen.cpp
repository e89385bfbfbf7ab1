#include "screen/save_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "device/device_params.h"
#include "device/text_convert.h"
#include "link/paced_write.h"
#include "platform/files.h"
#include "screen/capture.h"
#include "screen/curve_line.h"
#include "screen/threshold.h"
#include "text/evaluation.h"

namespace pq207 {
namespace {

// Truncated toward zero. A real data object can hold anything: values beyond the 32-bit range
// stand at its ends, and NaN counts as 0.
std::int32_t truncatedToInt32(float value) {
  constexpr float twoTo31 = 2147483648.0f;
  if (std::isnan(value)) return 0;
  if (value >= twoTo31) return std::numeric_limits<std::int32_t>::max();
  if (value <= -twoTo31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// A text object gives 0, like any literal that is no number.
std::int32_t edge(const CString& argument) {
  return truncatedToInt32(evalNumber(argument).value_or(0.0f));
}

// A numeric object's name gives an empty name, which no file can be created under.
CString fileNameOf(const CString& argument) { return evalText(argument).value_or(CString{}); }

struct Request {
  CString fileName;  // empty when the argument names a numeric object
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;  // exclusive
  std::int32_t bottom;
};

// file[,left[,top[,right,bottom]]]: each tail is split again in its place, so the last argument
// is all that follows the last comma looked for.
Request readArguments(const CString& arguments, const ScreenSize& screen) {
  Request request{{}, 0, 0, screen.width, screen.height};
  const CString comma = asciiText(",");
  CString head;
  CString rest = arguments;
  if (!splitFirst(rest, comma, head, rest)) {
    request.fileName = fileNameOf(arguments);  // the whole text, blanks included
    return request;
  }
  request.fileName = fileNameOf(head);
  if (!splitFirst(rest, comma, head, rest)) {
    request.left = edge(rest);
    return request;
  }
  request.left = edge(head);
  if (!splitFirst(rest, comma, head, rest)) {
    request.top = edge(rest);
    return request;
  }
  request.top = edge(head);
  // A right edge without a bottom edge counts for nothing.
  if (!splitFirst(rest, comma, head, rest)) return request;
  request.right = std::min(edge(head), screen.width);
  request.bottom = std::min(edge(rest), screen.height);
  return request;
}

enum class Printed { EveryColumn, PrinterNotReady, PortWriteFailed };

// Turns the image black and white in place and sends its columns, left to right.
Printed printColumns(const DeviceRecord& record, std::span<std::uint8_t> image,
                     const ImagePixels& pixels) {
  DarkPixels dark;
  thresholdImage(image, pixels, record.params->curveDepth(), dark);
  CurveLineBuilder lines(record.params->printerKind(), dark);
  for (std::int32_t k = 0; k < pixels.width; ++k) {
    switch (writePaced(record, lines.build(k))) {
      case PacedWrite::Written:
        break;
      case PacedWrite::NotReady:
        return Printed::PrinterNotReady;
      case PacedWrite::WriteFailed:
        return Printed::PortWriteFailed;
    }
  }
  return Printed::EveryColumn;
}

SaveScreenResult saveImage(const CString& fileName, const ByteBuffer& image) {
  platform::File file = platform::File::createOrReplace(textToUtf16(fileName.view()));
  if (!file.isOpen()) return SaveScreenResult::FileNotCreated;
  // On a failed write the file is closed as it is, with what reached it.
  if (!file.write(image.GetData(), static_cast<std::size_t>(image.GetSize()))) {
    return SaveScreenResult::FileWriteFailed;
  }
  return file.close() ? SaveScreenResult::Saved : SaveScreenResult::FileWriteFailed;
}

}  // namespace

SaveScreenResult runSaveScreen(DeviceRecord& record, const CString& arguments) {
  const ScreenSize screen = getScreenSize();
  const Request request = readArguments(arguments, screen);
  const std::int32_t left = std::max(request.left, 0);
  const std::int32_t top = std::max(request.top, 0);
  const std::int32_t right = std::min(request.right, screen.width);
  const std::int32_t bottom = std::min(request.bottom, screen.height);
  // In 64 bits: a right or bottom edge from a data object may lie far below the left or top.
  const std::int64_t width = std::int64_t{right} - left;
  const std::int64_t height = std::int64_t{bottom} - top;
  if (width <= 0 || height <= 0) return SaveScreenResult::NothingCaptured;

  ByteBuffer image;
  captureScreenImage(left, top, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                     image);
  const std::span<std::uint8_t> bytes(image.GetData(), static_cast<std::size_t>(image.GetSize()));
  const std::optional<ImagePixels> pixels = readImagePixels(bytes);
  if (!pixels) return SaveScreenResult::NothingCaptured;

  const Printed printed = printColumns(record, bytes, *pixels);
  if (printed == Printed::PrinterNotReady) return SaveScreenResult::PrinterNotReady;
  const SaveScreenResult saved = saveImage(request.fileName, image);
  return printed == Printed::PortWriteFailed ? SaveScreenResult::PortWriteFailed : saved;
}

}  // namespace pq207
