// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/variable_table_p.h"

namespace kalvorin {
namespace {

// Exercises VariableTable directly: registering letters, sorting, clearing and looking up operand
// values, with PowerOfTwo checked at the end. Slots count from 1, and a test sees their order
// through Names, which joins the slot names into one string.
class VariableTableTest : public ::testing::Test {
protected:
    std::string Names() const
    {
        std::string names;
        // A slot whose name is '\0' ends the used part, and the bound keeps a full table from
        // being read past its last slot.
        for (std::size_t k = 1; k <= MaxVariables && table[k].name != '\0'; ++k) names += table[k].name;
        return names;
    }

    VariableTable table;
};

TEST_F(VariableTableTest, RegistersEachLetterOnceInOrderOfFirstAppearance)
{
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.Register('B'));
    EXPECT_TRUE(table.Register('A'));
    // A known letter also gives true, so the return value tells that the letter has a slot, not
    // that it was added.
    EXPECT_TRUE(table.Register('B'));
    EXPECT_EQ(Names(), "BA");
    EXPECT_EQ(table.Count(), 2);
}

TEST_F(VariableTableTest, NinthLetterIsRefusedAndChangesNothing)
{
    for (char c : std::string("ABCDEFGH")) EXPECT_TRUE(table.Register(c));
    EXPECT_FALSE(table.Register('I'));
    EXPECT_TRUE(table.Register('C'));  // a known letter is still accepted
    EXPECT_TRUE(table.Register('H'));  // the last slot is looked up too
    EXPECT_EQ(Names(), "ABCDEFGH");
    EXPECT_EQ(table.Count(), 8);
}

TEST_F(VariableTableTest, SortMovesNamesOnlyValuesStayInTheirSlots)
{
    for (char c : std::string("DBAC")) table.Register(c);
    // The slots get 1, 0, 1, 0. Had the values moved with D, B, A, C, the sorted table would hold
    // 1, 0, 0, 1, so the last loop tells the two apart.
    for (std::uint8_t k = 1; k <= 4; ++k) table[k].value = k % 2;
    table.Sort(4);
    EXPECT_EQ(Names(), "ABCD");
    for (std::uint8_t k = 1; k <= 4; ++k) EXPECT_EQ(table[k].value, k % 2);
}

TEST_F(VariableTableTest, ClearEmptiesNamesAndValues)
{
    table.Register('Q');
    table[1].value = 1;
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table[1].value, 0);
}

TEST_F(VariableTableTest, OperandValueIsItsSlotsOrTheConstants)
{
    // B comes first and nothing is sorted here, so slot 1 belongs to B.
    table.Register('B');
    table.Register('A');
    table[1].value = 1;  // B
    EXPECT_EQ(table.Value(u'B'), 1);
    EXPECT_EQ(table.Value(u'A'), 0);
    EXPECT_EQ(table.Value(u'1'), 1);
    EXPECT_EQ(table.Value(u'0'), 0);
    EXPECT_EQ(table.Value(u'C'), 0);       // a letter without a slot
    EXPECT_EQ(table.Value(u'\u0142'), 0);  // beyond 8 bits, though its low byte is B
}

TEST(PowerOfTwo, GivesTheNumberOfRows)
{
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(3), 8);
    EXPECT_EQ(PowerOfTwo(8), 256);
}

}  // namespace
}  // namespace kalvorin
