#include "platform/files.h"

#include <filesystem>
#include <utility>

#include "platform/clock.h"
#include "platform/file_events.h"

namespace platform {

void notifyFileEvent(FileOp op, std::u16string_view path, std::size_t size, bool ok,
                     std::string_view error) {
  PlatformEvent event{EventKind::File, clockNowMs()};
  event.fileOp = op;
  event.path = path;
  event.size = size;
  event.ok = ok;
  event.error = error;
  notifyEvent(event);
}

File::~File() { close(); }

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, closed)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, closed);
    path_ = std::move(other.path_);
  }
  return *this;
}

std::string besideFile(const std::string& path, std::string_view suffix) {
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  const std::u8string name =
      u8"." + file.filename().u8string() + std::u8string(suffix.begin(), suffix.end());
  const std::u8string beside = (file.parent_path() / name).u8string();
  return std::string(beside.begin(), beside.end());
}

}  // namespace platform
