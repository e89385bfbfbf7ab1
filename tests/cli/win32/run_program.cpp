/*
 * Runs a program with its output captured, and looks up the running executable's folder and a
 * number that identifies a file. runProgram quotes the arguments into one command line, gives the
 * child a pipe's writing end for both output streams, drains the pipe, then waits for the exit
 * code. Handles are held by Handle objects, so an exception on the way still closes them.
 */
#include "run_program.h"

#include <windows.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace pq207test {
namespace {

// Not to be copied: two owners would close the same handle twice. INVALID_HANDLE_VALUE is skipped
// because CreateFileW reports failure with it, not with null.
struct Handle {
  HANDLE handle = nullptr;
  ~Handle() {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

// The first call only measures. As the size is passed explicitly, no terminating null is counted,
// and empty text ends as an empty string.
std::wstring wide(const std::string& utf8) {
  const auto size = static_cast<int>(utf8.size());
  const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(count > 0 ? count : 0), L'\0');
  if (count > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), count);
  return text;
}

// One argument as the program's start-up code splits its command line again: in quotes, with a
// backslash before each quote and the backslashes that precede a quote doubled.
std::wstring quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n + 1, so one backslash and a quote turn into three
    // and the quote. Before other characters they stay as they were.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  // The closing quote comes next, so a trailing backslash must be doubled or it would escape that
  // quote.
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

ProcessOutcome runProgram(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder, const std::filesystem::path& input) {
  std::wstring commandLine = quoted(program.wstring());
  for (const std::string& argument : arguments) commandLine += L" " + quoted(wide(argument));

  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  Handle reading, writing;
  // Both ends start out inheritable; the reading end is taken back so that the child receives only
  // the writing one.
  if (!CreatePipe(&reading.handle, &writing.handle, &inherited, 0) ||
      !SetHandleInformation(reading.handle, HANDLE_FLAG_INHERIT, 0)) {
    throw std::runtime_error("no pipe");
  }
  Handle standardInput;
  if (!input.empty()) {
    standardInput.handle = CreateFileW(input.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherited,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (standardInput.handle == INVALID_HANDLE_VALUE) {
      standardInput.handle = nullptr;
      throw std::runtime_error("cannot read " + input.string());
    }
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = standardInput.handle;
  startup.hStdOutput = writing.handle;
  startup.hStdError = writing.handle;
  PROCESS_INFORMATION started{};
  // No console: the program writes to the pipe alone, as it would to a shell's redirection.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, folder.c_str(), &startup, &started)) {
    throw std::runtime_error("cannot start " + program.string());
  }
  const Handle process{started.hProcess}, thread{started.hThread};
  // The parent's copy of the writing end must go before reading starts, or the pipe would never
  // report its end and the loop below would hang. The null left behind keeps the destructor from
  // closing it again.
  CloseHandle(std::exchange(writing.handle, nullptr));

  std::string output;
  std::array<char, 4096> buffer{};
  DWORD read = 0;
  // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
  // would never exit.
  while (
      ReadFile(reading.handle, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
      read > 0) {
    output.append(buffer.data(), read);
  }
  WaitForSingleObject(process.handle, INFINITE);
  DWORD status = 0;
  if (!GetExitCodeProcess(process.handle, &status)) return {-1, output};
  // Statuses above INT_MAX turn negative: 0xC0000005 becomes -1073741819.
  return {static_cast<int>(status), output};
}

std::filesystem::path thisProgramFolder() {
  // A result equal to the buffer size means the path was cut off, so the buffer doubles, from 260
  // to 520 and on, until the path fits.
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  return std::filesystem::path(path).parent_path();
}

std::uint64_t fileIdentity(const std::filesystem::path& file) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well, and the full sharing flags keep
  // other users of the file from being disturbed.
  const Handle opened{CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  BY_HANDLE_FILE_INFORMATION information{};
  if (opened.handle == INVALID_HANDLE_VALUE ||
      !GetFileInformationByHandle(opened.handle, &information)) {
    throw std::runtime_error("cannot look at " + file.string());
  }
  return std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

}  // namespace pq207test
