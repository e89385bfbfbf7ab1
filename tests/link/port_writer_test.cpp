#include "link/port_writer.h"

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace pq207test {
namespace {

using pq207::writePort;

struct RefusedCase {
  const char* name;
  std::int32_t linkState;
  bool realPort;                // the record holds the virtual port's handle
  platform::PortHandle handle;  // otherwise this one
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class WritePortRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(WritePortRefusedTest, SendsNothing) {
  const RefusedCase& c = GetParam();
  LinkDevice device;
  device.record.linkState = c.linkState;
  if (!c.realPort) device.record.portHandle = c.handle;
  const WriteCalls calls;

  EXPECT_FALSE(writePort(device.record, bufferOf({0x1B, 0x40})));
  EXPECT_TRUE(calls.calls().empty());
  EXPECT_TRUE(device.port->writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WritePortRefusedTest,
                         testing::Values(RefusedCase{"LinkDown", 0, true, 0},
                                         RefusedCase{"LinkStateOne", 1, true, 0},
                                         RefusedCase{"LinkStateThree", 3, true, 0},
                                         RefusedCase{"HandleZero", linkStateUp, false, 0},
                                         RefusedCase{"HandleAllOnes", linkStateUp, false, -1}),
                         caseName);

TEST(WritePort, WritesTheWholeBufferInOneCallWithoutCopying) {
  LinkDevice device;
  Bytes bytes(70000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  const pq207::ByteBuffer buffer = bufferOf(bytes);
  const WriteCalls calls;

  EXPECT_TRUE(writePort(device.record, buffer));

  ASSERT_EQ(calls.calls().size(), 1u);
  EXPECT_EQ(calls.calls()[0].port, device.port->handle());
  EXPECT_EQ(calls.calls()[0].data, buffer.GetData());
  EXPECT_EQ(calls.calls()[0].size, bytes.size());
  ASSERT_EQ(device.port->writes().size(), 1u);
  EXPECT_TRUE(device.port->writes()[0].ok);
  EXPECT_EQ(device.port->writes()[0].bytes, bytes);
}

TEST(WritePort, EmptyBufferIsAZeroLengthWrite) {
  LinkDevice device;
  EXPECT_TRUE(writePort(device.record, pq207::ByteBuffer{}));
  ASSERT_EQ(device.port->writes().size(), 1u);
  EXPECT_EQ(device.port->writes()[0].size, 0u);
  EXPECT_TRUE(device.port->writes()[0].ok);
}

TEST(WritePort, FailedWriteReturnsZero) {
  LinkDevice device(portFailingWritesFrom(0));
  EXPECT_FALSE(writePort(device.record, bufferOf({0x41, 0x42})));
  EXPECT_FALSE(writePort(device.record, pq207::ByteBuffer{}));
  ASSERT_EQ(device.port->writes().size(), 2u);
  EXPECT_FALSE(device.port->writes()[0].ok);
  EXPECT_FALSE(device.port->writes()[1].ok);
}

TEST(WritePort, EachWriteReportsItsOwnOutcome) {
  LinkDevice device(portFailingWritesFrom(1));
  EXPECT_TRUE(writePort(device.record, bufferOf({0x41})));
  EXPECT_FALSE(writePort(device.record, bufferOf({0x42})));
  EXPECT_EQ(device.port->writtenBytes(), Bytes{0x41});
}

}  // namespace
}  // namespace pq207test
