// SPDX-License-Identifier: MIT
#include <functional>

#include <gtest/gtest.h>

#include "engine_test.h"
#include "run/listing_p.h"
#include "run/run_state_p.h"
#include "run/truth_table_p.h"
#include "utf8.h"
#include "x_plus_b_listing.h"

namespace kalvorin::test {
namespace {

// Checks the truth table listing line by line, along two paths. Some tests run a whole equation
// through Solve and compare what the host collected, from heading to result. The others call
// ListRows, which prepares the state itself and lists rows directly, so that the filed row values
// can be read as well.
std::u16string Blanks(std::size_t n) { return std::u16string(n, u' '); }

class TruthTableTest : public EngineTest {
protected:
    // The table part of a run without the driver: variables registered and
    // sorted, rows listed one by one, each row's value evaluated or asked.
    bool ListRows(std::u16string equation, std::uint16_t rows, bool tableMode = false)
    {
        state.text = std::move(equation);
        state.tableMode = tableMode;
        // Positions count from 1, so 3 is the first character after a one-letter result name and
        // "=". In X=A./B this registers A at 3 and B at 6.
        for (std::size_t p = 3; p <= state.text.size(); ++p) {
            if (state.text[p - 1] >= u'A' && state.text[p - 1] <= u'Z') {
                state.variables.Register(static_cast<char>(state.text[p - 1]));
            }
        }
        // Sorting has to come before the first row, since the slot order gives the order of the
        // columns.
        state.variables.Sort(state.variables.Count());
        Listing listing(host);
        listing.WriteLn(u"title");
        EquationValues evaluated(state.text);
        PromptedValues prompted(host, state.text);
        // The two sources have different types, so one side is cast to the common base for the
        // conditional to yield a reference. Both objects live until the method returns, longer
        // than the loop that uses them.
        RowValueSource& values = tableMode ? static_cast<RowValueSource&>(prompted) : evaluated;
        // The counter needs more than 8 bits, because a full table of eight variables has 256
        // rows.
        for (std::uint16_t r = 1; r <= rows; ++r) {
            // A row that gives false ends the listing; the lines and row values from before stay
            // for the test to look at.
            if (!ListTruthTableRow(state, listing, values, r)) return false;
        }
        return true;
    }

    RunState state;
};

TEST_F(TruthTableTest, OneVariableListingWhole)
{
    Solve(u"X=A");
    const std::vector<std::u16string> expected = {
        u"Equation à tester : X=a",
        u"",
        u" a | X" + Blanks(27) + u"NON X",
        u"---+---",
        u" 0 | 0 ------------------------> /a",
        u" 1 | 1 ---> a",
        u"",
        u"X=a",
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST_F(TruthTableTest, TwoVariableListingWhole)
{
    Solve(u"X=A+B");
    std::string listed;
    for (const std::u16string& line : host.Lines()) listed += Utf16ToUtf8(line) + "\n";
    EXPECT_EQ(listed, XPlusBListing);
    EXPECT_EQ(outcome, CompletedRun);
}

TEST_F(TruthTableTest, EightVariableTableWhole)
{
    // Left to right: ((((((A.B)+C)./D)+E).F)+/G).H
    const auto value = [](unsigned bits) {
        // Slot 1 is the highest of the eight bits, so counting bits upwards makes h change
        // fastest. With bits 1 only h is 1: x stays 0 up to the last step, where (0 | !0) & 1
        // gives 1.
        const auto v = [bits](int slot) { return (bits >> (8 - slot)) & 1u; };
        unsigned x = v(1) & v(2);
        x = (x | v(3)) & !v(4);
        x = (x | v(5)) & v(6);
        return (x | !v(7)) & v(8);
    };
    Solve(u"X=A.B+C./D+E.F+/G.H");
    const auto& lines = host.Lines();
    // Four lines come before the rows, and at least a blank line and the result follow them. The
    // assertion keeps the indexing below within the list.
    ASSERT_GE(lines.size(), 4u + 256u + 2u);
    EXPECT_EQ(lines[0], u"Equation à tester : X=a.b+c./d+e.f+/g.h");
    EXPECT_EQ(lines[1], u"");
    EXPECT_EQ(lines[2], u" a | b | c | d | e | f | g | h | X" + Blanks(31) + u"NON X");
    EXPECT_EQ(lines[3], u"---+---+---+---+---+---+---+---+---");
    // Builds the expected line of each row. For bits 1 it is seven zeros and a one, the short
    // arrow, and the term /a./b./c./d./e./f./g.h.
    for (unsigned bits = 0; bits < 256; ++bits) {
        std::u16string row;
        std::u16string term;
        for (int slot = 1; slot <= 8; ++slot) {
            const bool one = (bits >> (8 - slot)) & 1u;
            row += one ? u" 1 |" : u" 0 |";
            if (slot > 1) term += u'.';
            if (!one) term += u'/';
            term += static_cast<char16_t>(u'a' + slot - 1);
        }
        row += value(bits) ? u" 1 ---> " : u" 0 ------------------------> ";
        row += term;
        ASSERT_EQ(lines[4 + bits], row) << "row " << bits + 1;
    }
    EXPECT_EQ(lines[260], u"");
    EXPECT_EQ(lines[261].substr(0, 2), u"X=");
}

// The result is found from the row values alone: each listed row files its
// value, in row order, and its term only into its listing line.
TEST_F(TruthTableTest, RowValuesAreFiledInRowOrder)
{
    ASSERT_TRUE(ListRows(u"X=A./B", 4));
    EXPECT_EQ(state.rowValues, "0010");
    const auto& lines = host.Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], u" 1 | 0 | 1 ---> a./b");
}

TEST_F(TruthTableTest, EightVariablesAllOnesFileEveryRow)
{
    // A+/A is 1 in any row and the remaining ORs keep it so; without /A the first row would be 0.
    ASSERT_TRUE(ListRows(u"X=A+/A+B+C+D+E+F+G+H", 256));
    EXPECT_EQ(state.rowValues, std::string(256, '1'));
    EXPECT_EQ(host.Lines()[4 + 255], u" 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 ---> a.b.c.d.e.f.g.h");
}

TEST_F(TruthTableTest, TableModeStoppedInRowThreeKeepsTheRowsBefore)
{
    // The answer 2 is neither 0 nor 1 and ends the table in its third row. The prompt count of
    // three below shows that it is not asked again.
    host.answers = {u"1", u"0", u"2"};
    EXPECT_FALSE(ListRows(u"X=AB", 4, true));
    const auto& lines = host.Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], u" 0 | 0 | 1 ---> /a./b");
    EXPECT_EQ(lines[5], u" 0 | 1 | 0 ------------------------> /a.b");
    EXPECT_EQ(lines[6], u" 1 | 0 |");  // the unfinished row: values only
    EXPECT_EQ(state.rowValues, "10");
    EXPECT_EQ(host.prompts.size(), 3u);
    EXPECT_EQ(host.prompts.back(), u"X=ab >> 1 , 0  --> Valeur (0,1) ?");
}

}  // namespace
}  // namespace kalvorin::test
