#pragma once
// A JSON text parsed so that a fault can be shown where it is: the line and column of each
// value, and of a number too large for any type, which the parser rejects before there is a
// value to point at.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace cli {

// Why a text is not a JSON document, at "line L, column C" of it; `path` names the value (e.g.
// "port.virtual.modem[2]") when the fault is a number beyond the double range.
struct JsonTextError {
  std::string at;
  std::string path;       // empty for a fault of syntax or shape
  std::string what = {};  // a fault of shape (cli/json_shape.h): what it is; empty for the others
};

class LocatedJson {
 public:
  // Throws JsonTextError. The text is kept, to say where a value is: a fault's own reading.
  explicit LocatedJson(std::string text);
  LocatedJson(const LocatedJson&) = delete;
  LocatedJson& operator=(const LocatedJson&) = delete;

  const nlohmann::json& root() const { return root_; }
  // "line L, column C" of `value`, one of the root's; empty for one nested too deep to be
  // followed, which no reader looks at.
  std::string where(const nlohmann::json& value) const;

 private:
  std::string text_;
  nlohmann::json root_;
  std::unordered_map<const nlohmann::json*, std::size_t> offsets_;  // where each value begins
};

// "line L, column C" in `text` of `value`, a node of `root`, a document read from that same text
// (whose strings may have been moved out since); empty when it cannot be found there.
std::string whereInText(std::string text, const nlohmann::json& root, const nlohmann::json& value);

// "line L, column C" of a byte offset; columns count bytes.
std::string lineAndColumn(const std::string& text, std::size_t offset);

}  // namespace cli
