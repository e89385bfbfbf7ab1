#pragma once
// JSON objects written field by field onto one line, in the spacing people read traces in:
// {"t": 0, "event": "sleep", "ms": 500}. Texts are escaped as JSON requires; bytes that are no
// UTF-8 become U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

// Appends `text` as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view text);

class JsonLine {
 public:
  explicit JsonLine(std::string& out) : out_(out) { out_ += '{'; }
  JsonLine& number(std::string_view key, std::uint64_t value);
  JsonLine& real(std::string_view key, double value);
  JsonLine& text(std::string_view key, std::string_view utf8);
  JsonLine& boolean(std::string_view key, bool value);
  JsonLine& hex(std::string_view key, const std::uint8_t* data, std::size_t size);
  // Closes the object and the line.
  void end() { out_ += "}\n"; }

 private:
  void key(std::string_view name);
  std::string& out_;
  bool first_ = true;
};

}  // namespace cli
