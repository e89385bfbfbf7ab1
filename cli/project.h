#pragma once
// A project file: one printer device as the host keeps it with its project (JSON).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "host/automation_object.h"
#include "platform/file_lock.h"

namespace cli {

// A fault in the project or the command line: one line, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VirtualPortSettings {
  std::optional<int> dots;                      // paper width: 240 or 384; default by printer kind
  std::vector<std::uint32_t> modemWords{0x10};  // read in turn, the last repeating
  bool failWrites = false;
};

// A real serial device: a tty (its path relative to the project file) or a Windows COM port.
struct SerialPortSettings {
  std::string path;
  std::uint32_t baud = 9600;
  // None: the time the bytes need at the baud rate, and 5 s more.
  std::optional<std::uint32_t> writeTimeoutMs = std::nullopt;
};

// A device whose parent port the host has not opened: the driver gets no port handle.
struct NoPort {};

struct ImageScreen {
  std::filesystem::path image;
  int bitsPerPixel = 32;
};

struct X11Screen {
  std::string display;
};

struct GdiScreen {};  // the Windows desktop

struct ProjectData {
  host::DataObject object;
  std::u16string name;
};

using PortSettings = std::variant<VirtualPortSettings, SerialPortSettings, NoPort>;
using ScreenSettings = std::variant<std::monostate, ImageScreen, X11Screen, GdiScreen>;

struct Project {
  std::filesystem::path file;    // where it was read from
  std::string driver = "pq207";  // "pq207", "pq207e" or a library path (relative to the file)
  std::vector<std::uint8_t> params;
  std::int32_t linkState = 2;
  PortSettings port = VirtualPortSettings{};
  ScreenSettings screen;
  std::vector<ProjectData> data;
};

// Reads and checks a project file; throws UsageError with a one-line reason, which names the
// line and column of a faulty value and shows control characters escaped.
Project loadProject(const std::filesystem::path& file);
// The same on the file's text, as read from `file`.
Project readProject(const std::filesystem::path& file, const std::string& text);
// The bytes of a project file; throws UsageError when it cannot be read.
std::string readProjectText(const std::filesystem::path& file);

// Held from reading a project to saving it, so that runs that change it one after the other
// each start from what the one before saved: none loses another's change.
class ProjectLock {
 public:
  explicit ProjectLock(const std::filesystem::path& file);  // waits for it; throws UsageError
  ~ProjectLock();
  ProjectLock(const ProjectLock&) = delete;
  ProjectLock& operator=(const ProjectLock&) = delete;

 private:
  std::unique_ptr<platform::FileUpdateLock> lock_;
};

// Replaces the "params" of the project file with `params`, keeping everything else, through
// platform::replaceFileAtomically. Callers hold a ProjectLock from before they read the project.
void saveProjectParams(const std::filesystem::path& file, const std::vector<std::uint8_t>& params);

// The driver library a project names: the bundled ones by name, else a path.
std::filesystem::path driverPath(const Project& project);

std::string toHex(const std::vector<std::uint8_t>& bytes);

}  // namespace cli
