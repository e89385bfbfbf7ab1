#include "event_trace.h"

namespace fuzz {

EventTrace::EventTrace(Keep keep) : keep_(keep) {
  platform::setEventObserver([this](const platform::PlatformEvent& e) {
    TracedEvent traced{e.kind, e.timeMs, e.sleepMs, e.status, e.ok, {}};
    if (keep_ == Keep::Everything && e.data) traced.bytes.assign(e.data, e.data + e.size);
    events_.push_back(std::move(traced));
  });
}

EventTrace::~EventTrace() { platform::setEventObserver({}); }

}  // namespace fuzz
