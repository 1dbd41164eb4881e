// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/syntax_check_p.h"

namespace kalvorin {
namespace {

// Feeds equations to CheckSyntax and compares the number it returns: 0 for a sound text, else a
// fault position counted from 1. One parameterised test serves two tables, sound texts and faulty
// ones, and a separate test builds a sixty-character text to pin the position given past its end.
struct SyntaxCase {
    const char* rule;
    std::u16string text;
    int expected;  // 0 sound, else the fault position
};

// Failure lines name the case.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.rule; }

class CheckSyntaxTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(CheckSyntaxTest, GivesTheFirstFault)
{
    EXPECT_EQ(CheckSyntax(GetParam().text), GetParam().expected) << "text " << GetParam().rule;
}

// GoogleTest builds test names from these, so a rule holds letters, digits and underscores and
// must not repeat within one instantiation.
auto RuleName = [](const auto& info) { return std::string(info.param.rule); };

// An operator with no left operand is sound right after "=", as in X=+A, but X=(+A) is a fault at
// 4.
INSTANTIATE_TEST_SUITE_P(
    Sound, CheckSyntaxTest,
    ::testing::Values(
        SyntaxCase{"brackets_and_negations", u"X=(A+/B).(/A+B)", 0},
        SyntaxCase{"square_brackets", u"X=[A+B]./C", 0}, SyntaxCase{"negated_variable", u"X=A./B", 0},
        SyntaxCase{"negated_group", u"X=/(A+B)", 0}, SyntaxCase{"constant", u"X=A.1", 0},
        SyntaxCase{"brackets_of_any_kind_close_each_other", u"X=(A]", 0},
        SyntaxCase{"leading_unclassified_skipped", u"X=#A", 0},
        SyntaxCase{"leading_equals_skipped", u"X==A", 0}, SyntaxCase{"leading_operator", u"X=+A", 0},
        SyntaxCase{"empty_right_side", u"X=", 0}, SyntaxCase{"long_result_name_not_examined", u"X#y=A", 0},
        SyntaxCase{"result_name_of_two_letters", u"XY=A", 0}, SyntaxCase{"bang_negation", u"X=!A+!(B)", 0},
        SyntaxCase{"star_as_and", u"X=A*B", 0}, SyntaxCase{"last_capital_as_result_name", u"Z=A+B", 0}),
    RuleName);

// A wrong character is faulted where it stands: in X=AB the B is character 4. A text that stops
// too early is faulted one past its end: X=(A+B has 6 characters and gives 7.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckSyntaxTest,
    ::testing::Values(
        SyntaxCase{"result_name_not_a_capital", u"1=A", 1}, SyntaxCase{"small_result_name", u"x=A", 1},
        SyntaxCase{"result_name_just_after_the_capitals", u"[=A", 1},
        SyntaxCase{"ends_after_operator", u"X=A+", 5}, SyntaxCase{"two_operands", u"X=AB", 4},
        SyntaxCase{"negation_after_operand", u"X=A/B", 4}, SyntaxCase{"double_negation", u"X=//A", 4},
        SyntaxCase{"double_bang", u"X=!!A", 4}, SyntaxCase{"empty_brackets", u"X=()", 4},
        SyntaxCase{"closing_nothing_open", u"X=A)", 4}, SyntaxCase{"one_closing_too_many", u"X=A+B)", 6},
        SyntaxCase{"closing_after_balance", u"X=(A+B))", 8}, SyntaxCase{"left_open", u"X=(A+B", 7},
        SyntaxCase{"opened_at_end", u"X=A+(B", 7}, SyntaxCase{"closing_first", u"X=)A", 3},
        SyntaxCase{"negation_at_end", u"X=A+/", 6}, SyntaxCase{"unclassified_after_operand", u"X=A#", 4},
        SyntaxCase{"unclassified_after_operator", u"X=A+#", 5},
        SyntaxCase{"small_letter_is_unclassified", u"X=Ab", 4},
        SyntaxCase{"operator_after_opening", u"X=(+A)", 4}),
    RuleName);

TEST(CheckSyntax, SixtyCharactersEndingWithAnOperatorFaultAtSixtyOne)
{
    // From 3 characters, 28 steps of two reach 59, so the closing operator is the sixtieth.
    std::u16string text = u"X=A";
    while (text.size() < 59) text += u"+A";
    text += u"+";
    ASSERT_EQ(text.size(), 60u);
    EXPECT_EQ(CheckSyntax(text), 61);
}

}  // namespace
}  // namespace kalvorin
