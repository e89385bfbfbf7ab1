#pragma once
// Paths to and from the UTF-8 text the user types and the project holds. A path made from a
// plain std::string is read in the ANSI code page on Windows, which cannot hold every name.

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace cli
