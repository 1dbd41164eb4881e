// SPDX-License-Identifier: MIT
// Input that a student may paste into the main window or a script may feed
// the command line, each with the answer the user must get: one clear
// report or a complete listing, never a crash or a hang. Every case is a test
// of its own with a timeout (see CMakeLists.txt), so a hang fails as well.
#include <deque>

#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"
#include "engine.h"
#include "run/equation_text_p.h"
#include "outcome_printer.h"
#include "reference_evaluator.h"
#include "scripted_host.h"
#include "string_functions.h"

namespace kalvorin::test {
namespace {

// Feeds difficult text to three layers: the engine through a scripted host, the command line
// inside the test process, and the real executable as a child process. Each layer has a case
// struct, a parameterized fixture and a table of cases, and the case's rule becomes the test's
// name. The engine test also reads a completed table back and evaluates the printed result, while
// the two command line layers share ExpectEnding for the exit code and the output. The constants
// here are the exact French messages expected, so a change of wording in the engine must be
// repeated in them.
const std::u16string TooLong = u"Equation à tester trop longue ! ( maxi 60 caractères )";
const std::u16string TooManyVariables = u"Trop de variables dans l'équation à tester ! ( 8 maxi )";
const std::u16string NoResultName = u"Il manque la désignation du résultat ! (Ex : X=...)";
const std::u16string Interrupted = u"Interruption demandée !";

std::u16string Repeat(std::u16string_view piece, std::size_t times)
{
    std::u16string text;
    // The final size is known, so one allocation is enough even for the megabyte inputs. Zero
    // repetitions give an empty text.
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The printable ASCII characters, blank first: codes 32 to 126.
std::u16string PrintableAscii(char16_t first = 32, char16_t last = 126)
{
    std::u16string text;
    // Both ends are included. The loop needs last to be below 0xFFFF, because a char16_t would
    // wrap to 0 there and the condition would stay true.
    for (char16_t c = first; c <= last; ++c) text += c;
    return text;
}

// Builds the title expected in equation mode from the text as typed. It removes the blanks, drops
// the first two characters ("X="), keeps at most 255 of the rest, then normalizes and lowers them.
// The blank-free text must have at least two characters, or substr throws; "X=" alone is fine and
// leaves nothing after the prefix. The helpers for blanks, normalizing and letters are called
// rather than copied, so a fault inside them would show on both sides of the comparison and not be
// caught by the title check.
std::u16string EquationTitle(std::u16string_view typed)
{
    const std::u16string blankFree = RemoveSpaces(typed);
    return u"Equation à tester : X=" + LowerLetters(NormalizeEquation(blankFree.substr(2, 255)));
}

const std::u16string TableTitle = u"Table de vérité :";
// 1,048,576. For the UTF-16 inputs this counts code units, so those strings take twice as many
// bytes; for the command line strings it counts bytes.
const std::size_t Megabyte = 1 << 20;

// 60 characters, "X=/A" then "+B", "+C" ... "+H" over and over.
std::u16string SixtyCharacters()
{
    std::u16string text = u"X=/A";
    // Each pass adds two characters to the first four, so the length meets 60 exactly after 28
    // passes. i % 7 goes through B to H four times, which puts all eight letters in the text.
    for (int i = 0; text.size() < 60; ++i) text += {u'+', static_cast<char16_t>(u'B' + i % 7)};
    return text;
}

// The values of "/A+B+...+H" over the 256 rows: 0 only where A is 1 and the others 0.
std::string NotAOrOthers()
{
    std::string values(256, '1');
    // A is the highest of the eight bits of the row number, so A=1 with B to H at 0 is binary
    // 10000000, row 128.
    values[128] = '0';
    return values;
}

// One input with everything the run must produce. The rule is also used as the test name, so it
// must be unique and hold only letters, digits and underscores. A case that does not complete
// leaves variables and values empty, since the test returns before it looks at them.
struct EngineCase {
    const char* rule;
    std::u16string typed;  // as typed: the blanks are removed first
    bool equationMode;
    // Given to the host in row order; equation mode cases leave it empty because the values come
    // from the expression.
    std::vector<std::u16string> answers;
    bool buttonEnabled;  // whether "Résoudre" lets the run start
    RunEnd outcome;
    std::u16string title;    // line 0 of the listing; empty: no listing at all
    std::u16string box;      // ErrorBox and Interrupted: the message
    std::uint32_t position;  // ErrorPosition: where the caret goes
    std::string variables;   // Completed: the sorted variables
    std::string values;      // Completed: the result of each row
};

void PrintTo(const EngineCase& c, std::ostream* out) { *out << c.rule; }

class HostileEngineTest : public ::testing::TestWithParam<EngineCase> {
protected:
    // Only the last prompt is kept: a megabyte input makes each of the 256
    // prompts a megabyte long.
    ScriptedHost host{ScriptedHost::Keep::LastPrompt};
    // GoogleTest builds a new fixture object for each case, so neither the host nor the run
    // carries anything from one case to the next.
    SolveRun run;
};

TEST_P(HostileEngineTest, GivesTheUserOneClearAnswer)
{
    const EngineCase& c = GetParam();
    // The button is asked about the text as typed, blanks included, while Solve below gets it
    // without blanks. Solve is called even when the button is expected to be disabled, so the
    // engine must give a proper answer without relying on the window to hold the input back.
    EXPECT_EQ(SolveButtonEnabled(c.typed), c.buttonEnabled);
    host.answers.assign(c.answers.begin(), c.answers.end());
    const SolveOutcome outcome = run.Solve(host, RemoveSpaces(c.typed), c.equationMode);
    // Outcome, message and position are compared together, so a completed run must also have an
    // empty message and position 0, and a position error must come without a box text.
    EXPECT_EQ(outcome, (SolveOutcome{c.outcome, c.box, c.position}));

    const auto& lines = host.Lines();
    if (c.title.empty()) {
        EXPECT_TRUE(lines.empty());
    } else {
        // Stops the test here when there is no listing, because the next line would index an empty
        // container.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.title);
    }
    // The checks below need a whole table. For the other outcomes only the first line of the
    // listing has been compared.
    if (c.outcome != RunEnd::Completed) return;
    std::string lowerVariables = c.variables;
    // The cases spell the variables in capitals but the run gives them in small letters. The shift
    // works because the case tables use nothing but A to H here.
    for (char& v : lowerVariables) v = static_cast<char>(v - 'A' + 'a');
    EXPECT_EQ(run.Variables(), lowerVariables);
    const std::size_t n = c.variables.size();
    const std::size_t rows = c.values.size();
    // Four lines come before the rows and at least two after them. It has to be an assertion that
    // stops the test, since the loops below index lines by row number; with two variables there
    // are 4 rows, so at least 10 lines are needed.
    ASSERT_GE(lines.size(), 4 + rows + 2);
    std::string listed;
    // The result digit stands in column 4n+1 of its row, counted from 0: column 5 for one
    // variable, 9 for two and 33 for eight. Using at() makes a row that is too short throw instead
    // of being read past its end.
    for (std::size_t row = 0; row < rows; ++row) listed += static_cast<char>(lines[4 + row].at(4 * n + 1));
    EXPECT_EQ(listed, c.values);
    EXPECT_EQ(run.RowValues(), c.values);
    std::u16string result;
    // The result may be spread over several lines, so the lines from 5 + rows to the end are
    // joined before the search for "=".
    for (std::size_t i = 5 + rows; i < lines.size(); ++i) result += lines[i];
    // Keeps what follows the last "=", so "X=/(/X)=/a+b" gives "/a+b". Without any "=", rfind
    // returns npos, and npos + 1 wraps to 0, which keeps the whole text.
    result = result.substr(result.rfind(u'=') + 1);
    // The printed expression is evaluated again over all rows instead of being compared as text.
    // Any equivalent form passes, and a simplification that changes even one row fails.
    EXPECT_EQ(ExpressionValues(result, c.variables), c.values) << std::string(result.begin(), result.end());
}

// Makes one single-character answer of each digit, so "0110" answers rows 00, 01, 10 and 11 with
// 0, 1, 1 and 0. The same digits can then serve as the expected values of a table case.
std::vector<std::u16string> Answers(std::string_view digits)
{
    std::vector<std::u16string> answers;
    for (char d : digits) answers.emplace_back(1, static_cast<char16_t>(d));
    return answers;
}

const std::u16string MegabyteOfAB = u"X=" + Repeat(u"ab", Megabyte / 2);
const std::u16string MegabyteOfSums = u"X=" + Repeat(u"a+", Megabyte / 2);
// The letters come in reverse order, so the expected "ABCDEFGH" also shows that the variables are
// sorted after they are found.
const std::u16string MegabyteOfEight = u"X=" + Repeat(u"hgfedcba", Megabyte / 8);
// 3 characters, then 28 times 2, then the last "+": exactly 60, so the length limit lets it
// through and the missing operand is what gets reported, at position 61, one past the end.
const std::u16string SixtyEndingWithPlus = u"X=A" + Repeat(u"+B", 28) + u"+";
// 2 + 70,000 = 70,002 characters, above 65,535. A letter added after it stands at position 70,003,
// which a 16-bit counter would turn into 4,467.
const std::u16string LongerThan16Bits = u"X=" + Repeat(u"BA", 35000);

// Positions count from 1 in the blank-free text, "X=" included: the tab in "X=A\tB" is at 4 and
// the omega in "X=A+Ω" at 5. A surrogate pair is reported at its first half. The limit of 60 holds
// in equation mode only; table mode takes a megabyte and passes over characters that are not
// letters, so "X=A\0B" has the variables A and B. The printable characters are split at 90 because
// codes 33 to 90 are 58 characters, which with "X=" make exactly 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileEngineTest,
    ::testing::Values(
        EngineCase{"megabyte_table_input", MegabyteOfAB, false, Answers("0110"), true, RunEnd::Completed,
                   TableTitle, u"", 0, "AB", "0110"},
        EngineCase{"megabyte_table_input_of_eight_variables", MegabyteOfEight, false,
                   Answers(std::string(256, '1')), true, RunEnd::Completed, TableTitle, u"", 0, "ABCDEFGH",
                   std::string(256, '1')},
        // The title shows 255 characters of the right side, then the box.
        EngineCase{"megabyte_equation",
                   MegabyteOfSums,
                   true,
                   {},
                   true,
                   RunEnd::ErrorBox,
                   EquationTitle(MegabyteOfSums),
                   TooLong,
                   0,
                   "",
                   ""},
        EngineCase{"nul_after_an_operand",
                   std::u16string(u"X=A\0B", 5),
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(std::u16string(u"X=A\0B", 5)),
                   u"",
                   4,
                   "",
                   ""},
        EngineCase{"nul_in_table_input", std::u16string(u"X=A\0B", 5), false, Answers("0001"), true,
                   RunEnd::Completed, TableTitle, u"", 0, "AB", "0001"},
        EngineCase{"tab_after_an_operand",
                   u"X=A\tB",
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=A\tB"),
                   u"",
                   4,
                   "",
                   ""},
        EngineCase{"line_end_after_an_operand",
                   u"X=A\r\n+B",
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=A\r\n+B"),
                   u"",
                   4,
                   "",
                   ""},
        // Characters of no class right after "=" are passed over.
        EngineCase{"control_characters_before_the_expression",
                   u"X=\x01\x1b"
                   u"A",
                   true,
                   {},
                   true,
                   RunEnd::Completed,
                   EquationTitle(u"X=\x01\x1b"
                                 u"A"),
                   u"",
                   0,
                   "A",
                   "01"},
        EngineCase{"accented_letter_folds_to_its_capital",
                   u"X=a+é",
                   true,
                   {},
                   true,
                   RunEnd::Completed,
                   EquationTitle(u"X=a+é"),
                   u"",
                   0,
                   "AE",
                   "0111"},
        EngineCase{"letter_beyond_8_bits",
                   u"X=A+Ω",
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=A+Ω"),
                   u"",
                   5,
                   "",
                   ""},
        EngineCase{"letter_beyond_8_bits_in_table_input", u"X=AΩB", false, Answers("0111"), true,
                   RunEnd::Completed, TableTitle, u"", 0, "AB", "0111"},
        EngineCase{"surrogate_pair",
                   u"X=A+\U0001D400",
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=A+\U0001D400"),
                   u"",
                   5,
                   "",
                   ""},
        EngineCase{"surrogate_pair_in_table_input", u"X=A\U0001D400B", false, Answers("1000"), true,
                   RunEnd::Completed, TableTitle, u"", 0, "AB", "1000"},
        EngineCase{"lone_surrogate_after_an_operator",
                   std::u16string(u"X=A+") + char16_t(0xDC00),
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(std::u16string(u"X=A+") + char16_t(0xDC00)),
                   u"",
                   5,
                   "",
                   ""},
        EngineCase{"lone_surrogate_before_the_expression",
                   std::u16string(u"X=") + char16_t(0xD800) + u"/A",
                   true,
                   {},
                   true,
                   RunEnd::Completed,
                   EquationTitle(std::u16string(u"X=") + char16_t(0xD800) + u"/A"),
                   u"",
                   0,
                   "A",
                   "10"},
        EngineCase{"table_input_longer_than_16_bits", LongerThan16Bits, false, Answers("1001"), true,
                   RunEnd::Completed, TableTitle, u"", 0, "AB", "1001"},
        // The position is not cut to 16 bits: the caret goes to the letter.
        EngineCase{"result_letter_beyond_16_bits",
                   LongerThan16Bits + u"X",
                   false,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   TableTitle,
                   u"",
                   70003,
                   "",
                   ""},
        EngineCase{"ninth_variable_beyond_16_bits",
                   LongerThan16Bits + u"CDEFGHI",
                   false,
                   {},
                   true,
                   RunEnd::ErrorBox,
                   TableTitle,
                   TooManyVariables,
                   0,
                   "",
                   ""},
        EngineCase{"printable_ascii_after_equals",
                   u"X=" + PrintableAscii(),
                   true,
                   {},
                   true,
                   RunEnd::ErrorBox,
                   EquationTitle(u"X=" + PrintableAscii()),
                   TooLong,
                   0,
                   "",
                   ""},
        EngineCase{"printable_ascii_up_to_z_within_60",
                   u"X=" + PrintableAscii(33, 90),
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=" + PrintableAscii(33, 90)),
                   u"",
                   4,
                   "",
                   ""},
        EngineCase{"printable_ascii_from_bracket_within_60",
                   u"X=" + PrintableAscii(91, 126),
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(u"X=" + PrintableAscii(91, 126)),
                   u"",
                   4,
                   "",
                   ""},
        EngineCase{"printable_ascii_in_table_input",
                   u"X=" + PrintableAscii(),
                   false,
                   {},
                   true,
                   RunEnd::ErrorBox,
                   TableTitle,
                   TooManyVariables,
                   0,
                   "",
                   ""},
        EngineCase{"sixty_characters",
                   SixtyCharacters(),
                   true,
                   {},
                   true,
                   RunEnd::Completed,
                   EquationTitle(SixtyCharacters()),
                   u"",
                   0,
                   "ABCDEFGH",
                   NotAOrOthers()},
        EngineCase{"sixty_one_characters",
                   SixtyCharacters() + u"+",
                   true,
                   {},
                   true,
                   RunEnd::ErrorBox,
                   EquationTitle(SixtyCharacters() + u"+"),
                   TooLong,
                   0,
                   "",
                   ""},
        EngineCase{"sixty_characters_ending_with_an_operator",
                   SixtyEndingWithPlus,
                   true,
                   {},
                   true,
                   RunEnd::ErrorPosition,
                   EquationTitle(SixtyEndingWithPlus),
                   u"",
                   61,
                   "",
                   ""},
        EngineCase{"empty_line", u"", true, {}, false, RunEnd::ErrorBox, u"", NoResultName, 0, "", ""},
        EngineCase{"empty_line_in_table_mode",
                   u"",
                   false,
                   {},
                   false,
                   RunEnd::ErrorBox,
                   u"",
                   NoResultName,
                   0,
                   "",
                   ""},
        EngineCase{"only_blanks", u"      ", true, {}, false, RunEnd::ErrorBox, u"", NoResultName, 0, "", ""},
        EngineCase{"only_control_characters",
                   u"\t\r\n",
                   true,
                   {},
                   false,
                   RunEnd::ErrorBox,
                   u"",
                   NoResultName,
                   0,
                   "",
                   ""},
        EngineCase{"blanks_after_equals",
                   u"X=      ",
                   true,
                   {},
                   false,
                   RunEnd::NoVariable,
                   EquationTitle(u"X="),
                   u"",
                   0,
                   "",
                   ""},
        EngineCase{"answers_run_out", u"X=abc", false, Answers("01"), true, RunEnd::Interrupted, TableTitle,
                   Interrupted, 0, "", ""},
        // An answer is read by its first character: NUL and others ask again.
        EngineCase{"answers_that_begin_with_anything_else",
                   u"X=a",
                   false,
                   {std::u16string(1, u'\0'), u" 1", u"\x1b[0m", u"\U0001D7CF", u"1", u"0x"},
                   true,
                   RunEnd::Completed,
                   TableTitle,
                   u"",
                   0,
                   "A",
                   "10"},
        EngineCase{"megabyte_answer",
                   u"X=a",
                   false,
                   {u"1" + Repeat(u"x", Megabyte), u"0"},
                   true,
                   RunEnd::Completed,
                   TableTitle,
                   u"",
                   0,
                   "A",
                   "10"}),
    [](const auto& info) { return std::string(info.param.rule); });

// ---- The command line, in-process -------------------------------------

CliRun RunCli(const std::vector<std::string>& arguments, std::deque<std::string> input)
{
    // The qualified name reaches the shared helper; a plain RunCli would find this function first.
    // The views point into the caller's strings, which stay alive until the call returns.
    return test::RunCli(std::vector<std::string_view>(arguments.begin(), arguments.end()), std::move(input));
}

// Byte version of Repeat for the command line cases. A piece with accented letters would count by
// its UTF-8 bytes, not by its characters.
std::string RepeatBytes(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

std::string PrintableBytes()
{
    std::string text;
    // The loop must stop before 127: where char is signed that is its largest value, and a
    // condition of c <= 127 would hold for ever.
    for (char c = 32; c < 127; ++c) text += c;
    return text;
}

const std::string NotUtf8 = "kalvorin-cli : l'équation n'est pas un texte UTF-8 valide.\n";
const std::string AnswerNotUtf8 = "kalvorin-cli : une réponse n'est pas un texte UTF-8 valide.\n";
// The same words as TooLong, in UTF-8 and with the line end that the command line adds.
const std::string TooLongText = "Equation à tester trop longue ! ( maxi 60 caractères )\n";

// One command line run. In these cases the exit code is 0 for a finished listing, 1 for an
// equation that is refused or a run that is interrupted, and 2 for arguments or answers that
// cannot be used, such as blank text or invalid UTF-8.
struct CliCase {
    const char* rule;
    std::vector<std::string> arguments;
    // One element for each answer line, without its line end; an empty queue stands for an input
    // that is already at its end.
    std::deque<std::string> input;
    int code;
    // Only the end is compared because the prompts go to the same stream before it. An empty text
    // matches whatever was written.
    std::string errEnd;    // what the standard error ends with
    std::string lastLine;  // the last line of the listing; empty: no listing
};

// Failure lines name the case.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.rule; }

// The exit code, the end of the standard error, and the last line of the
// standard output (none expected when lastLine is empty).
void ExpectEnding(const CliRun& run, int code, const std::string& errEnd, const std::string& lastLine)
{
    EXPECT_EQ(run.code, code);
    // Must stop the test: with a shorter output the subtraction below would wrap around and substr
    // would throw.
    ASSERT_GE(run.err.size(), errEnd.size());
    EXPECT_EQ(run.err.substr(run.err.size() - errEnd.size()), errEnd);
    if (lastLine.empty()) {
        // A run that fails must leave the standard output empty, even when it stops in the middle
        // of a table, so a script cannot take part of a listing for a result.
        EXPECT_EQ(run.out, "");
    } else {
        // With a lastLine that is not empty this makes the output at least two characters long, so
        // size() - 2 below cannot wrap around.
        ASSERT_GE(run.out.size(), lastLine.size() + 1);
        // The search starts before the final line end so as to find the one that precedes the last
        // line. For "a\nb\n" it starts at index 2, finds index 1 and keeps "b\n". An output of one
        // line has none to find, and npos + 1 = 0 keeps it whole.
        EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), lastLine + "\n");
    }
}

class HostileCommandLineTest : public ::testing::TestWithParam<CliCase> {};

TEST_P(HostileCommandLineTest, ExitsCleanlyWithAClearMessage)
{
    const CliCase& c = GetParam();
    ExpectEnding(RunCli(c.arguments, c.input), c.code, c.errEnd, c.lastLine);
}

// Some literals are split after an escape because a hexadecimal escape takes every hex digit that
// follows: "\x01B" would be one character. The bytes ED B0 80 spell U+DC00, a lone surrogate,
// which UTF-8 does not allow. Positions count characters, not bytes, so the two-byte omega after
// "X=A+" is at 5 and its caret follows four blanks. The answers 0, 1, 1, 0 make X true where a and
// b differ, hence "X=(/a.b)+(a./b)".
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCommandLineTest,
    ::testing::Values(
        CliCase{"invalid_utf8_continuation_byte",
                {"X=A+\x80"},
                {},
                2,
                NotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                ""},
        CliCase{"invalid_utf8_cut_short",
                {"X=A+\xE2\x82"},
                {},
                2,
                NotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                ""},
        CliCase{"invalid_utf8_in_table_mode",
                {"--table",
                 "X=\xFE"
                 "ab"},
                {},
                2,
                NotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                ""},
        CliCase{"lone_surrogate_encoded",
                {"X=\xED\xB0\x80"
                 "A"},
                {},
                2,
                NotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                ""},
        CliCase{"control_character",
                {"X=A\x01"
                 "B"},
                {},
                1,
                "Erreur en position 4\nX=A\x01"
                "B\n   ^\n"
                "Caractère inconnu : « U+0001 ».\n",
                ""},
        CliCase{"letter_beyond_8_bits",
                {"X=A+\xCE\xA9"},
                {},
                1,
                "Erreur en position 5\nX=A+\xCE\xA9\n    ^\n"
                "Caractère inconnu : « \xCE\xA9 ».\n",
                ""},
        CliCase{"surrogate_pair",
                {"X=A+\xF0\x9D\x90\x80"},
                {},
                1,
                "Erreur en position 5\nX=A+\xF0\x9D\x90\x80\n    ^\n"
                "Caractère inconnu : « \xF0\x9D\x90\x80 ».\n",
                ""},
        CliCase{"megabyte_equation", {"X=" + RepeatBytes("a+", Megabyte / 2)}, {}, 1, TooLongText, ""},
        CliCase{"megabyte_table_input",
                {"--table", "X=" + RepeatBytes("ab", Megabyte / 2)},
                {"0", "1", "1", "0"},
                0,
                "X=" + RepeatBytes("ab", Megabyte / 2) + " >> 1 , 1  --> Valeur (0,1) ?\n",
                "X=(/a.b)+(a./b)"},
        CliCase{"printable_ascii_after_equals", {"X=" + PrintableBytes()}, {}, 1, TooLongText, ""},
        CliCase{"sixty_one_characters", {"X=/A" + RepeatBytes("+B", 28) + "+"}, {}, 1, TooLongText, ""},
        CliCase{"sixty_characters", {"X=/A" + RepeatBytes("+B", 28)}, {}, 0, "", "X=/(/X)=/a+b"},
        CliCase{"empty_argument", {""}, {}, 2, "Essayez « kalvorin-cli --help ».\n", ""},
        CliCase{"only_blanks", {"   "}, {}, 2, "Essayez « kalvorin-cli --help ».\n", ""},
        CliCase{"answer_stream_ends_early",
                {"--table", "X=abc"},
                {"1", "0", "1"},
                1,
                "X=abc >> 0 , 1 , 1  --> Valeur (0,1) ?\nInterruption demandée !\n",
                ""},
        CliCase{"answer_stream_empty",
                {"--table", "X=a"},
                {},
                1,
                "X=a >> 0  --> Valeur (0,1) ?\nInterruption demandée !\n",
                ""},
        CliCase{"answer_stream_of_wrong_answers_ends",
                {"--table", "X=a"},
                {"x", " 1", "3"},
                1,
                "Interruption demandée !\n",
                ""},
        CliCase{"answer_with_nul_is_asked_again",
                {"--table", "X=a"},
                {std::string(1, '\0'), "1", "0"},
                0,
                "",
                "X=/a"},
        CliCase{"answer_not_utf8",
                {"--table", "X=a"},
                {"\xC3"},
                2,
                AnswerNotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                ""}),
    [](const auto& info) { return std::string(info.param.rule); });

// ---- The real program, as a script starts it ----------------------------

CliRun RunProcess(const std::vector<std::string>& arguments, const std::string& input)
{
    // Qualified for the same reason as in RunCli above: a plain call would find this function
    // first.
    return test::RunProcess(KALVORIN_CLI_PATH, arguments, input);
}

struct ProcessCase {
    const char* rule;
    std::vector<std::string> arguments;
    // The raw bytes of the standard input, line ends included, so a case can leave out the last
    // one or send a single line of a megabyte.
    std::string input;
    int code;
    std::string errEnd;
    std::string lastLine;
};

// Failure lines name the case.
void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.rule; }

class HostileProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(HostileProcessTest, EndsInTimeWithItsExitCode)
{
    const ProcessCase& c = GetParam();
    const CliRun run = RunProcess(c.arguments, c.input);
    // Code -2 stands for a program that had to be given up on. Stopping here reports the hang
    // itself instead of a confusing difference in code or text.
    ASSERT_NE(run.code, -2) << "still running after 10 s";
    ExpectEnding(run, c.code, c.errEnd, c.lastLine);
}

// Linux takes at most 128 KiB in one argument: the longest input a script can
// hand over is just under it, well beyond 16 bits.
const std::string LongestArgument = "X=" + RepeatBytes("ab", 65000);

// LongestArgument is 130,002 bytes, just below 128 KiB (131,072). The table of eight variables
// needs 256 answers and gets 100, so the input ends inside it. The megabyte line begins with 1 and
// counts as one answer; the second prompt then meets the end of the input. FF cannot occur in
// UTF-8, and C0 AF is an overlong form of "/", which is invalid too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileProcessTest,
    ::testing::Values(
        ProcessCase{"longest_argument_in_table_mode",
                    {"--table", LongestArgument},
                    "0\n1\n1\n0\n",
                    0,
                    LongestArgument + " >> 1 , 1  --> Valeur (0,1) ?\n",
                    "X=(/a.b)+(a./b)"},
        ProcessCase{"longest_argument_as_equation", {LongestArgument}, "", 1, TooLongText, ""},
        ProcessCase{"stdin_ends_within_a_table",
                    {"--table", "X=abcdefgh"},
                    RepeatBytes("1\n", 100),
                    1,
                    "Interruption demandée !\n",
                    ""},
        ProcessCase{
            "stdin_ends_without_a_line_end", {"--table", "X=ab"}, "0\n1\n1\n0", 0, "", "X=(/a.b)+(a./b)"},
        ProcessCase{"stdin_empty", {"--table", "X=ab"}, "", 1, "Interruption demandée !\n", ""},
        ProcessCase{"stdin_a_megabyte_line_then_the_end",
                    {"--table", "X=a"},
                    "1" + RepeatBytes("\x01x", Megabyte / 2),
                    1,
                    "Interruption demandée !\n",
                    ""},
        ProcessCase{"stdin_not_utf8",
                    {"--table", "X=a"},
                    "\xFF\n",
                    2,
                    AnswerNotUtf8 + "Essayez « kalvorin-cli --help ».\n",
                    ""},
        ProcessCase{
            "argument_not_utf8", {"X=\xC0\xAF"}, "", 2, NotUtf8 + "Essayez « kalvorin-cli --help ».\n", ""}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
