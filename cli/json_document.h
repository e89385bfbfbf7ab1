#pragma once
// Reading a JSON document from a stream, its texts held once: each string goes from the reader
// into the document without a copy, so a long text in a project costs its own size while read.

#include <istream>
#include <nlohmann/json.hpp>

namespace cli {

// Throws nlohmann::json::parse_error as json::parse does.
nlohmann::json readJsonDocument(std::istream& in);

}  // namespace cli
