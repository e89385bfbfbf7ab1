#pragma once
// One stream of what the platform did for the driver, in order: pauses, modem-status queries and
// port writes. A host installs an observer to trace a run or to show its progress.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

enum class EventKind { Sleep, ModemQuery, Write };

struct PlatformEvent {
  EventKind kind;
  std::uint64_t timeMs;                // the clock's time when the operation began
  std::uint32_t sleepMs = 0;           // Sleep: the pause asked for
  std::intptr_t port = 0;              // ModemQuery, Write: the port handle
  std::uint32_t status = 0;            // ModemQuery: the word read (unchanged input when it failed)
  bool ok = true;                      // ModemQuery, Write: whether the operation succeeded
  const std::uint8_t* data = nullptr;  // Write: the bytes, valid during the call only
  std::size_t size = 0;
};

using EventObserver = std::function<void(const PlatformEvent&)>;

// Replaces the observer (an empty function removes it). Called on the thread of the operation.
void setEventObserver(EventObserver observer);
void notifyEvent(const PlatformEvent& event);

}  // namespace platform
