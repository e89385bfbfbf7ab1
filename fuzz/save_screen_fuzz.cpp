// SAVESCREEN arguments through SvrDevIOCtrl of both driver builds, on a framebuffer screen of
// at most 32 x 24 pixels at any depth, with the snapshot written into a folder of the target's
// own (emptied after every run), into one that does not exist, or onto a full device. Both
// builds must print the same number of columns at the same times, give the same result and save
// the same file; the dots of a column may differ, since each build places them with its own
// arithmetic.
//
// Input: byte 0 the depth (modulo 7: 1, 2, 4, 8, 16, 24, 32 bits); bytes 1 and 2 the width
// (modulo 32) and height (modulo 24), less one; byte 3 bits 0-1 the stored printer kind (0, 1,
// 2, or 7), bits 2-3 where the file goes (0 the folder, 1 a missing folder, 2 the full device,
// 3 the folder under the name the text object "F" holds), bit 4 a printer that never gets
// ready, bits 5-7 the first port write that fails (7: none). Then the curve depth (4 bytes),
// the integer "I" (4 bytes) and the real "R" (8 bytes, least significant first), the arguments
// after the file name (a 0xFF ends them), the value of "F" (a 0xFF ends it), and the pixels,
// three bytes (red, green, blue) each, row by row from the top. Slashes in the texts are
// dropped, so every file stays in the folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "event_trace.h"
#include "fuzz_device.h"
#include "input_reader.h"
#include "platform/code_page.h"
#include "platform/screen.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace fuzz;
namespace fs = std::filesystem;

std::string withoutSlashes(std::string_view text) {
  std::string kept(text);
  std::erase(kept, '/');
  return kept;
}

const fs::path& snapshotFolder() {
  static const pq207test::TempFolder folder;
  require(!folder.path().empty(), "a folder for the snapshots");
  return folder.path();
}

// Every file the run left, by name; the folder is empty again afterwards.
std::map<std::string, std::string> takeFiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(snapshotFolder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(entry.path());
  }
  return files;
}

struct ScreenInput {
  PortSetup port;
  std::vector<std::uint8_t> storedBytes;
  std::int32_t integer = 0;
  double real = 0;
  std::string command;
  std::string fileObject;  // the value of "F"
};

ScreenInput readInput(InputReader& in) {
  static constexpr int depths[] = {1, 2, 4, 8, 16, 24, 32};
  static constexpr std::int32_t kinds[] = {0, 1, 2, 7};
  const int depth = depths[in.byte() % std::size(depths)];
  const std::int32_t width = in.byte() % 32 + 1;
  const std::int32_t height = in.byte() % 24 + 1;
  const std::uint8_t setup = in.byte();
  ScreenInput s;
  const std::int32_t params[4] = {kinds[setup & 3], 100, 1, in.value<std::int32_t>()};
  s.storedBytes = storedParams(params);
  if (setup & 0x10) s.port.modemWords = {platform::modemCts | platform::modemDsr};
  if ((setup >> 5) != 7) s.port.failWritesFrom = setup >> 5;
  s.integer = in.value<std::int32_t>();
  s.real = in.value<double>();

  const std::string folder = snapshotFolder().string() + "/";
  const std::string arguments = withoutSlashes(in.text());
  s.fileObject = folder + withoutSlashes(in.text());
  switch (setup >> 2 & 3) {
    case 0:
      s.command = "SAVESCREEN(" + folder + arguments + ")";
      break;
    case 1:
      s.command = "SAVESCREEN(" + folder + "missing/" + arguments + ")";
      break;
    case 2:
      s.command = "SAVESCREEN(/dev/full," + arguments + ")";
      break;
    default:
      s.command = "SAVESCREEN(F," + arguments + ")";
      break;
  }

  // The rest colours the screen; missing bytes are black.
  std::string pixels(static_cast<std::size_t>(width * height * 3), '\0');
  for (char& p : pixels) p = static_cast<char>(in.byte());
  std::string error;
  auto framebuffer = platform::Framebuffer::fromColours(
      width, height, depth,
      [&](std::int32_t x, std::int32_t y) {
        const auto at = static_cast<std::size_t>((y * width + x) * 3);
        return platform::Rgb{static_cast<std::uint8_t>(pixels[at]),
                             static_cast<std::uint8_t>(pixels[at + 1]),
                             static_cast<std::uint8_t>(pixels[at + 2])};
      },
      error);
  require(framebuffer.has_value(), "a framebuffer of at most 32 x 24 pixels");
  platform::useFramebuffer(std::move(*framebuffer));
  return s;
}

struct Outcome {
  double channel;
  std::vector<TracedEvent> timing;
  std::map<std::string, std::string> files;
  bool operator==(const Outcome&) const = default;
};

template <class Ch>
Outcome run(const ScreenInput& s) {
  host::AutomationObject runtime;
  runtime.setText(u"F", platform::cp936ToUtf16(s.fileObject));
  runtime.setInteger(u"I", s.integer);
  runtime.setReal(u"R", s.real);
  FuzzDevice<Ch> device(s.port, s.storedBytes, runtime);
  EventTrace trace(EventTrace::Keep::Timing);
  const double channel = device.command(s.command);
  return {channel, trace.events(), takeFiles()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader in(data, size);
  const ScreenInput s = readInput(in);
  const Outcome narrow = run<char>(s);
  const Outcome wide = run<char16_t>(s);
  platform::useNoScreen();
  if (sameTextInBothBuilds(s.command) && sameTextInBothBuilds(s.fileObject)) {
    require(narrow == wide, "both builds print and save the same snapshot");
  }
  return 0;
}
