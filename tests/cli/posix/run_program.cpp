#include "run_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace pq207test {
namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::filesystem::path& input) {
  std::vector<std::string> words{program.string()};
  // A build for another processor runs its programs under an emulator: this one too.
  if (const char* emulator = std::getenv("PQ207_EMULATOR"); emulator && *emulator) {
    words.insert(words.begin(), emulator);
  }
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  Descriptor reading{ends[0]}, writing{ends[1]};
  Descriptor standardInput{input.empty() ? -1 : ::open(input.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!input.empty() && standardInput.fd < 0)
    throw std::runtime_error("cannot read " + input.string());
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    if (standardInput.fd >= 0) ::dup2(standardInput.fd, STDIN_FILENO);
    ::dup2(writing.fd, STDOUT_FILENO);
    ::dup2(writing.fd, STDERR_FILENO);
    if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(std::exchange(writing.fd, -1));
  std::string output;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(reading.fd, buffer.data(), buffer.size())) != 0;) {
    if (n > 0) output.append(buffer.data(), static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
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
