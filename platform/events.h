#pragma once
// One stream of what the platform did for the driver, in order: pauses, modem-status queries,
// port writes and file operations. A host installs an observer to trace a run, to show its
// progress or to tell why a command failed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

enum class EventKind { Sleep, ModemQuery, Write, File };

enum class FileOp { Create, Write, Close };

struct PlatformEvent {
  EventKind kind;
  std::uint64_t timeMs;                // the clock's time when the operation began
  std::uint32_t sleepMs = 0;           // Sleep: the pause asked for
  std::intptr_t port = 0;              // ModemQuery, Write: the port handle
  std::uint32_t status = 0;            // ModemQuery: the word read (unchanged input when it failed)
  bool ok = true;                      // ModemQuery, Write, File: whether the operation succeeded
  const std::uint8_t* data = nullptr;  // Write: the bytes, valid during the call only
  std::size_t size = 0;                // Write: the bytes sent; File write: the bytes to write
  FileOp fileOp = FileOp::Create;      // File: which operation
  std::u16string_view path = {};       // File: the file's path, valid during the call only
  // Write, File: why it failed, in the system's words where it has them; valid during the call
  // only, empty when it succeeded.
  std::string_view error = {};
};

using EventObserver = std::function<void(const PlatformEvent&)>;

// Replaces the observer (an empty function removes it). Called on the thread of the operation.
void setEventObserver(EventObserver observer);
void notifyEvent(const PlatformEvent& event);

}  // namespace platform
