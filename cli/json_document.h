#pragma once
// Reading a JSON document, its texts held once: each string goes from the reader
// into the document without a copy, so a long text in a project costs its own size while read.

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

// Throws nlohmann::json::parse_error as json::parse does.
nlohmann::json readJsonDocument(const std::string& text);

}  // namespace cli
