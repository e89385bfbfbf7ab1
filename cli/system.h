#pragma once
// What a command-line program meets differently on each system: how its arguments and standard
// streams are encoded, whether standard error can show a progress line, how serial ports are
// named.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The program's arguments as UTF-8. Windows hands main() its arguments in the ANSI code page,
// which cannot hold every character: there they are read again as UTF-16.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// While it lives, standard input, output and error carry the program's bytes unchanged (no
// "\r\n" for "\n" on Windows), and a Windows console shows them as UTF-8.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();  // gives a console back its settings
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Whether standard error is a terminal that takes the progress line's control sequences.
  bool showProgress() const { return showProgress_; }

 private:
  bool showProgress_ = false;
  std::function<void()> restore_;
};

// The folder of the running program.
std::filesystem::path programFolder();

// An environment variable's value as UTF-8, empty when it is not set.
std::string environmentText(const char* name);

// The project key of this system's serial devices: "tty" (a device path) on POSIX systems,
// "com" (a port name) on Windows.
std::string_view serialPortKey();

}  // namespace cli
