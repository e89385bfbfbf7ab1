#pragma once
// The steps of replacing a file on Windows that both platform::replaceFileAtomically and
// platform::ReplacementFile take (files.cpp).

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// One WriteFile per block; a block beyond what one call takes goes in several.
bool writeAll(HANDLE handle, const std::uint8_t* data, std::size_t size);

// Removes what an interrupted replacement left at the temporary name `temp`, never what a link
// there leads to; false, with `error`, when it cannot be told apart.
bool clearTemporary(const std::wstring& temp, std::string& error);

// Renames `temp` over `real` in one step, trying again for a while as long as someone has
// `real` open; false with the system's `reason`.
bool putInPlace(const std::wstring& real, const std::wstring& temp, std::string& reason);

}  // namespace platform
