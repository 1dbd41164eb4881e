// SPDX-License-Identifier: MIT
#include <deque>

#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"

namespace kalvorin {
namespace {

using test::CliRun;
using test::RunCli;
using test::XPlusBListing;

// Capital variables are read as small ones: X=A+B prints the same listing as X=a+b.
TEST(CommandLine, CompletedRunPrintsTheListing)
{
    const CliRun run = RunCli({"X=A+B"});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.out, XPlusBListing);
    EXPECT_EQ(run.err, "");
}

// The equation is also put in its usual case: the small x of the result becomes X. Only the first
// line is compared, as it alone shows the text that was kept.
TEST(CommandLine, BlanksAreRemovedFirst)
{
    const CliRun run = RunCli({" x = a + b "});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Equation à tester : X=a+b");
}

// One equation and the whole report it must give. The rule is also the name of the generated test,
// so it must be unique in the list and use only letters, digits and underscores.
struct ReportCase {
    const char* rule;
    std::string equation;
    std::string err;
};

// Failure lines name the case.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.rule; }

class CommandLineReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(CommandLineReportTest, ReportGoesToStderrWithExitOne)
{
    const CliRun run = RunCli({GetParam().equation});
    EXPECT_EQ(run.code, ExitReported);
    // The report replaces the listing: no part of a table may be printed before the fault is
    // found.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
}

// Positions start at 1 and count after blanks are removed, so "X = A + X" reports 5, not 9. A
// missing ")" is reported one past the end: "X=(A+B" has six characters, hence position 7. The
// last two cases pass a limit by one: nine variables against 8, and 61 characters against 60. The
// long one repeats the letters A to H, so that the limit on variables is not what stops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineReportTest,
    ::testing::Values(ReportCase{"result_letter", "X=A+X", "Erreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n"},
                      ReportCase{"blank_free_line_shown", "X = A + X",
                                 "Erreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n"},
                      ReportCase{"end_of_text", "X=(A+B", "Erreur en position 7\nX=(A+B\n      ^\nLe « ( » de la position 3 n'est pas fermé.\n"},
                      // A character outside 16 bits counts two positions but takes one column.
                      ReportCase{"caret_after_a_wide_character", "X=\xF0\x9D\x90\x80+B/",
                                 "Erreur en position 7\nX=\xF0\x9D\x90\x80+B/\n     ^\n"
                                 "Il manque un opérateur avant « / » : « . » pour ET, « + » pour OU.\n"},
                      ReportCase{"too_many_variables", "X=A+B+C+D+E+F+G+H+I",
                                 "Trop de variables dans l'équation à tester ! ( 8 maxi )\n"},
                      ReportCase{"too_long", "X=A+B+C+D+E+F+G+H+A+B+C+D+E+F+G+H+A+B+C+D+E+F+G+H+A+B+C+D+E+F",
                                 "Equation à tester trop longue ! ( maxi 60 caractères )\n"}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(CommandLine, EquationWithoutVariableExitsThree)
{
    // "X =" belongs here, while "L=" and "L=   " are usage faults in the list further down: the
    // blank before "=" makes the difference. "X=#" shows that a sign which is no letter does not
    // count as a variable.
    for (std::string_view equation : {"X=1", "X=0", "X =", "X=#"}) {
        const CliRun run = RunCli({equation});
        EXPECT_EQ(run.code, ExitNoVariable) << equation;
        EXPECT_EQ(run.out, "") << equation;
        EXPECT_NE(run.err, "") << equation;
    }
}

// The views point to string literals, which live as long as the program, so a case can be copied
// freely. An empty list stands for a call without arguments.
struct UsageCase {
    const char* rule;
    std::vector<std::string_view> arguments;
};

// Failure lines name the case.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.rule; }

class CommandLineUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsageTest, UsageFaultExitsTwo)
{
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.code, ExitUsage);
    EXPECT_EQ(run.out, "");
    // The wording differs from case to case, so only the program's name, which opens such
    // messages, is looked for.
    EXPECT_NE(run.err.find("kalvorin-cli : "), std::string::npos) << run.err;
}

// Three cases are bytes that UTF-8 forbids: C3 without the byte that must follow it, ED A0 80 for
// the surrogate U+D800, and C0 AF, a two-byte form of "/". The cases with "=" show the rule for
// the equation: exactly one letter before it and something other than blanks after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsageTest,
    ::testing::Values(UsageCase{"no_equation", {}}, UsageCase{"two_equations", {"X=A", "Y=B"}},
                      UsageCase{"unknown_option", {"--tableau", "X=A"}},
                      UsageCase{"invalid_utf8", {"X=A+\xC3"}},
                      UsageCase{"encoded_surrogate", {"X=\xED\xA0\x80"}},
                      UsageCase{"overlong_form", {"X=\xC0\xAF"}}, UsageCase{"equals_third", {"LX=a"}},
                      UsageCase{"equals_first", {"=a"}}, UsageCase{"nothing_after_equals", {"L="}},
                      UsageCase{"only_blanks_after_equals", {"L=   "}}, UsageCase{"empty", {""}},
                      UsageCase{"only_blanks", {"    "}}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(CommandLine, HelpAndVersion)
{
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.code, ExitCompleted);
    EXPECT_NE(help.out.find("Usage : kalvorin-cli [--table] EQUATION"), std::string::npos);
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.code, ExitCompleted);
    // The version is compared as a whole, so this line must change with the program's version.
    EXPECT_EQ(version.out, "kalvorin-cli 1.01\n");
}

TEST(CommandLine, DoubleDashEndsTheOptions) { EXPECT_EQ(RunCli({"--", "X=A+B"}).out, XPlusBListing); }

// The rows are asked in counting order, with the last variable changing fastest. The answers 0, 1,
// 1, 0 set X to 1 for (0,1) and (1,0), which gives (/a.b)+(a./b). With the prompts on standard
// error, a redirected standard output holds the table alone.
TEST(CommandLineTable, AnswersComeFromInputPromptsGoToStderr)
{
    const CliRun run = RunCli({"--table", "X=ab"}, {"0", "1", "1", "0"});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.err,
              "X=ab >> 0 , 0  --> Valeur (0,1) ?\n"
              "X=ab >> 0 , 1  --> Valeur (0,1) ?\n"
              "X=ab >> 1 , 0  --> Valeur (0,1) ?\n"
              "X=ab >> 1 , 1  --> Valeur (0,1) ?\n");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Table de vérité :");
    EXPECT_NE(run.out.find("\n\nX=(/a.b)+(a./b)\n"), std::string::npos) << run.out;
}

// The result fills the 80 columns exactly: one line, no wrap.
TEST(CommandLineTable, ResultOfEightyColumnsStaysOnOneLine)
{
    std::deque<std::string> answers;
    // Each character becomes an answer of its own, 16 for the 16 rows of four variables. Nine of
    // them are 1, more than half, so the result takes the longer way through /(/X).
    for (char value : std::string("1101011001101100")) answers.emplace_back(1, value);
    const CliRun run = RunCli({"--table", "X=abcd"}, answers);
    EXPECT_EQ(run.code, ExitCompleted);
    const std::string expectedEnd =
        "\n\nX=/(/X)=(a+((d+((b+/c).(/b+c))))).(/b+((/c+(/d./a)))).(/a+((b+((c+d).(/c+/d)))))\n";
    // Without this check a shorter output would make the subtraction below wrap around, and substr
    // would throw instead of showing a plain failure.
    ASSERT_GE(run.out.size(), expectedEnd.size());
    EXPECT_EQ(run.out.substr(run.out.size() - expectedEnd.size()), expectedEnd);
}

// The refused "x" uses up no row: 1 then answers a=0 and 0 answers a=1, which gives X=/a. The
// value x is accepted in a column given by --column, but not as an answer.
TEST(CommandLineTable, WrongAnswerIsAskedAgain)
{
    const CliRun run = RunCli({"--table", "X=a"}, {"x", "1", "0"});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_NE(run.out.find("\nX=/a"), std::string::npos) << run.out;
}

// Two answers for four rows: the input ends at the third prompt, and the two rows already answered
// are not printed.
TEST(CommandLineTable, EndOfInputIsAnInterruption)
{
    const CliRun run = RunCli({"--table", "X=ab"}, {"0", "1"});
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.out, "");
    // Skips past the last prompt, whose "?\n" is two characters long, to compare only what follows
    // it.
    EXPECT_EQ(run.err.substr(run.err.rfind("?\n") + 2), "Interruption demandée !\n");
}

// Unlike a wrong but readable answer, which is asked again, a byte that cannot be UTF-8 ends the
// run.
TEST(CommandLineTable, AnswerThatIsNotUtf8IsAUsageFault)
{
    const CliRun run = RunCli({"--table", "X=ab"}, {"\xFF"});
    EXPECT_EQ(run.code, ExitUsage);
    EXPECT_EQ(run.out, "");
}

// The real program, as a script runs it.
CliRun RunProcess(const std::vector<std::string>& arguments, const std::string& input)
{
    return test::RunProcess(KALVORIN_CLI_PATH, arguments, input);
}

TEST(CommandLineProcess, PrintsTheListingAsUtf8)
{
    const CliRun run = RunProcess({"X=A+B"}, "");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, XPlusBListing);
}

// The input mixes "\r\n" and "\n" and leaves the last answer without a line end; all four must
// still be read as 0, 1, 1, 0.
TEST(CommandLineProcess, TableModeRunsFromAPipe)
{
    const CliRun run = RunProcess({"--table", "X=ab"}, "0\r\n1\n1\n0");
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("\nX=(/a.b)+(a./b)\n"), std::string::npos) << run.out;
}

// The codes are written as plain numbers because scripts depend on them. A change to the values of
// the named constants would pass the tests that compare with those names, but fail here.
TEST(CommandLineProcess, ExitCodesOfTheOtherOutcomes)
{
    EXPECT_EQ(RunProcess({"X=A+X"}, "").code, 1);
    EXPECT_EQ(RunProcess({"X=\xFF"}, "").code, 2);
    EXPECT_EQ(RunProcess({"X=1"}, "").code, 3);
}

}  // namespace
}  // namespace kalvorin
