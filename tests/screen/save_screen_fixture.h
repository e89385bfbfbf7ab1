#pragma once
// SAVESCREEN through the host library: a few-pixel framebuffer screen, the recording port, the
// virtual clock, and a fresh folder for the snapshot files.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/screen.h"
#include "support/command_fixture.h"
#include "support/temp_folder.h"

namespace pq207test {

constexpr int buffered = 0, unbuffered = 1, thermal = 2;
constexpr int curveDepthParam = 3;

constexpr platform::Rgb black{0, 0, 0};
constexpr platform::Rgb white{255, 255, 255};
constexpr platform::Rgb red{255, 0, 0};
constexpr platform::Rgb green{0, 255, 0};
constexpr platform::Rgb blue{0, 0, 255};

inline const Bytes feedOneDot{0x1B, 0x4A, 0x01};

// ESC ' with one byte per value, as the dot-matrix printers take it.
inline Bytes curveLine(const std::vector<int>& positions) {
  Bytes line{0x1B, 0x27, static_cast<std::uint8_t>(positions.size())};
  for (const int p : positions) line.push_back(static_cast<std::uint8_t>(p));
  line.push_back(0x0D);
  return line;
}

// ESC ' with two bytes per value, low byte first, as ThermalWide takes it.
inline Bytes wideCurveLine(const std::vector<int>& positions) {
  Bytes line{0x1B, 0x27};
  const auto put = [&line](std::size_t v) {
    line.push_back(static_cast<std::uint8_t>(v & 0xFF));
    line.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  put(positions.size());
  for (const int p : positions) put(static_cast<std::size_t>(p));
  line.push_back(0x0D);
  return line;
}

inline std::vector<int> positionsFrom(int first, int last) {
  std::vector<int> all;
  for (int p = first; p <= last; ++p) all.push_back(p);
  return all;
}

inline std::u16string decimal(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

inline std::uint32_t le16(const Bytes& b, std::size_t at) {
  return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8;
}
inline std::uint32_t le32(const Bytes& b, std::size_t at) {
  return le16(b, at) | le16(b, at + 2) << 16;
}

template <class Ch>
class SaveScreenTest : public CommandTest<Ch> {
 protected:
  SaveScreenTest() { EXPECT_FALSE(folder.path().empty()); }
  ~SaveScreenTest() override { platform::useNoScreen(); }

  static void showScreen(std::int32_t width, std::int32_t height, int bitsPerPixel,
                         const platform::ColourAt& colourAt) {
    std::string error;
    auto framebuffer =
        platform::Framebuffer::fromColours(width, height, bitsPerPixel, colourAt, error);
    ASSERT_TRUE(framebuffer) << error;
    platform::useFramebuffer(std::move(*framebuffer));
  }
  // One column `height` pixels high, black in the rows given (counted from the bottom), white
  // elsewhere.
  static void showColumn(std::int32_t height, const std::set<int>& darkRows) {
    showScreen(1, height, 32, [height, darkRows](std::int32_t, std::int32_t y) {
      return darkRows.contains(height - 1 - y) ? black : white;
    });
  }

  // A path in the test's folder, as the command names it (the folder's name is ASCII).
  std::u16string pathOf(std::u16string_view name) const {
    const std::string folderName = folder.path().string();
    return std::u16string(folderName.begin(), folderName.end()) + u"/" + std::u16string(name);
  }
  std::filesystem::path fsPath(std::u16string_view name) const {
    return std::filesystem::path(pathOf(name));
  }
  // SAVESCREEN(<folder>/name<rest>)
  double saveScreen(std::u16string_view name, std::u16string_view rest = u"") {
    return this->run(u"SAVESCREEN(" + pathOf(name) + std::u16string(rest) + u")");
  }
  std::optional<Bytes> readFile(std::u16string_view name) const {
    std::ifstream in(fsPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool fileExists(std::u16string_view name) const { return std::filesystem::exists(fsPath(name)); }
  // Windows drops the blanks at the end of a file name; POSIX systems keep them.
  bool fileSystemKeepsTrailingBlanks() const {
    const auto probe = fsPath(u"probe  ");
    std::ofstream(probe).put('x');
    const bool kept = !fileExists(u"probe");
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return kept;
  }

  TempFolder folder;
};

}  // namespace pq207test
