// A command that runs out of memory fails on its own: the next command on the same device works
// and sends exactly its bytes, and nothing the failed one obtained is left behind. Allocations
// fail on demand through a replaced operator new; on ELF systems the loaded driver libraries
// allocate through it too, so this program is not built where they do not (Windows DLLs).

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/automation.h"
#include "support/command_fixture.h"

namespace {

// While armed, an allocation of more than `failAbove` bytes fails, and so does the allocation
// that counts `failCountdown` down to 0.
std::atomic<std::size_t> failAbove{SIZE_MAX};
std::atomic<long> failCountdown{0};
std::atomic<long> failures{0};

bool shouldFail(std::size_t size) {
  if (size > failAbove.load(std::memory_order_relaxed)) return true;
  long left = failCountdown.load(std::memory_order_relaxed);
  while (left > 0 && !failCountdown.compare_exchange_weak(left, left - 1)) {
  }
  return left == 1;
}

}  // namespace

void* operator new(std::size_t size) {
  if (shouldFail(size)) {
    failures.fetch_add(1);
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// The blocks come from malloc: GCC, seeing through the replaced operator new at inlined call
// sites, would take them for the standard library's own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace pq207test {
namespace {

// Allocations fail as told for the scope's lifetime.
class FailingAllocations {
 public:
  FailingAllocations(std::size_t above, long nth) {
    failures = 0;
    failCountdown = nth;
    failAbove = above;
  }
  ~FailingAllocations() {
    failAbove = SIZE_MAX;
    failCountdown = 0;
  }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

template <class Ch>
class AllocationFailureTest : public CommandTest<Ch> {
 protected:
  // The channel value of a command run while allocations fail; -1 when the host's own part of
  // the call ran out before the driver was reached.
  double runFailing(std::u16string_view command, std::size_t above, long nth) {
    const FailingAllocations failing(above, nth);
    try {
      return this->run(command);
    } catch (const std::bad_alloc&) {
      return -1;
    }
  }
};
TYPED_TEST_SUITE(AllocationFailureTest, Flavours, FlavourNames);

constexpr int buffered = 0, unbuffered = 1;

TYPED_TEST(AllocationFailureTest, BigTextThatCannotBeHeldFailsAndTheNextPrintWorks) {
  const std::u16string big(256 * 1024, u'x');
  this->runtime.setText(u"Big", big);
  for (const int kind : {buffered, unbuffered}) {
    SCOPED_TRACE(kind);
    this->setKind(kind);
    const long bstrs = platform::liveBstrCount();
    EXPECT_EQ(this->runFailing(u"PRINT(Big)", 64 * 1024, 0), 1.0);
    EXPECT_GT(failures.load(), 0);
    EXPECT_TRUE(this->writes().empty());
    EXPECT_EQ(platform::liveBstrCount(), bstrs);

    EXPECT_EQ(this->run(u"PRINT(Big)"), 0.0);
    const auto pieces = this->writes();
    std::size_t sent = 0;
    for (const Bytes& piece : pieces) {
      sent += piece.size();
      if (kind == buffered) {
        EXPECT_EQ(piece, Bytes(big.size(), 'x'));
      }
    }
    // Unbuffered: 120 bytes and a line feed to a line.
    EXPECT_EQ(sent, kind == buffered ? big.size() : big.size() + (big.size() + 119) / 120);
    EXPECT_EQ(this->run(u"PRINT(Hello)"), 0.0);
    EXPECT_EQ(this->writes(),
              (std::vector<Bytes>{kind == buffered ? bytes("Hello") : bytes("Hello\n")}));
  }
}

// Every allocation of a command in turn is made to fail, until the command gets through.
TYPED_TEST(AllocationFailureTest, AnyFailingAllocationLeavesTheDeviceUsable) {
  this->runtime.setText(u"T", u"泵站\\n压力 3.2 bar\\tok");
  const auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const Bytes pump{0xB1, 0xC3, 0xD5, 0xBE}, pressure{0xD1, 0xB9, 0xC1, 0xA6};
  struct Case {
    int kind;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {buffered, {join({pump, bytes("\n"), pressure, bytes(" 3.2 bar\tok")})}},
      {unbuffered,
       {join({pump, bytes("\n")}), join({pressure, bytes(" 3.2 bar\n")}), bytes("ok\n")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    this->setKind(c.kind);
    bool through = false;
    int failedInDriver = 0;
    for (long nth = 1; nth < 10000 && !through; ++nth) {
      SCOPED_TRACE(nth);
      const long bstrs = platform::liveBstrCount();
      const double channel = this->runFailing(u"PRINT(T)", SIZE_MAX, nth);
      through = failures.load() == 0;
      if (through) {
        EXPECT_EQ(channel, 0.0);
      } else {
        EXPECT_NE(channel, 0.0);  // 1.0 from the driver, or the host's part ran out
        failedInDriver += channel == 1.0 ? 1 : 0;
      }
      EXPECT_EQ(platform::liveBstrCount(), bstrs);
      EXPECT_EQ(this->run(u"PRINT(T)"), 0.0);
      EXPECT_EQ(this->writes(), c.expected);
    }
    EXPECT_TRUE(through);
    EXPECT_GT(failedInDriver, 0);
  }
}

}  // namespace
}  // namespace pq207test
