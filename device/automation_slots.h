#pragma once
// The module-wide automation slots. They hold the host's objects without taking references:
// the host keeps its objects alive while the driver may use them.

#include "platform/automation.h"

namespace pq207 {

platform::IDispatch* hostConfig();
platform::IDispatch* hostRuntime();
void setHostConfig(platform::IDispatch* object);
void setHostRuntime(platform::IDispatch* object);

}  // namespace pq207
