#pragma once
// A program that runs beside the test, its standard output and error read as it goes.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace pq207test {

class BackgroundProgram {
 public:
  // Starts `program` as runProgram does; throws std::runtime_error when it cannot.
  BackgroundProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder);
  ~BackgroundProgram();  // kills it, if it still runs
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // The next line of output, without its end; empty when none came within a generous while
  // (a hang guard) or the output ended.
  std::string readLine();
  void signal(int number) const;
  // Waits for the program's end: its status and the output after the lines read.
  ProcessOutcome wait();

 private:
  pid_t child_ = -1;
  int output_ = -1;
  std::string pending_;
};

}  // namespace pq207test
