#include "device/automation_slots.h"

namespace pq207 {
namespace {

// Constructed empty when the library loads; emptied, never released, when it unloads.
struct Slots {
  platform::IDispatch* config = nullptr;
  platform::IDispatch* runtime = nullptr;
  ~Slots() {
    config = nullptr;
    runtime = nullptr;
  }
};
Slots slots;

}  // namespace

platform::IDispatch* hostConfig() { return slots.config; }
platform::IDispatch* hostRuntime() { return slots.runtime; }
void setHostConfig(platform::IDispatch* object) { slots.config = object; }
void setHostRuntime(platform::IDispatch* object) { slots.runtime = object; }

}  // namespace pq207
