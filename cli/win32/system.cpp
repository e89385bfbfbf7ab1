#include "cli/system.h"

#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <memory>
#include <streambuf>

namespace cli {
namespace {

struct LocalFreer {
  void operator()(LPWSTR* block) const { LocalFree(block); }
};

std::string utf8(const wchar_t* wide) {
  const auto size = static_cast<int>(std::wcslen(wide));
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(count > 0 ? count : 0), '\0');
  if (count > 0) WideCharToMultiByte(CP_UTF8, 0, wide, size, text.data(), count, nullptr, nullptr);
  return text;
}

// UTF-8 text to a console as UTF-16, whatever its code page: the C runtime would pass the bytes
// on for the console to read in its code page, or (Wine's) read each byte on its own.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ~ConsoleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    if (c == '\n') sync();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    sync();
    return count;
  }
  int sync() override {
    // A character cut at the end waits for its other bytes.
    std::size_t whole = pending_.size();
    for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
      const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      if (length > back) whole = pending_.size() - back;
      break;
    }
    const auto size = static_cast<int>(whole);
    const int count = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0) MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, wide.data(), count);
    pending_.erase(0, whole);
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()),
                                         &written, nullptr)
               ? 0
               : -1;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

// Puts `stream` on the console behind `handle`, if it is one; gives back what undoes that.
std::function<void()> onConsole(std::ostream& stream, DWORD handle) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) return [] {};
  stream.flush();
  auto buffer = std::make_shared<ConsoleBuffer>(console);
  std::streambuf* const previous = stream.rdbuf(buffer.get());
  return [&stream, buffer, previous] {
    stream.flush();
    stream.rdbuf(previous);
  };
}

}  // namespace

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> wide(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(utf8(wide.get()[i]));
  return arguments;
}

StandardStreams::StandardStreams() {
  // Files and pipes give and get the bytes as they are.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  auto output = onConsole(std::cout, STD_OUTPUT_HANDLE);
  auto errors = onConsole(std::cerr, STD_ERROR_HANDLE);
  // Without terminal sequences the console would print the progress line's escapes as text.
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD errorMode = 0;
  showProgress_ = GetConsoleMode(error, &errorMode) &&
                  SetConsoleMode(error, errorMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  restore_ = [=, modeChanged = showProgress_] {
    output();
    errors();
    if (modeChanged) SetConsoleMode(error, errorMode);
  };
}

StandardStreams::~StandardStreams() { restore_(); }

std::string environmentText(const char* name) {
  const std::wstring wideName(name, name + std::strlen(name));
  const wchar_t* value = _wgetenv(wideName.c_str());
  return value ? utf8(value) : "";
}

std::string_view serialPortKey() { return "com"; }

std::filesystem::path programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace cli
