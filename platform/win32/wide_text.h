#pragma once
// Internal: UTF-8 texts of ours to and from the system's UTF-16 ones.

#include <string>
#include <string_view>

namespace platform {

std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);

}  // namespace platform
