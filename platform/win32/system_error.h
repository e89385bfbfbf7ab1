#pragma once
// Internal: the system's reason for the last failure, as one line.

#include <string>

namespace platform {

std::string lastErrorText();

}  // namespace platform
