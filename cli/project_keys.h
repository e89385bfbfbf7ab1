#pragma once
// The keys a project file may hold, object by object: what the reader accepts and what
// docs/project.md documents, which a test keeps the same.

#include <span>
#include <string_view>

namespace cli {

inline constexpr std::string_view projectKeys[] = {"driver", "params", "linkState",
                                                   "port",   "screen", "data"};
inline constexpr std::string_view portKeys[] = {"virtual",        "tty", "com", "baud",
                                                "writeTimeoutMs", "none"};
inline constexpr std::string_view virtualPortKeys[] = {"dots", "modem", "failWrites"};
inline constexpr std::string_view screenKeys[] = {"image", "bitsPerPixel", "x11", "gdi"};
inline constexpr std::string_view dataObjectKeys[] = {"type", "value"};

struct ProjectKeyGroup {
  std::string_view object;  // the path of the object that holds them; empty for the project
  std::span<const std::string_view> keys;
};

inline constexpr ProjectKeyGroup projectKeyGroups[] = {
    {"", projectKeys},
    {"port", portKeys},
    {"port.virtual", virtualPortKeys},
    {"screen", screenKeys},
    {"data.<name>", dataObjectKeys},
};

}  // namespace cli
