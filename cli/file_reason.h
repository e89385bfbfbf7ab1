#pragma once
// The system's words for why a file could not be read or written, for the one-line refusals.

#include <filesystem>
#include <string>

namespace cli {

// Why `file` did not open for reading or could not be read to its end, taken at once after the
// failure: "it is a folder", or the system's own reason ("No such file or directory").
std::string readFailure(const std::filesystem::path& file);

// Why the last write or close of a file failed, in the system's words.
std::string writeFailure();

}  // namespace cli
