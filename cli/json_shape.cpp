#include "cli/json_shape.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

#include "cli/json_document.h"

namespace cli {
namespace {

// One open object or array; an object knows its keys so far, and whether a string next is one.
struct Open {
  bool object;
  bool expectingKey;
  std::unordered_set<std::string> keys;
};

// Past the string that opens at `i`.
std::size_t stringEnd(std::string_view text, std::size_t i) {
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\') ++i;
  }
  return i + 1;
}

// The key as the parser reads it: "\u0061" and "a" are one key.
std::string keyText(std::string_view quoted) {
  const nlohmann::json key = nlohmann::json::parse(quoted, nullptr, false);
  return key.is_string() ? key.get<std::string>() : std::string(quoted);
}

}  // namespace

std::optional<ShapeFault> firstShapeFault(std::string_view text) {
  std::vector<Open> open;
  bool valueSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = std::min(stringEnd(text, i), text.size());
      if (!open.empty() && open.back().object && open.back().expectingKey) {
        Open& object = open.back();
        object.expectingKey = false;
        std::string key = keyText(text.substr(i, end - i));
        if (!object.keys.insert(key).second)
          return ShapeFault{i, "the key \"" + key + "\" comes twice"};
      }
      valueSeen = true;
      i = end - 1;
    } else if (c == '{' || c == '[') {
      if (open.size() >= maxJsonDepth)
        return ShapeFault{i, "nested deeper than " + std::to_string(maxJsonDepth) + " levels"};
      open.push_back({c == '{', c == '{', {}});
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
      valueSeen = true;
    } else if (c == ',') {
      if (!open.empty() && open.back().object) open.back().expectingKey = true;
    } else if (c == '\0') {
      return ShapeFault{i,
                        open.empty() && valueSeen ? "a zero byte after the value" : "a zero byte"};
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ':') {
      valueSeen = true;
    }
  }
  return std::nullopt;
}

}  // namespace cli
