// Live BSTRs for the tests: OLEAUT32 takes BSTR memory from the task allocator, so a malloc spy
// that counts the blocks allocated and not yet freed counts them. Freed BSTRs must reach the
// allocator at once: programs run with OANOCACHE set, which turns OLEAUT32's cache off.

#include <objbase.h>

#include <atomic>

#include "platform/automation.h"

namespace platform {
namespace {

class CountingSpy final : public IMallocSpy {
 public:
  long live() const { return live_.load(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IMallocSpy) {
      *object = static_cast<IMallocSpy*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as the process: the counts are not the system's to end.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
  void* STDMETHODCALLTYPE PostAlloc(void* block) override {
    if (block) ++live_;
    return block;
  }
  void* STDMETHODCALLTYPE PreFree(void* block, BOOL spied) override {
    if (block && spied) --live_;
    return block;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* block, SIZE_T size, void** newBlock, BOOL) override {
    *newBlock = block;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* block, BOOL) override { return block; }
  void* STDMETHODCALLTYPE PreGetSize(void* block, BOOL) override { return block; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* block, BOOL) override { return block; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int allocated) override { return allocated; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}

 private:
  std::atomic<long> live_{0};
};

CountingSpy& spy() {
  static CountingSpy* registered = [] {
    static CountingSpy instance;
    CoRegisterMallocSpy(&instance);
    return &instance;
  }();
  return *registered;
}

}  // namespace

long liveBstrCount() { return spy().live(); }

}  // namespace platform
