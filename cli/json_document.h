#pragma once
// Reading a JSON document, its texts held once: each string goes from the reader
// into the document without a copy, so a long text in a project costs its own size while read.

#include <istream>
#include <nlohmann/json.hpp>
#include <string>

namespace cli {

// Throws nlohmann::json::parse_error as json::parse does, and out_of_range for a number beyond
// a double.
nlohmann::json readJsonDocument(std::istream& in);
nlohmann::json readJsonDocument(const std::string& text);

}  // namespace cli
