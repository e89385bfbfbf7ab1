#pragma once
// The command-line host run for real: a project in a temporary folder whose name holds Chinese
// and a blank, the executable started as a user would, its exit status, output and files checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"

#include "cli/utf8_path.h"
#include "run_program.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pq207test {

namespace fs = std::filesystem;

inline void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// A library beside the test program (the host's bin folder), as UTF-8.
inline std::string besideTests(const char* name) {
  return cli::utf8Text(thisProgramFolder() / name);
}

class CliTest : public ::testing::Test {
 protected:
  CliTest() : dir(folder.path() / cli::pathFromUtf8("项目 文件夹")) { fs::create_directory(dir); }

  // A file in the test's folder, by its UTF-8 name.
  fs::path write(const std::string& name, const std::string& content) const {
    const fs::path file = dir / cli::pathFromUtf8(name);
    writeBytes(file, content);
    return file;
  }
  // Runs pq207-host with `arguments` in the test's folder, or in `workingFolder`.
  ProcessOutcome host(const std::vector<std::string>& arguments) const {
    return hostIn(dir, arguments);
  }
  static ProcessOutcome hostIn(const fs::path& workingFolder,
                               const std::vector<std::string>& arguments) {
    return runProgram(thisProgramFolder() / PQ207_HOST_EXE, arguments, workingFolder);
  }
  static std::string text(const fs::path& path) { return cli::utf8Text(path); }

  TempFolder folder;
  fs::path dir;
};

}  // namespace pq207test
