#include "platform/events.h"

#include <utility>

namespace platform {
namespace {
EventObserver& observer() {
  static EventObserver instance;
  return instance;
}
}  // namespace

void setEventObserver(EventObserver o) { observer() = std::move(o); }

void notifyEvent(const PlatformEvent& event) {
  if (observer()) observer()(event);
}

}  // namespace platform
