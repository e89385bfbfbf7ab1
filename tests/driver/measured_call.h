#pragma once
// Calls a function with pushes and a call instruction of our own and reports how far the stack
// pointer moved across them. No compiler-made code runs between the first push and the
// comparison, so a callee that leaves its arguments on the stack (cdecl) shows as a drift of
// exactly their bytes, and one that removes more or fewer than it was given shows too.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "os/abi.h"

namespace pq207test {

struct MeasuredCall {
  std::uint32_t result;     // EAX after the call
  std::int32_t stackDrift;  // how many bytes lower ESP is after the call than before the pushes
};

// Pushes `count` 32-bit words, the last first, so that words[0] lies lowest, as the first
// argument does in both conventions; then calls `function`.
MeasuredCall callWithWords(const void* function, const std::uint32_t* words, std::uint32_t count);

// Every argument of the entry points is one 32-bit word.
template <class T>
concept ArgumentWord = sizeof(T) == 4 && std::is_trivially_copyable_v<T>;

template <class Fn, ArgumentWord... Args>
MeasuredCall callMeasured(Fn function, Args... args) {
  const std::array<std::uint32_t, sizeof...(Args)> words{std::bit_cast<std::uint32_t>(args)...};
  const void* address = nullptr;
  static_assert(sizeof function == sizeof address);
  std::memcpy(&address, &function, sizeof address);
  return callWithWords(address, words.data(), static_cast<std::uint32_t>(words.size()));
}

// Through a pointer of the callee's own type: the arguments are converted to its parameters.
template <class R, class... P>
MeasuredCall measureCall(R(PQ207_STDCALL* function)(P...), std::type_identity_t<P>... args) {
  return callMeasured(function, args...);
}
template <class R, class... P>
MeasuredCall measureCall(R(__cdecl* function)(P...), std::type_identity_t<P>... args) {
  return callMeasured(function, args...);
}

}  // namespace pq207test
