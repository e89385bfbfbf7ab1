#pragma once
// How entry points and automation methods are called and exported on this system.

// The system's one calling convention.
#define PQ207_STDCALL
// The version script keeps everything else hidden.
#define PQ207_EXPORTED __attribute__((visibility("default")))

namespace platform {

// Every entry point is exported under its plain name.
inline constexpr bool narrowExportsDecorated = false;

}  // namespace platform
