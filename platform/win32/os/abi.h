#pragma once
// How entry points and automation methods are called and exported on Windows.

// The callee removes its arguments: the Windows standard calling convention.
#define PQ207_STDCALL __stdcall
// The module definition file names the exports.
#define PQ207_EXPORTED

namespace platform {

// The narrow library exports SvrEditProperty under its decorated name.
inline constexpr bool narrowEditPropertyDecorated = true;

}  // namespace platform
