#include "cli/new_project.h"

#include <nlohmann/json.hpp>

#include "cli/project.h"
#include "cli/shown_text.h"
#include "cli/system.h"
#include "cli/utf8_path.h"
#include "platform/replacement_file.h"

namespace cli {

void writeNewProject(const std::filesystem::path& file, const std::string& driver,
                     const std::string& serial) {
  if (driver != "pq207" && driver != "pq207e") {
    throw UsageError(
        escapedForTerminal("no bundled driver \"" + driver +
                           "\": use \"pq207\" (code page 936) or \"pq207e\" (UTF-16)"));
  }
  // Whatever is there counts, a link that leads nowhere too: the file is never written through it.
  std::error_code unknown;
  const std::filesystem::file_status there = std::filesystem::symlink_status(file, unknown);
  if (std::filesystem::is_directory(there))
    throw UsageError(escapedForTerminal("cannot write " + utf8Text(file) + ": it is a folder"));
  if (std::filesystem::exists(there)) {
    throw UsageError(escapedForTerminal(utf8Text(file) + " exists already: not overwritten"));
  }
  nlohmann::ordered_json project = {{"driver", driver}, {"linkState", 2}};
  if (serial.empty()) {
    project["port"] = {{"virtual", nlohmann::ordered_json::object()}};
  } else {
    project["port"] = {{std::string(serialPortKey()), serial}, {"baud", 9600}};
  }
  const std::string content = project.dump(2) + "\n";
  std::string reason;
  const auto out = platform::ReplacementFile::create(utf8Text(file), reason);
  if (out && out->write(content.data(), content.size()) && out->commit()) return;
  throw UsageError(
      escapedForTerminal("cannot write " + utf8Text(file) + ": " + (out ? out->reason() : reason)));
}

}  // namespace cli
