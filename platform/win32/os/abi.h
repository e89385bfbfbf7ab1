#pragma once
// How entry points and automation methods are called and exported on Windows.

// The callee removes its arguments: the Windows standard calling convention.
#define PQ207_STDCALL __stdcall
// The module definition file names the exports.
#define PQ207_EXPORTED

namespace platform {

// The narrow library exports the entry points its list marks decorated under their decorated
// names (_name@bytes).
inline constexpr bool narrowExportsDecorated = true;

}  // namespace platform
