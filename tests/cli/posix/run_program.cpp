#include "posix/background_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/posix/descriptor.h"

namespace pq207test {
namespace {

using platform::Descriptor;

// The words of a command line, with the emulator first when a build for another processor
// runs its programs under one.
std::vector<std::string> commandWords(const std::filesystem::path& program,
                                      const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program.string()};
  if (const char* emulator = std::getenv("PQ207_EMULATOR"); emulator && *emulator) {
    words.insert(words.begin(), emulator);
  }
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

// Starts the program in `folder` with standard output and error on `output` and standard input
// from `input` (when not -1).
pid_t spawn(std::vector<std::string> words, const std::filesystem::path& folder, int output,
            int input) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    if (input >= 0) ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void readToEnd(int fd, std::string& output) {
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) != 0;) {
    if (n > 0) output.append(buffer.data(), static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
}

}  // namespace

ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::filesystem::path& input) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  Descriptor reading{ends[0]}, writing{ends[1]};
  Descriptor standardInput{input.empty() ? -1 : ::open(input.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!input.empty() && standardInput.get() < 0)
    throw std::runtime_error("cannot read " + input.string());
  const pid_t child =
      spawn(commandWords(program, arguments), folder, writing.get(), standardInput.get());
  writing.reset();
  std::string output;
  readToEnd(reading.get(), output);
  return {waitFor(child), output};
}

BackgroundProgram::BackgroundProgram(const std::filesystem::path& program,
                                     const std::vector<std::string>& arguments,
                                     const std::filesystem::path& folder) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  output_ = ends[0];
  const Descriptor writing{ends[1]};
  child_ = spawn(commandWords(program, arguments), folder, writing.get(), -1);
}

BackgroundProgram::~BackgroundProgram() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    waitFor(child_);
  }
  ::close(output_);
}

std::string BackgroundProgram::readLine() {
  for (;;) {
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd p{output_, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) return {};
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(output_, buffer.data(), buffer.size());
    if (n == 0 || (n < 0 && errno != EINTR)) return {};
    if (n > 0) pending_.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

void BackgroundProgram::signal(int number) const { ::kill(child_, number); }

ProcessOutcome BackgroundProgram::wait() {
  std::string output = std::exchange(pending_, {});
  readToEnd(output_, output);
  const int status = waitFor(std::exchange(child_, -1));
  return {status, output};
}

std::filesystem::path thisProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::uint64_t fileIdentity(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) throw std::runtime_error("cannot stat " + file.string());
  return status.st_ino;
}

}  // namespace pq207test
