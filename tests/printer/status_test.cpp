// The answers to status requests, through the printer's answer sink.

#include <span>

#include <gtest/gtest.h>

#include "printer_fixture.h"

namespace printer_test {
namespace {

using printer::Model;
using printer::PaperWidth;

struct Answered {
  Bytes answers;
  std::vector<std::string> reports;
};

// A roll of `rows` dot rows; `before` is fed, then `request`.
Answered answersTo(const Bytes& before, const Bytes& request, std::size_t rows = 1U << 20,
                   Model model = Model::Micro) {
  Bytes answers;
  printer::PrinterConfig config = blockFont(PaperWidth::Dots384, model);
  config.maxRows = rows;
  config.reply = [&](std::span<const std::uint8_t> bytes) {
    answers.insert(answers.end(), bytes.begin(), bytes.end());
  };
  printer::VirtualPrinter printer(config);
  feed(printer, before + request);
  return {answers, printer.reports()};
}

struct StatusCase {
  const char* name;
  Bytes request;
  Bytes online;    // the answer while there is paper
  Bytes paperOut;  // and once the roll has run out
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusAnswer : public testing::TestWithParam<StatusCase> {};

// Two lines on a roll of one line's rows: the second runs into its end.
TEST_P(StatusAnswer, IsOneAnswerWithTheFixedBits) {
  const StatusCase& c = GetParam();
  const Answered online = answersTo(ascii("A\n"), c.request);
  EXPECT_EQ(online.answers, c.online);
  EXPECT_TRUE(online.reports.empty());
  EXPECT_EQ(answersTo(ascii("A\nA\n"), c.request, 16).answers, c.paperOut);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StatusAnswer,
    testing::Values(StatusCase{"dle_eot_1_printer", {0x10, 0x04, 0x01}, {0x12}, {0x1A}},
                    StatusCase{"dle_eot_2_offline_cause", {0x10, 0x04, 0x02}, {0x12}, {0x32}},
                    StatusCase{"dle_eot_3_error_cause", {0x10, 0x04, 0x03}, {0x12}, {0x12}},
                    StatusCase{"dle_eot_4_roll_sensor", {0x10, 0x04, 0x04}, {0x12}, {0x72}},
                    StatusCase{"gs_r_1_paper_sensor", {0x1D, 0x72, 0x01}, {0x00}, {0x0C}},
                    StatusCase{"gs_r_49_paper_sensor", {0x1D, 0x72, 0x31}, {0x00}, {0x0C}},
                    StatusCase{"gs_r_2_drawer", {0x1D, 0x72, 0x02}, {0x00}, {0x00}},
                    StatusCase{"esc_v_paper_sensor", {0x1B, 0x76}, {0x00}, {0x0C}},
                    StatusCase{"esc_u_peripheral", {0x1B, 0x75, 0x00}, {0x00}, {0x00}},
                    StatusCase{"gs_i_1_model", {0x1D, 0x49, 0x01}, {0x20}, {0x20}},
                    StatusCase{"gs_i_2_type", {0x1D, 0x49, 0x32}, {0x03}, {0x03}}),
    pq207test::caseName);

TEST(StatusAnswers, IdentityTextsNameThisVirtualPrinter) {
  const Bytes header{0x5F};
  const Bytes end{0x00};
  EXPECT_EQ(answersTo({}, {0x1D, 0x49, 0x43}).answers,
            header + ascii("PQ207 virtual micro printer") + end);
  EXPECT_EQ(answersTo({}, {0x1D, 0x49, 0x43}, 1U << 20, Model::Receipt).answers,
            header + ascii("PQ207 virtual receipt printer") + end);
  EXPECT_EQ(answersTo({}, {0x1D, 0x49, 0x42}).answers, header + ascii("PQ207") + end);
  EXPECT_EQ(answersTo({}, {0x1D, 0x49, 0x41}).answers, header + ascii("1.0") + end);
}

// GS a sends the status at once, then again when printing runs into the roll's end.
TEST(StatusAnswers, AutomaticStatusComesBackWhenThePaperRunsOut) {
  const Answered answered = answersTo(Bytes{0x1D, 0x61, 0xFF} + ascii("A\n"), ascii("A\nA\n"), 16);
  EXPECT_EQ(answered.answers, (Bytes{0x10, 0x00, 0x00, 0x00, 0x18, 0x00, 0x0C, 0x00}));
}

TEST(StatusAnswers, AutomaticStatusOffSendsNothing) {
  EXPECT_TRUE(answersTo(Bytes{0x1D, 0x61, 0x00}, ascii("A\nA\n"), 16).answers.empty());
}

TEST(StatusAnswers, ResetTurnsAutomaticStatusOff) {
  const Answered answered =
      answersTo(Bytes{0x1D, 0x61, 0x01, 0x1B, 0x40} + ascii("A\n"), ascii("A\n"), 16);
  EXPECT_EQ(answered.answers, (Bytes{0x10, 0x00, 0x00, 0x00}));
}

TEST(StatusAnswers, RequestsInsideAPageAndALineAreAnsweredWithoutPrinting) {
  const Answered answered = answersTo(ascii("A"), Bytes{0x10, 0x04, 0x01} + ascii("A\n"));
  EXPECT_EQ(answered.answers, Bytes{0x12});
}

}  // namespace
}  // namespace printer_test
