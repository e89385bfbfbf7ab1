#pragma once
// Internal: what the file backends tell the event observer.

#include <cstddef>
#include <string_view>

#include "platform/events.h"

namespace platform {

// One file operation and its result; `error` is the system's reason for a failure, `size` what a
// write was asked to write.
void notifyFileEvent(FileOp op, std::u16string_view path, std::size_t size, bool ok,
                     std::string_view error = {});

}  // namespace platform
