// SPDX-License-Identifier: MIT
// The reasons of the program's notation's faults: at the very position a
// solve run gives for the line, and none at any other.
#include <string>

#include <gtest/gtest.h>

#include "engine.h"
#include "string_functions.h"
#include "usual_notation.h"
#include "usual_test_support.h"

namespace kalvorin::test {
namespace {

// Checks the French reason given for a refused line against the position at which a real solve run
// ends. A case goes through SolveRun first, and the position from that outcome is then handed to
// ProgramNotationFaultReason together with the line as typed. Further tests cover lines that get
// no reason, and table headings, where the result letter among the variables is refused. The host
// answers any prompt with an empty string.
class SilentHost : public MemoryListingHost {
public:
    std::u16string AskRowValue(std::u16string_view) override { return {}; }
};

struct ReasonCase {
    const char* what;
    std::string line;  // UTF-8, as typed
    // Counted from 1 over the line without its blanks.
    std::uint32_t position;
    std::string reason;
};

void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.what; }

class ProgramFaultsTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ProgramFaultsTest, GivesTheReasonAtTheRunsPosition)
{
    const std::u16string line = Utf16(GetParam().line);
    SilentHost host;
    SolveRun run;
    // The run gets the line without blanks while the reason function below gets it with them, so
    // the latter must do its own counting past blanks.
    const SolveOutcome outcome = run.Solve(host, RemoveSpaces(line), true);
    // Stops the test here, since the position is used below and belongs to this kind of end.
    ASSERT_EQ(outcome.end, RunEnd::ErrorPosition);
    ASSERT_EQ(outcome.position, GetParam().position);
    EXPECT_EQ(Utf8(ProgramNotationFaultReason(line, outcome.position)), GetParam().reason);
    EXPECT_EQ(ProgramNotationFaultReason(line, outcome.position + 1), u"");
    // For a fault at position 1 this asks about position 0, which must give no reason either.
    EXPECT_EQ(ProgramNotationFaultReason(line, outcome.position - 1), u"");
}

// In "X = a + b ~ c" the tilde is the eleventh character typed but the sixth without blanks, and 6
// is expected. A bracket left open is reported one past the end, while the text names the
// innermost open one: X=[a+(b)+{c has 11 characters, giving 12, and the reason points to the "{"
// at 10. The control character's literal is split because "\x01b" would be read as one longer
// escape. A character made of two UTF-16 units is faulted at its first unit and shown whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFaultsTest,
    ::testing::Values(
        ReasonCase{"result_name_not_a_letter", "1=A", 1, "Le nom du résultat doit commencer par une lettre."},
        ReasonCase{"operator_at_the_end", "X=A+", 5, "Il manque un opérande après « + »."},
        ReasonCase{"two_letters_side_by_side", "X=ab", 4,
                   "Il manque un opérateur avant « b » : « . » pour ET, « + » pour OU."},
        ReasonCase{"negation_after_an_operand", "X=A/B", 4,
                   "Il manque un opérateur avant « / » : « . » pour ET, « + » pour OU."},
        ReasonCase{"bracket_after_an_operand", "X=a(b)", 4,
                   "Il manque un opérateur avant « ( » : « . » pour ET, « + » pour OU."},
        ReasonCase{"two_negations", "X=!!A", 4,
                   "Deux négations de suite : écrivez la seconde entre parenthèses, /(/a)."},
        ReasonCase{"empty_brackets", "X=()", 4, "Il manque un opérande après « ( »."},
        ReasonCase{"negation_before_an_operator", "X=/+a", 4, "Il manque un opérande après « / »."},
        ReasonCase{"closing_nothing", "X=A)", 4, "« ) » ne ferme rien."},
        ReasonCase{"closing_nothing_first", "X=)A", 3, "« ) » ne ferme rien."},
        ReasonCase{"one_closing_too_many", "X=(A+B))", 8, "« ) » ne ferme rien."},
        ReasonCase{"left_open", "X=(A+B", 7, "Le « ( » de la position 3 n'est pas fermé."},
        ReasonCase{"innermost_left_open", "X=[a+(b)+{c", 12, "Le « { » de la position 10 n'est pas fermé."},
        ReasonCase{"unknown_character", "X=a+b~c", 6, "Caractère inconnu : « ~ »."},
        ReasonCase{"counted_without_blanks", "X = a + b ~ c", 6, "Caractère inconnu : « ~ »."},
        ReasonCase{"result_among_the_variables", "x=a+X", 5,
                   "Le résultat « X » ne peut pas être aussi une variable."},
        ReasonCase{"control_character", "X=a\x01" "b", 4, "Caractère inconnu : « U+0001 »."},
        ReasonCase{"character_beyond_the_basic_plane", "X=a+\xF0\x9D\x90\x80", 5,
                   "Caractère inconnu : « \xF0\x9D\x90\x80 »."}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.what); });

TEST(ProgramFaultsNoneTest, NoReasonForASoundLineOrOneTooLong)
{
    EXPECT_EQ(ProgramNotationFaultReason(u"X=a+b", 3), u"");
    // With no result name at all there is no reason at position 1, unlike 1=A, where a wrong
    // character stands in its place.
    EXPECT_EQ(ProgramNotationFaultReason(u"=a+b", 1), u"");
    EXPECT_EQ(ProgramNotationFaultReason(u"X=a+" + std::u16string(60, u'b'), 5), u"");
}

// A table heading is not checked for its syntax and may be longer than an
// equation: only its result letter among the variables ends it at a position.
TEST(ProgramFaultsTableTest, ATableHeadingGivesOnlyTheResultLetter)
{
    // The second heading has 2 + 70 + 1 = 73 characters. Both place letters side by side, which in
    // an equation would be a fault at position 4, yet the run goes on to the T at the end.
    for (const std::u16string& heading : {std::u16string(u"T=ABT"), u"T=" + std::u16string(70, u'A') + u"T"}) {
        SilentHost host;
        SolveRun run;
        const SolveOutcome outcome = run.Solve(host, heading, false);
        ASSERT_EQ(outcome.end, RunEnd::ErrorPosition);
        // The third argument marks the line as a table heading; without it the line would be
        // judged as an equation.
        EXPECT_EQ(ProgramNotationFaultReason(heading, outcome.position, true),
                  u"Le résultat « T » ne peut pas être aussi une variable.");
    }
    EXPECT_EQ(ProgramNotationFaultReason(u"T=AB", 4, true), u"") << "a table heading has no pair to refuse";
}

}  // namespace
}  // namespace kalvorin::test
