// The device parameters of a project through `props`, with both drivers: what --set takes, what
// it refuses without touching the file, and what it takes with a warning.

#include "cli/system.h"
#include "cli_fixture.h"

namespace pq207test {
namespace {

const char* const drivers[] = {"pq207", "pq207e"};

// A thermal printer, commWaitMs 100, printerTimeoutS 30, curveDepth 10.
constexpr const char* thermalParams = "02000000640000001e0000000a000000";

class PropsTest : public CliTest {
 protected:
  fs::path project(const char* driver, nlohmann::json extra = nlohmann::json::object()) const {
    extra["driver"] = driver;
    extra["params"] = thermalParams;
    return write("项目.json", extra.dump());
  }
  ProcessOutcome set(const fs::path& file, const std::vector<std::string>& settings,
                     bool raw = false) const {
    std::vector<std::string> arguments{"props", text(file)};
    if (raw) arguments.push_back("--raw");
    for (const std::string& setting : settings) {
      arguments.push_back("--set");
      arguments.push_back(setting);
    }
    return host(arguments);
  }
  static std::string params(const fs::path& file) {
    return nlohmann::json::parse(readBytes(file))["params"];
  }
};

TEST_F(PropsTest, ShowsTheDriversNamesWithTheShortOnes) {
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    const ProcessOutcome o = host({"props", text(project(driver))});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.output,
              "0  deviceType       设备类型 = 2 - 热敏(行点数大于255)\n"
              "     choice 0: 0 - 针式(有缓冲)\n"
              "     choice 1: 1 - 针式(无缓冲)\n"
              "     choice 2: 2 - 热敏(行点数大于255)\n"
              "1  commWaitMs       通讯等待时间(ms) = 100  (stored, not read by the driver)\n"
              "2  printerTimeoutS  打印机超时值(s) = 30\n"
              "3  curveDepth       曲线颜色深度(0-255) = 10\n");
  }
}

// Only the driver and the stored bytes take part: a port or screen that is not there is no
// matter for configuring the device.
TEST_F(PropsTest, WorksWithoutThePortOrTheScreen) {
  const nlohmann::json missing[] = {
      {{"screen", {{"image", "missing.png"}}}},
      {{"screen", {{"x11", ":97"}}}},
      // A serial port of this system's kind that is not there.
      {{"port",
        {{std::string(cli::serialPortKey()),
          cli::serialPortKey() == "com" ? "COM97" : "/dev/pq207-missing-tty"}}}},
  };
  for (const char* driver : drivers) {
    for (const nlohmann::json& extra : missing) {
      SCOPED_TRACE(std::string(driver) + " " + extra.dump());
      const auto file = project(driver, extra);
      const ProcessOutcome o = set(file, {"curveDepth=60"});
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_EQ(params(file), "02000000640000001e0000003c000000");
    }
  }
}

TEST_F(PropsTest, TakesNumbersAndChoicesAsTyped) {
  struct Case {
    std::vector<std::string> settings;
    std::string params;
  };
  const Case cases[] = {
      {{"deviceType=针式(有缓冲)"}, "00000000640000001e0000000a000000"},
      {{"deviceType=1"}, "01000000640000001e0000000a000000"},
      {{"deviceType=1 - 针式(无缓冲)"}, "01000000640000001e0000000a000000"},
      {{"设备类型=0 - 针式(有缓冲)"}, "00000000640000001e0000000a000000"},
      {{"0=针式(无缓冲)", "deviceType=热敏(行点数大于255)"}, thermalParams},
      {{"curveDepth=0x20", "commWaitMs= -5 ", "2=+7"}, "02000000fbffffff0700000020000000"},
      {{"通讯等待时间(MS)=-2147483648"}, "02000000000000801e0000000a000000"},
  };
  for (const char* driver : drivers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(driver) + " " + c.settings.front());
      const auto file = project(driver);
      const ProcessOutcome o = set(file, c.settings);
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_EQ(o.output.find("warning"), std::string::npos) << o.output;
      EXPECT_EQ(params(file), c.params);
    }
  }
}

// A value the driver would take as something else is refused whole: the file stays byte for
// byte as it was, even when other settings before it were fine.
TEST_F(PropsTest, RefusesWhatTheDriverWouldReadOtherwise) {
  struct Case {
    std::vector<std::string> settings;
    std::string message;
  };
  const Case cases[] = {
      {{"curveDepth=abc"},
       "curveDepth=abc refused: not a whole number; the driver would read "
       "it as 0 (--raw hands it over as typed)"},
      {{"curveDepth=5", "curveDepth=1e2"},
       "curveDepth=1e2 refused: not a whole number; the "
       "driver would read it as 1"},
      {{"curveDepth=99999999999"}, "beyond 32 bits; the driver would read it as 1215752191"},
      {{"printerTimeoutS=0xFFFFFFFF"}, "beyond 32 bits; the driver would read it as -1"},
      {{"printerTimeoutS=-0x10"}, "printerTimeoutS=-0x10 refused: the driver would read it as 16"},
      {{"commWaitMs="}, "not a whole number; the driver would leave it at 100"},
      {{"deviceType=5"},
       "deviceType=5 refused: no choice is \"5\"; the driver would leave it at \"2 - "
       "热敏(行点数大于255)\"; the choices are 0 \"0 - 针式(有缓冲)\", 1 \"1 - 针式(无缓冲)\", "
       "2 \"2 - 热敏(行点数大于255)\""},
      {{"deviceType=针式"}, "no choice is \"针式\""},
      {{"nosuch=1"},
       "no parameter \"nosuch\"; the parameters are 0 设备类型 (deviceType), 1 "
       "通讯等待时间(ms) (commWaitMs), 2 打印机超时值(s) (printerTimeoutS), 3 "
       "曲线颜色深度(0-255) (curveDepth)"},
  };
  for (const char* driver : drivers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(driver) + " " + c.settings.back());
      const auto file = project(driver);
      const std::string before = readBytes(file);
      const ProcessOutcome o = set(file, c.settings);
      EXPECT_EQ(o.status, 2);
      EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
      EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
      EXPECT_EQ(readBytes(file), before);
    }
  }
}

TEST_F(PropsTest, WarnsOfNumbersOutsideTheRangeTheNameStates) {
  struct Case {
    std::string setting;
    std::string params;
    bool warns;
  };
  const Case cases[] = {
      {"curveDepth=256", "02000000640000001e00000000010000", true},
      {"curveDepth=-1", "02000000640000001e000000ffffffff", true},
      {"curveDepth=255", "02000000640000001e000000ff000000", false},
      {"commWaitMs=-1", "02000000ffffffff1e0000000a000000", false},  // its name states none
  };
  for (const char* driver : drivers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(driver) + " " + c.setting);
      const auto file = project(driver);
      const ProcessOutcome o = set(file, {c.setting});
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_EQ(params(file), c.params);
      const std::string warning = "pq207-host: warning: " + c.setting + ": ";
      EXPECT_EQ(o.output.find(warning) != std::string::npos, c.warns) << o.output;
    }
  }
  const ProcessOutcome o = set(project("pq207"), {"curveDepth=300"});
  EXPECT_NE(o.output.find("warning: curveDepth=300: 300 is outside 0-255"), std::string::npos)
      << o.output;
}

// --raw gives the driver's own reading, as the panel software's grid would.
TEST_F(PropsTest, RawHandsTheTextOverUntouched) {
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    const auto file = project(driver);
    const ProcessOutcome o = set(file, {"curveDepth=1e2", "printerTimeoutS=abc", "deviceType=1"},
                                 /*raw=*/true);
    EXPECT_EQ(o.status, 0) << o.output;
    // A bare choice index is no text of the driver's: it keeps its choice.
    EXPECT_EQ(params(file), "02000000640000000000000001000000");
  }
}

}  // namespace
}  // namespace pq207test
