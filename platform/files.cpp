#include "platform/files.h"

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

}  // namespace platform
