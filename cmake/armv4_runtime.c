/* What every shared library of the ARM build takes from the compiler's static runtime, as
   ARMv4 code: the compiler's own is ARMv5TE code (BX and BLX, which ARMv4 lacks). */

/* In place of the start files: the handle the library's static objects' destructors are
   registered under, and those destructors run when the library is unloaded. */
extern void __cxa_finalize(void* dso) __attribute__((weak));

void* __dso_handle __attribute__((visibility("hidden"))) = &__dso_handle;

static void run_destructors(void) {
  if (__cxa_finalize) __cxa_finalize(__dso_handle);
}

typedef void (*unload_step)(void);
static const unload_step at_unload __attribute__((section(".fini_array"), used)) = run_destructors;

/* The memory barrier of atomic operations. ARMv4 has no barrier instruction: the kernel's
   helper at this fixed address is the barrier on every ARM processor. */
typedef void (*kernel_barrier)(void);

__attribute__((visibility("hidden"))) void __sync_synchronize(void) {
  ((kernel_barrier)0xffff0fa0)();
}
