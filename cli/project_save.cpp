#include <nlohmann/json.hpp>

#include "cli/file_reason.h"
#include "cli/project.h"
#include "cli/shown_text.h"
#include "cli/utf8_path.h"
#include "platform/files.h"

namespace cli {

ProjectLock::ProjectLock(const std::filesystem::path& file) {
  // A mistyped name would leave a lock file for a project that is not there.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored))
    throw UsageError(
        escapedForTerminal("cannot read project " + utf8Text(file) + ": " + readFailure(file)));
  std::string error;
  lock_ = platform::FileUpdateLock::acquire(utf8Text(file), error);
  if (!lock_) throw UsageError(escapedForTerminal(error));
}

ProjectLock::~ProjectLock() = default;

void saveProjectParams(const std::filesystem::path& file, const std::vector<std::uint8_t>& params) {
  const std::string text = readProjectText(file);
  readProject(file, text);  // a writer that takes no lock may have changed it: reports the fault
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(text);
  root["params"] = toHex(params);
  const std::string content = root.dump(2) + "\n";

  std::string error;
  if (!platform::replaceFileAtomically(utf8Text(file), content, error))
    throw UsageError(escapedForTerminal(error));
}

}  // namespace cli
