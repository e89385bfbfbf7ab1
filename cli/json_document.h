#pragma once
// Reading a JSON document, its texts held once: each string goes from the reader
// into the document without a copy, so a long text in a project costs its own size while read.

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

namespace cli {

// Deeper than this a document is refused: a project's own keys go four deep, and the library's
// recursive functions stay far from the end of the stack.
constexpr std::size_t maxJsonDepth = 256;

// A text the library would take that a project may not be: nested deeper than maxJsonDepth, a
// key twice in one object (the library keeps the last, a save would drop the other), or bytes
// after the value (the library stops at a zero byte). Where it is, findTextFault finds.
struct JsonShapeError {};

// Throws nlohmann::json::parse_error as json::parse does, out_of_range for a number beyond
// a double, and JsonShapeError.
nlohmann::json readJsonDocument(std::istream& in);
nlohmann::json readJsonDocument(const std::string& text);

}  // namespace cli
