#pragma once
// Where a fault of a JSON text is: the line and column of a value the reader took, found by
// following its keys through the text again, or of the byte at which a text the reader refused
// went wrong (a number too large for any type is named by its keys, as the parser rejects it
// before there is a value to point at).

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cli {

// Why a text is not a JSON document, at "line L, column C" of it; `path` names the value (e.g.
// "port.virtual.modem[2]") when the fault is a number beyond the double range.
struct JsonTextError {
  std::string at;
  std::string path;       // empty for a fault of syntax or shape
  std::string what = {};  // a fault of shape (cli/json_shape.h): what it is; empty for the others
};

// Throws JsonTextError for the first fault of `text`; returns when it has none.
void findTextFault(const std::string& text);

// "line L, column C" of `value`, a node of `root`, in the text `root` was read from (whose
// strings may have been moved out since): from a string, or read from a stream only as far as
// the value. Empty when it cannot be found there (the text changed since).
std::string whereInText(std::string_view text, const nlohmann::json& root,
                        const nlohmann::json& value);
std::string whereInStream(std::istream& in, const nlohmann::json& root,
                          const nlohmann::json& value);

// "line L, column C" of a byte offset; columns count bytes.
std::string lineAndColumn(const std::string& text, std::size_t offset);

}  // namespace cli
