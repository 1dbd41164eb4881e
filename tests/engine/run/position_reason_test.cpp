// SPDX-License-Identifier: MIT
// The reason under the caret: for each check that ends a run at a position,
// the line and position that the run gives, and what the user reads.
#include <gtest/gtest.h>

#include "engine.h"
#include "scripted_host.h"

namespace kalvorin::test {
namespace {

// Each case sends its line through a whole run on a fresh host, then hands the position that run
// gave, with the same unfolded line, to PositionFaultReason. The cases hold no position of their
// own, so engine and reason text must agree on how positions count. A last test calls
// PositionFaultReason directly with positions outside the line.
struct ReasonCase {
    const char16_t* line;
    bool tableMode;
    std::u16string reason;
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    // A narrow stream cannot show a char16_t from 128 up, so such a character prints as "?".
    for (const char16_t* p = c.line; *p != 0; ++p) *os << static_cast<char>(*p < 128 ? *p : '?');
}

class PositionReasonTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(PositionReasonTest, TheRunsPositionGetsItsReason)
{
    const ReasonCase& c = GetParam();
    ScriptedHost host;
    SolveRun run;
    // Solve takes the flag for equation mode, PositionFaultReason the one for table mode, hence
    // the negation here and none below.
    const SolveOutcome outcome = run.Solve(host, c.line, !c.tableMode);
    ASSERT_EQ(outcome.end, RunEnd::ErrorPosition);
    EXPECT_EQ(PositionFaultReason(c.line, outcome.position, c.tableMode), c.reason);
}

const std::u16string AfterOperand =
    u" : après une variable, une constante ou une parenthèse fermante viennent « . », « + », une parenthèse "
    u"fermante ou la fin.";
const std::u16string BeforeOperand = u" : il faut une variable, une constante, une négation ou une parenthèse ouvrante.";

// The quoted characters appear as typed (« a » for "X=a/b"), but the result letter is shown
// folded: "X=a+x" names X.
INSTANTIATE_TEST_SUITE_P(
    Faults, PositionReasonTest,
    ::testing::Values(
        ReasonCase{u"1=A", false, u"le nom du résultat doit commencer par une lettre."},
        ReasonCase{u"X=AB", false, u"« B » ne peut pas suivre « A »" + AfterOperand},
        ReasonCase{u"X=a/b", false, u"« / » ne peut pas suivre « a »" + AfterOperand},
        ReasonCase{u"X=(A+B)C", false, u"« C » ne peut pas suivre « ) »" + AfterOperand},
        ReasonCase{u"X=A+#", false, u"« # » ne peut pas suivre « + »" + BeforeOperand},
        ReasonCase{u"X=()", false, u"« ) » ne peut pas suivre « ( »" + BeforeOperand},
        ReasonCase{u"X=//A", false,
                   u"« / » doit être suivi d'une variable, d'une constante ou d'une parenthèse ouvrante, pas de « / »."},
        ReasonCase{u"X=A+", false, u"l'équation ne peut pas finir par « + » : il manque un opérande."},
        ReasonCase{u"X=!", false, u"l'équation ne peut pas finir par « ! » : il manque un opérande."},
        ReasonCase{u"X=(A+B", false, u"une parenthèse ouverte n'est pas refermée."},
        ReasonCase{u"X=A+B)", false, u"« ) » ne ferme aucune parenthèse ouverte."},
        ReasonCase{u"X=)A", false, u"« ) » ne ferme aucune parenthèse ouverte."},
        ReasonCase{u"X=a+x", false, u"le résultat X ne peut pas être une de ses propres variables."},
        ReasonCase{u"T=ABT", true, u"le résultat T ne peut pas être une de ses propres variables."}));

TEST(PositionReason, APositionTheLineCannotHaveHasNone)
{
    // "X=A+" has 4 characters. Positions 1 to 4 lie on them and 5 is the end of the text, which
    // has a reason of its own; 0 and 6 are the nearest values outside.
    EXPECT_EQ(PositionFaultReason(u"X=A+", 0, false), u"");
    EXPECT_EQ(PositionFaultReason(u"X=A+", 6, false), u"");
}

}  // namespace
}  // namespace kalvorin::test
