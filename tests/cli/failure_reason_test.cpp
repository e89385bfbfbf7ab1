// Why a command failed, as the host tells it on the run line and in the trace, for each cause it
// can see, through both drivers.

#include "cli_fixture.h"

namespace pq207test {
namespace {

constexpr const char* unbufferedTwoSeconds = R"("params": "01000000640000000200000000000000")";

struct Remarked {
  const char* name;
  std::string project;  // the project's keys besides "driver"
  std::string command;
  bool failed;
  std::string why = {};      // empty: nothing to say
  std::string warning = {};  // empty: nothing to say
  bool prefixOnly = false;   // the rest of "why" is the system's own words
};

// The result event of the first command in the trace.
nlohmann::json resultOf(const std::string& trace) {
  for (const nlohmann::json& line : jsonLines(trace)) {
    if (line["event"] == "result") return line;
  }
  return {};
}

class CliFailureReason : public CliTest {
 protected:
  void expectRemark(const std::string& driver, const Remarked& c) {
    SCOPED_TRACE(driver + ": " + c.name);
    const auto project = write("p.json", R"({"driver": ")" + driver + "\"" +
                                             (c.project.empty() ? "" : ", ") + c.project + "}");
    const ProcessOutcome o = host({"run", text(project), c.command, "--trace", "t.jsonl"});
    EXPECT_EQ(o.status, c.failed ? 1 : 0) << o.output;
    const std::string line = c.command + "  channel " + (c.failed ? "1.0" : "0.0");
    ASSERT_EQ(o.output.rfind(line, 0), 0u) << o.output;
    const std::string lineEnd = c.warning.empty() ? "\n" : "  — warning: " + c.warning + "\n";
    EXPECT_NE(o.output.find(lineEnd), std::string::npos) << o.output;
    if (c.why.empty()) {
      EXPECT_EQ(o.output.find(" — why"), std::string::npos) << o.output;
    }
    if (c.warning.empty()) {
      EXPECT_EQ(o.output.find(" — warning"), std::string::npos) << o.output;
    }
    if (!c.why.empty()) {
      const std::string shown = "  — why: " + c.why;
      EXPECT_NE(o.output.find(c.prefixOnly ? shown : shown + lineEnd), std::string::npos)
          << o.output;
    }
    const nlohmann::json result = resultOf(readBytes(dir / "t.jsonl"));
    EXPECT_EQ(result.contains("why"), !c.why.empty()) << result;
    EXPECT_EQ(result.contains("warning"), !c.warning.empty()) << result;
    if (!c.warning.empty()) {
      EXPECT_EQ(result.value("warning", ""), c.warning);
    }
    if (c.why.empty()) return;
    const std::string traced = result.value("why", "");
    if (c.prefixOnly) {
      EXPECT_EQ(traced.rfind(c.why, 0), 0u) << traced;
      EXPECT_GT(traced.size(), c.why.size()) << "the system's reason is missing";
    } else {
      EXPECT_EQ(traced, c.why);
    }
  }
};

TEST_F(CliFailureReason, EveryFailureSaysWhyAndDoubtfulSuccessesWarn) {
  writeBytes(dir / "screen.png", readBytes(fs::path(PQ207_CLI_TRACES) / "savescreen/screen.png"));
  const std::string screen = R"("screen": {"image": "screen.png"})";
  // Taller than a third of the head's dots: a picture printed without bands.
  writeBytes(dir / "tall.png",
             readBytes(fs::path(PQ207_CLI_TRACES) / "../../printer/golden/ascii_text_240.png"));
  const std::string tallScreen = R"("screen": {"image": "tall.png"})";
  const std::string stretched =
      "the rectangle's 16 rows are stretched 15.0 times to the printer's 240 dots, each row a "
      "band of dots";
  const std::string init = R"("data": {"Init": "ESC@", "T": "x", "N": -1, "R": 27.9})";
  const std::string sends00 = ": SET sends 0x00";
  std::vector<Remarked> cases = {
      {"unknown keyword", "", "FEED(3)", true,
       "\"FEED\" is no command of the driver, which has SET, PRINT and SAVESCREEN"},
      {"no parenthesis", "", "PRINT Hello", true,
       "no \"(\": a command is NAME(arguments), NAME one of SET, PRINT and SAVESCREEN"},
      {"unclosed", "", "PRINT(Hello", true, "no \")\" ends the arguments"},
      {"link down", R"("linkState": 0)", "PRINT(Hello)", true,
       "the link is down: the project's linkState is 0, and the port is written only while it "
       "is 2"},
      {"no port", R"("port": {"none": true})", "PRINT(Hello)", true, "the device has no port"},
      {"printer not ready",
       std::string(unbufferedTwoSeconds) + R"(, "port": {"virtual": {"modem": [16, 48]}})",
       "PRINT(a\\nb)", true,
       "printer not ready: the modem status word was 0x30 (CTS DSR), not 0x10 (CTS alone) "
       "through 2.0 s of waiting (21 reads); printerTimeoutS is 2"},
      {"port write failed", R"("port": {"virtual": {"failWrites": true}}, "data": {"I": "ESC@"})",
       "SET(I)", true,
       "the port write of 2 bytes failed: the virtual port is set to fail this write"},
      {"port write of one byte failed", R"("port": {"virtual": {"failWrites": true}})", "PRINT(x)",
       true, "the port write of 1 byte failed: the virtual port is set to fail this write"},
      {"control name taken for a text object", R"("data": {"Init": "ESC@"})", "SET(ESC,64)", true,
       "\"ESC\" is no data object of the project: SET's first argument must name a text "
       "object"},
      {"text object by the wrong case", R"("data": {"Init": "ESC@"})", "SET(init)", true,
       "\"init\" is no data object of the project (it has \"Init\"): SET's first argument must "
       "name a text object"},
      {"numeric object for SET", R"("data": {"N": 5})", "SET(N,1)", true,
       "\"N\" is an integer data object: SET's first argument must name a text object"},
      {"empty text object", R"("data": {"E": ""})", "SET(E)", true, "text object \"E\" is empty"},
      {"control names as byte values", init, "SET(Init,ESC,gs)", false, "",
       "\"ESC\" is a control name, which SET replaces only in its text object" + sends00 +
           "; write 27 for ESC; \"gs\" is a control name, which SET replaces only in its text "
           "object" +
           sends00 + "; write 29 for GS"},
      {"byte values beyond a byte", init, "SET(Init,300,256,255)", false, "",
       "\"300\" is outside 0-255: SET sends 0x2c; \"256\" is outside 0-255" + sends00},
      {"byte values a 32-bit real rounds", init, "SET(Init,16777217,4294967297)", false, "",
       "\"16777217\" is outside 0-255" + sends00 + "; \"4294967297\" is outside 0-255" + sends00},
      {"byte values that are no numbers", init, "SET(Init,-1,abc,12abc,)", false, "",
       "\"-1\" is no number" + sends00 + "; \"abc\" is no number" + sends00 +
           "; \"12abc\" is no number: SET sends 0x0c; an empty argument" + sends00},
      // Each kind once with its count, and no more than eight kinds: a line of its own size for
      // a SET of millions of empty arguments.
      {"the same warning for many arguments", init, "SET(Init,,1,,abc,)", false, "",
       "an empty argument" + sends00 + " (3 arguments); \"abc\" is no number" + sends00},
      {"more kinds of warning than are shown", init, "SET(Init,a,b,c,d,e,f,g,h,i,j,a)", false, "",
       "\"a\" is no number" + sends00 + " (2 arguments); \"b\" is no number" + sends00 +
           "; \"c\" is no number" + sends00 + "; \"d\" is no number" + sends00 +
           "; \"e\" is no number" + sends00 + "; \"f\" is no number" + sends00 +
           "; \"g\" is no number" + sends00 + "; \"h\" is no number" + sends00 +
           "; and 2 further arguments with a warning"},
      {"data objects as byte values", init, "SET(Init,N,T,R)", false, "",
       "\"N\" holds -1, outside 0-255: SET sends 0xff; \"T\" is a text object, which gives no "
       "byte value" +
           sends00},
      {"plain byte values", init, "SET(Init,27, 64,0.5)", false, ""},
      {"no screen", "", "SAVESCREEN(s.bmp)", true,
       "nothing captured: the project attaches no screen"},
      {"rectangle off the screen", screen + R"(, "data": {"L": 700})", "SAVESCREEN(s.bmp,L)", true,
       "nothing captured: the rectangle of \"s.bmp,L\" lies outside the screen of 24 x 16: its "
       "left edge is 700 (L = 700)"},
      {"rectangle inverted", screen, "SAVESCREEN(a.bmp,300,300,100,100)", true,
       "nothing captured: the rectangle of \"a.bmp,300,300,100,100\" is inverted: its right edge "
       "100 is not right of its left edge 300"},
      {"rectangle without height", screen, "SAVESCREEN(a.bmp,0,5,10,5)", true,
       "nothing captured: the rectangle of \"a.bmp,0,5,10,5\" has no height: its bottom edge 5 is "
       "not below its top edge 5"},
      // A real no 32-bit real holds: the host cannot answer the driver's request for one, and
      // the rectangle is the one the driver took, with no stretch of rows it never had.
      {"real beyond a float", screen + R"(, "data": {"R": 1e300})", "SAVESCREEN(s.bmp,0,0,R,2)",
       true,
       "nothing captured: the rectangle of \"s.bmp,0,0,R,2\" has no width: its right edge 0 is "
       "not right of its left edge 0 (R = 1e+300, more than a 32-bit real holds, the type the "
       "driver asks for: it got no value and took 0)"},
      {"real beyond a float as both edges", screen + R"(, "data": {"R": 1e300})",
       "SAVESCREEN(s.bmp,0,0,R,R)", true,
       "nothing captured: the rectangle of \"s.bmp,0,0,R,R\" has no width: its right edge 0 is "
       "not right of its left edge 0 (R = 1e+300, more than a 32-bit real holds, the type the "
       "driver asks for: it got no value and took 0)"},
      {"file not created", screen, "SAVESCREEN(no folder/s.bmp,0,0,2,2)", true,
       "file \"no folder/s.bmp\" not created: ",
       "the rectangle's 2 rows are stretched 120.0 times to the printer's 240 dots, each row a "
       "band of dots",
       true},
      {"the whole small screen", screen, "SAVESCREEN(s.bmp)", false, "", stretched},
      {"right edge without a bottom edge", tallScreen, "SAVESCREEN(s.bmp,470,0,475)", false, "",
       "the right edge \"475\" counts only with a bottom edge after it: the rectangle runs to the "
       "screen's right and bottom edges"},
      {"numeric object as the file", tallScreen + R"(, "data": {"Shift": 2})",
       "SAVESCREEN(Shift,479,0,480,100)", true, "file \"\" not created: ",
       "\"Shift\" is an integer data object, which gives no file name: the screen is printed, but "
       "no file can be saved",
       true},
      {"tall enough", tallScreen, "SAVESCREEN(s.bmp,0,0,1,80)", false, ""},
      {"numeric object printed by name", R"("data": {"N": 5})", "PRINT(N)", false, "",
       "\"N\" is an integer data object: PRINT prints the values of text objects only, so it "
       "printed the name"},
      {"name with a blank printed as written", R"("data": {"Alarm": "A"})", "PRINT( Alarm)", false,
       "", "\" Alarm\" is no data object of the project (it has \"Alarm\"): printed as written"},
      {"project's name with a blank", R"("data": {" Title": "T"})", "PRINT(Title)", false, "",
       "\"Title\" is no data object of the project (it has \" Title\"): printed as written"},
      {"unknown name printed as written", R"("data": {"Alarm": "A"})", "PRINT(Alarm2)", false, "",
       "\"Alarm2\" is no data object of the project: printed as written"},
      {"a plain text", R"("data": {"Alarm": "A"})", "PRINT(Pressure 3 bar\\n)", false, ""},
      {"a text object", R"("data": {"Alarm": "A"})", "PRINT(Alarm)", false, ""},
  };
  // A device that takes no more once it is full, where the system has one.
  if (fs::exists("/dev/full")) {
    cases.push_back({"file not written", screen, "SAVESCREEN(/dev/full,0,0,2,16)", true,
                     "file \"/dev/full\" not written: ", stretched, true});
  }
  for (const char* driver : {"pq207", "pq207e"}) {
    for (const Remarked& c : cases) expectRemark(driver, c);
  }
}

// The narrow build's texts are code page 936: a file name with a character it lacks is saved
// with "?" in its place (where the system allows "?" in a name), which the host points out; the
// UTF-16 build keeps the name.
TEST_F(CliFailureReason, AScreenFileSavedUnderAnotherNameIsWarnedOf) {
  // Tall enough to print without a warning of bands.
  writeBytes(dir / "tall.png",
             readBytes(fs::path(PQ207_CLI_TRACES) / "../../printer/golden/ascii_text_240.png"));
  const std::string project = R"("screen": {"image": "tall.png"}, "data": {"F": "😀2.bmp"})";
#ifndef _WIN32
  const std::string renamed = ": characters the driver's code page 936 lacks became \"?\"";
  expectRemark("pq207", {"literal", project, "SAVESCREEN(😀.bmp,0,0,1,80)", false, "",
                         "the file was saved as \"?.bmp\", not \"😀.bmp\"" + renamed});
  expectRemark("pq207", {"text object", project, "SAVESCREEN(F,0,0,1,80)", false, "",
                         "the file was saved as \"?2.bmp\", not \"😀2.bmp\"" + renamed});
#endif
  expectRemark("pq207", {"kept", project, "SAVESCREEN( 名 b.bmp ,0,0,1,80)", false, ""});
  expectRemark("pq207e", {"literal", project, "SAVESCREEN(😀.bmp,0,0,1,80)", false, ""});
  EXPECT_TRUE(fs::exists(dir / cli::pathFromUtf8("😀.bmp")));
}

}  // namespace
}  // namespace pq207test
