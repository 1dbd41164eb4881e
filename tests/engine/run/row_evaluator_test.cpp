// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/equation_text_p.h"
#include "run/row_evaluator_p.h"
#include "scripted_host.h"
#include "run/variable_table_p.h"

namespace kalvorin::test {
namespace {

// The values of an equation over every combination of its variables (given
// in alphabetical order), row 1 first: "0111" for X=A+B.
std::string ValuesOf(std::u16string_view equation, std::string_view variables)
{
    VariableTable table;
    // The order of registration gives each variable its index, counted from 1, which the loop
    // below relies on when it writes table[k].
    for (char v : variables) table.Register(v);
    const std::size_t n = variables.size();
    std::string values;
    for (unsigned row = 0; row < (1u << n); ++row) {
        // The first variable is the highest bit. With n = 3, row 5 (binary 101) gives k = 1 the
        // value 1, k = 2 the value 0 and k = 3 the value 1.
        for (std::size_t k = 1; k <= n; ++k) table[k].value = (row >> (n - k)) & 1u;
        // Set anew for each row, on the character after the first "=": for "X=A+B" that is 2 + 1 =
        // 3, counted from 1.
        std::size_t cursor = EqualsPosition(equation) + 1;
        values += static_cast<char>('0' + EvaluateRow(equation, cursor, table));
    }
    return values;
}

struct EvaluationCase {
    // Also becomes the test's name in gtest, so it must be unique in its list and hold only
    // letters, digits and underscores.
    const char* rule;
    std::u16string equation;
    std::string variables;
    std::string values;
};

// Failure lines name the case.
void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.rule; }

class EvaluateRowTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluateRowTest, GivesTheRowValues)
{
    const EvaluationCase& c = GetParam();
    EXPECT_EQ(ValuesOf(c.equation, c.variables), c.values);
}

// "." has no precedence over "+": A+B.C is read as (A+B).C and gives 00010101, where A+(B.C) would
// give 00011111. The running value starts at 0, so a leading "+" leaves A as it is, while a
// leading "." makes every row 0. Without variables there is still one row, since 1 << 0 is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateRowTest,
    ::testing::Values(
        // Rows: A B C from 000 to 111.
        EvaluationCase{"left_to_right_or_then_and", u"X=A+B.C", "ABC", "00010101"},
        EvaluationCase{"left_to_right_and_then_or", u"X=A.B+C", "ABC", "01010111"},
        EvaluationCase{"not_binds_one_operand", u"X=/A.B", "AB", "0100"},
        EvaluationCase{"not_of_a_group", u"X=/(A.B)", "AB", "1110"},
        EvaluationCase{"not_of_a_group_then_or", u"X=/(A.B)+C", "ABC", "11111101"},
        EvaluationCase{"not_after_and", u"X=A./B+C", "ABC", "01011101"},
        EvaluationCase{"bang_is_not", u"X=!A+!(B)", "AB", "1110"},
        EvaluationCase{"leading_or_starts_from_zero", u"X=+A", "A", "01"},
        EvaluationCase{"leading_and_starts_from_zero", u"X=.A", "A", "00"},
        EvaluationCase{"and_one", u"X=A.1", "A", "01"}, EvaluationCase{"or_zero", u"X=A+0", "A", "01"},
        EvaluationCase{"or_not_zero", u"X=A+/0", "A", "11"},
        EvaluationCase{"and_not_one", u"X=A./1", "A", "00"},
        EvaluationCase{"mixed_brackets_or", u"X=(A+B]", "AB", "0111"},
        EvaluationCase{"mixed_brackets_and", u"X={A.B)", "AB", "0001"},
        EvaluationCase{"double_brackets", u"X=((A))", "A", "01"},
        EvaluationCase{"deep_nesting_returns_through_every_level", u"X=((((((A+B)))).C))", "ABC", "00010101"},
        EvaluationCase{"bracketed_terms", u"X=(A+/B).(/A+B)", "AB", "1001"},
        EvaluationCase{"leading_unclassified_passed_over", u"X=#A", "A", "01"},
        EvaluationCase{"leading_equals_passed_over", u"X==A+B", "AB", "0111"},
        EvaluationCase{"empty_right_side", u"X=", "", "0"},
        EvaluationCase{"star_is_and", u"X=A*B", "AB", "0001"}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(EquationValues, GiveEachRowTheEquationsValue)
{
    VariableTable table;
    table.Register('A');
    table.Register('B');
    EquationValues values(u"X=A./B");
    std::string listed;
    for (unsigned row = 0; row < 4; ++row) {
        table[1].value = (row >> 1) & 1u;
        table[2].value = row & 1u;
        // In equation mode the value comes from the variables in the table, so the text of the
        // row's columns can stay empty. Only A=1, B=0 makes A./B one, which is row 2 of 0 to 3.
        listed += values.ValueOf(table, u"") == RowValue::One ? '1' : '0';
    }
    EXPECT_EQ(listed, "0010");
}

class TableModeTest : public ::testing::Test {
protected:
    // One table-mode row of X=ABC with the value columns of a=1, b=0, c=1.
    RowValue AskRow(std::initializer_list<std::u16string> answers)
    {
        host.answers.assign(answers.begin(), answers.end());
        PromptedValues values(host, u"X=ABC");
        // An empty table is enough here: the host's answer gives the value and the column text
        // gives the prompt.
        return values.ValueOf(VariableTable{}, u" 1 | 0 | 1 |");
    }

    ScriptedHost host;
};

TEST_F(TableModeTest, PromptShowsTheRowAndItsValues)
{
    AskRow({u"1"});
    ASSERT_EQ(host.prompts.size(), 1u);
    // The prompt folds the variables to lower case but keeps the result name, and turns the bars
    // between the values into commas, dropping the last one.
    EXPECT_EQ(host.prompts[0], u"X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?");
}

TEST_F(TableModeTest, OneVariablePromptHasNoComma)
{
    EXPECT_EQ(RowValuePrompt(u"X=A", u" 1 |"), u"X=a >> 1  --> Valeur (0,1) ?");
}

struct AnswerCase {
    const char* rule;
    std::vector<std::u16string> answers;
    RowValue result;
    // How often the host must have been asked, which tells an answer that was refused from one
    // that was accepted at once.
    std::size_t prompts;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.rule; }

// TestWithParam would bring in a second ::testing::Test base beside the one from TableModeTest;
// WithParamInterface adds the parameter alone.
class TableAnswerTest : public TableModeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TableAnswerTest, FirstCharacterDecides)
{
    const AnswerCase& c = GetParam();
    host.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(AskRowValue(host, u"X=ABC", u" 1 | 0 | 1 |"), c.result);
    EXPECT_EQ(host.prompts.size(), c.prompts);
    // Asking again repeats the same prompt, with no hint about the refused answer.
    for (const auto& prompt : host.prompts) EXPECT_EQ(prompt, u"X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?");
}

// "0" and "1" decide the row; "2", an empty answer and a host with no answers left break off.
// Another first character asks again, and a leading blank counts as one, so " 0" is refused
// although a digit follows. "5", "9", "1" therefore takes three prompts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableAnswerTest,
    ::testing::Values(AnswerCase{"zero", {u"0"}, RowValue::Zero, 1},
                      AnswerCase{"one", {u"1"}, RowValue::One, 1},
                      AnswerCase{"rest_of_answer_ignored", {u"1abc"}, RowValue::One, 1},
                      AnswerCase{"two_breaks_off", {u"2"}, RowValue::BrokenOff, 1},
                      AnswerCase{"empty_breaks_off", {u""}, RowValue::BrokenOff, 1},
                      AnswerCase{"cancel_breaks_off", {}, RowValue::BrokenOff, 1},
                      AnswerCase{"letter_asks_again", {u"a", u"1"}, RowValue::One, 2},
                      AnswerCase{"leading_blank_asks_again", {u" 0", u"0"}, RowValue::Zero, 2},
                      AnswerCase{"other_digit_asks_again", {u"5", u"9", u"1"}, RowValue::One, 3}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
