#include "measured_call.h"

namespace pq207test {

MeasuredCall callWithWords(const void* function, const std::uint32_t* words, std::uint32_t count) {
  // EAX holds the target and then the result; ECX and EDX are the callee's to change; ESI
  // keeps the stack pointer from before the pushes, as both conventions preserve it. Sixteen
  // spare bytes above the arguments are the callee's to take should it remove too many, so
  // nothing of this frame lies below the stack pointer at any time.
  auto target = reinterpret_cast<std::uintptr_t>(function);
  std::int32_t drift = 0;
  asm volatile(
      "subl $16, %%esp\n\t"
      "movl %%esp, %%esi\n\t"
      "jecxz 2f\n"
      "1:\n\t"
      "pushl -4(%%edx,%%ecx,4)\n\t"
      "loop 1b\n"
      "2:\n\t"
      "call *%%eax\n\t"
      "subl %%esp, %%esi\n\t"
      "addl %%esi, %%esp\n\t"
      "addl $16, %%esp"
      : "+a"(target), "+c"(count), "+d"(words), "=&S"(drift)
      :
      : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7");
  return {static_cast<std::uint32_t>(target), drift};
}

}  // namespace pq207test
