
#include <cstdlib>

#include "host/automation_object.h"
#include "platform/clock.h"
#include "platform/shared_library.h"
#include "support/driver_fixture.h"

namespace pq207test {
namespace {

// Each TYPED_TEST below runs twice, once with char and once with char16_t.
template <class Ch>
using EntryPointTest = DriverTest<Ch>;
TYPED_TEST_SUITE(EntryPointTest, Flavours, FlavourNames);

// Gives the raw bytes, so that text can be compared without any conversion. A 16-bit unit goes low
// byte first: 0x1234 becomes 0x34, 0x12.
template <class Ch>
std::vector<std::uint8_t> bytesOf(const platform::CStringT<Ch>& s) {
  std::vector<std::uint8_t> out;
  for (Ch c : s.view()) {
    if constexpr (sizeof(Ch) == 1) {
      out.push_back(static_cast<std::uint8_t>(c));
    } else {
      out.push_back(static_cast<std::uint8_t>(c & 0xFF));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
  }
  return out;
}

// On the narrow build an unknown platform index, here 2 or -1, still succeeds and fills in the
// category and flags; only the file name is left alone. The Windows CE build returns 0 and writes
// nothing.
TYPED_TEST(EntryPointTest, DevInfoAnswersIdentityOrNothingOnWindowsCe) {
  struct Case {
    std::int32_t platformIndex;
    std::u16string_view expectedFile;
  };
  const Case cases[] = {
      {0, u"PQ207U.drv"}, {1, u"PQ207E.drv"}, {2, u"untouched"}, {-1, u"untouched"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platformIndex);
    auto category = this->text(u"untouched");
    auto file = this->text(u"untouched");
    std::int32_t flag1 = 7, flag2 = 7;
    const std::int32_t result =
        this->svr().getDevInfo(&category, &flag1, &flag2, c.platformIndex, &file);
    // An ordinary if, so both branches compile for both character types; that is why bytesOf must
    // accept wide text too.
    if (Flavour<TypeParam>::windowsCe) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(category, this->text(u"untouched"));
      EXPECT_EQ(file, this->text(u"untouched"));
      EXPECT_EQ(flag1, 7);
      EXPECT_EQ(flag2, 7);
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(bytesOf(category), (std::vector<std::uint8_t>{0xCE, 0xA2, 0xD0, 0xCD, 0xB4, 0xF2,
                                                              0xD3, 0xA1, 0xBB, 0xFA}));
      EXPECT_EQ(file, this->text(c.expectedFile));
      EXPECT_EQ(flag1, 1);
      EXPECT_EQ(flag2, 1);
    }
  }
}

TYPED_TEST(EntryPointTest, HelpNamesDriverAndTopic) {
  platform::CStringT<TypeParam> name;
  std::int32_t topic = 0;
  EXPECT_EQ(this->svr().doHelp(&name, &topic), 1);
  EXPECT_EQ(name, this->text(u"PQ207"));
  EXPECT_EQ(topic, 2102072502);
}

// The arrays come in with 3 names and 5 kinds, so sizes of 1 afterwards show that old contents are
// replaced and not added to.
TYPED_TEST(EntryPointTest, ChannelListIsExactlyTheStatusChannel) {
  auto device = this->newDevice();
  auto names = this->texts({u"a", u"b", u"c"});
  platform::CInt32Array kinds;
  kinds.SetSize(5);
  EXPECT_EQ(this->svr().getChannel(&device->record(), &names, &kinds), 1);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], this->text(u"通讯状态"));
  ASSERT_EQ(kinds.GetSize(), 1);
  EXPECT_EQ(kinds[0], 1);
  // The channel call creates the parameter array, storing the defaults.
  EXPECT_NE(device->record().params, nullptr);
  EXPECT_EQ(device->stream().cursor, 16);
}

// Only element 0 is written, and only if it exists: an empty array stays empty, while {1.0, 5.0}
// becomes {0.0, 5.0}.
TYPED_TEST(EntryPointTest, CollectReportsSuccessWithoutReadingAnything) {
  auto device = this->newDevice();
  platform::CDoubleArray values;
  EXPECT_EQ(this->svr().collectDevData(&device->record(), nullptr, &values, nullptr), 0);
  EXPECT_EQ(values.GetSize(), 0);
  values.SetSize(2);
  values[0] = 1.0;
  values[1] = 5.0;
  EXPECT_EQ(this->svr().collectDevData(&device->record(), nullptr, &values, nullptr), 0);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[1], 5.0);
  // Collection neither needs nor creates the parameter array.
  EXPECT_EQ(device->record().params, nullptr);
}

// The return value is 0 even for an unknown command; the failure shows only as 1.0 in element 0 of
// the values.
TYPED_TEST(EntryPointTest, IoCtrlReportsThroughChannelElementZero) {
  auto device = this->newDevice();
  auto port = platform::attachVirtualPort();
  device->attachPort(port->handle());
  // The next test leaves this call out and ends with no parameter array in the record.
  this->svr().initDevSet(&device->record());

  auto command = this->text(u"NOSUCH(1)");
  // With no element 0 to write to, the failure goes unreported, and the driver must not enlarge
  // the host's array.
  platform::CDoubleArray empty;
  EXPECT_EQ(this->svr().devIOCtrl(&device->record(), &command, &empty, nullptr), 0);
  EXPECT_EQ(empty.GetSize(), 0);

  platform::CDoubleArray values;
  values.SetSize(1);
  EXPECT_EQ(this->svr().devIOCtrl(&device->record(), &command, &values, nullptr), 0);
  EXPECT_EQ(values[0], 1.0);
  EXPECT_TRUE(port->writes().empty());
}

// SET(x) would otherwise be a command to run. Without parameters it must fail with 1.0, send
// nothing, and not create the missing array as getChannel does.
TYPED_TEST(EntryPointTest, IoCtrlWithoutParameterArrayRunsNothing) {
  auto device = this->newDevice();
  auto port = platform::attachVirtualPort();
  device->attachPort(port->handle());
  auto command = this->text(u"SET(x)");
  platform::CDoubleArray values;
  values.SetSize(1);
  EXPECT_EQ(this->svr().devIOCtrl(&device->record(), &command, &values, nullptr), 0);
  EXPECT_EQ(values[0], 1.0);
  EXPECT_EQ(device->record().params, nullptr);
  EXPECT_TRUE(port->writes().empty());
}

// Every pointer except the changed flag is null, so the calls must get by without the others.
TYPED_TEST(EntryPointTest, EditCallsOnlyReportChanged) {
  std::uint8_t changed = 0;
  EXPECT_EQ(this->svr().editProperties(nullptr, &changed, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr),
            1);
  EXPECT_EQ(changed, 1);
  // Cleared again, or the second call would pass on the first one's answer.
  changed = 0;
  EXPECT_EQ(this->svr().editProperty(nullptr, &changed), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(this->svr().editCustomProperty(nullptr), 1);
}

// Seeding is seen through its effect: the first number drawn after initDevRun must equal the first
// one after srand(123456), the virtual clock's tick count. No other rand call may come in between.
// It also relies on the driver and the test program sharing one C runtime, and so one random
// state.
TYPED_TEST(EntryPointTest, InitDevRunSeedsRandomFromTickCount) {
  platform::VirtualClockScope clock(123456);
  EXPECT_EQ(this->svr().initDevRun(nullptr), 1);
  const int drawn = std::rand();
  std::srand(123456);
  EXPECT_EQ(drawn, std::rand());
}

// Leaving run mode on a device that was never set up must neither create the parameter array nor
// store defaults in the stream.
TYPED_TEST(EntryPointTest, ExitDevRunWithoutParametersChangesNothing) {
  auto device = this->newDevice();
  EXPECT_EQ(this->svr().exitDevRun(&device->record()), 1);
  EXPECT_EQ(device->record().params, nullptr);
  EXPECT_EQ(device->stream().bytes.GetSize(), 0);
}

// The driver borrows these objects: setting, replacing and clearing a slot must leave both
// reference counts alone, so the host has to keep an object alive while a slot holds it.
TYPED_TEST(EntryPointTest, SlotsTakeObjectsWithoutReferences) {
  host::AutomationObject first, second, config;
  platform::IDispatch* p = &first;
  EXPECT_EQ(this->svr().setRunIDispatch(&p), 1);
  p = &second;
  EXPECT_EQ(this->svr().setRunIDispatch(&p), 1);
  p = &config;
  EXPECT_EQ(this->svr().setSetIDispatch(&p), 1);
  // Two forms of null must be accepted: a pointer to a null object pointer here, and a null
  // argument in the call after it.
  p = nullptr;
  EXPECT_EQ(this->svr().setSetIDispatch(&p), 1);
  EXPECT_EQ(this->svr().setRunIDispatch(nullptr), 1);
  for (const host::AutomationObject* o : {&first, &second, &config}) {
    EXPECT_EQ(o->addRefCalls(), 0u);
    EXPECT_EQ(o->releaseCalls(), 0u);
  }
}

// Loading and unloading for real: the library must go away with its last handle, releasing
// nothing.
template <class Ch>
class ModuleLifetimeTest : public ::testing::Test {};
// The fixture is empty because the driver member of DriverTest would hold a handle of its own, and
// the library would then still be loaded at the check.
TYPED_TEST_SUITE(ModuleLifetimeTest, Flavours, FlavourNames);

TYPED_TEST(ModuleLifetimeTest, UnloadEmptiesSlotsWithoutRelease) {
  // Declared outside the inner block, so both objects are still alive when the library unloads
  // with their addresses in its slots.
  host::AutomationObject runtime, config;
  {
    host::DriverLibrary<TypeParam> driver(Flavour<TypeParam>::path);
    platform::IDispatch* p = &runtime;
    driver.svr().setRunIDispatch(&p);
    p = &config;
    driver.svr().setSetIDispatch(&p);
  }
  // The block's end has closed the only handle this test opened. If a handle from elsewhere were
  // still open, the check would fail although the driver did nothing wrong.
  EXPECT_FALSE(platform::SharedLibrary::isLoaded(Flavour<TypeParam>::path))
      << "the driver stayed loaded after its last handle closed";
  EXPECT_EQ(runtime.releaseCalls(), 0u);
  EXPECT_EQ(config.releaseCalls(), 0u);
  EXPECT_EQ(runtime.addRefCalls(), 0u);
}

// The two ways to fail are a file that cannot be loaded and a library that loads but lacks the
// exports. Both must raise HostError, and the second must name a missing export in its message.
TEST(DriverLoading, MissingLibraryOrExportIsAClearError) {
  EXPECT_THROW(host::DriverLibrary<char>("/nonexistent/libnothing.so"), host::HostError);
  // A real library that lacks the entry points.
  try {
    host::DriverLibrary<char> lib(PQ207_NOT_A_DRIVER);
    // Reached only if the constructor did not throw.
    FAIL() << "the host library has no driver entry points";
  } catch (const host::HostError& e) {
    EXPECT_NE(std::string(e.what()).find("SvrGetDevInfo"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pq207test
