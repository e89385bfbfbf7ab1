#pragma once
// Running a program as a user's shell would, and what the system says about files, for tests
// that start the command-line host.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pq207test {

struct ProcessOutcome {
  int status;          // the exit status; -1 when the program did not exit by itself
  std::string output;  // standard output and error together
};

// Runs `program` with `arguments` (UTF-8, each passed as it is, without a shell) in `folder`,
// its standard input read from `input` when one is named.
ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder,
                          const std::filesystem::path& input = {});

// The folder of the running test program.
std::filesystem::path thisProgramFolder();

// What tells a file apart from every other on its volume: the inode number, or the file index
// on Windows. A file written over in place keeps it; a new file renamed over it does not.
std::uint64_t fileIdentity(const std::filesystem::path& file);

}  // namespace pq207test
