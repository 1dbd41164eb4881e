// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run_state.h"
#include "variable_table.h"

namespace kalvorin {
namespace {

// Checks a table of one-letter variables held in global state: registration, sorting, clearing,
// and the power of two that gives a row count. The fixture resets the run state and clears the
// table before each test, so no letters carry over. Slots are numbered from 1 and a NUL name ends
// the used part, which is how Names reads the table back.
class VariableTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRunState();
        ClearVariables();
    }

    std::string Names() const
    {
        std::string names;
        // The bound is tested before the slot is read, so a full table, which has no NUL name to
        // stop at, still ends the loop.
        for (std::size_t k = 1; k <= MaxVariables && VariableTable[k].name != '\0'; ++k) {
            names += VariableTable[k].name;
        }
        return names;
    }
};

TEST_F(VariableTableTest, RegistersEachLetterOnceInOrderOfFirstAppearance)
{
    EXPECT_EQ(CountVariables(), 0);
    EXPECT_TRUE(RegisterVariable('B'));
    EXPECT_TRUE(RegisterVariable('A'));
    EXPECT_TRUE(RegisterVariable('B'));
    EXPECT_EQ(Names(), "BA");
    EXPECT_EQ(CountVariables(), 2);
}

TEST_F(VariableTableTest, NinthLetterIsRefusedAndChangesNothing)
{
    for (char c : std::string("ABCDEFGH")) EXPECT_TRUE(RegisterVariable(c));
    EXPECT_FALSE(RegisterVariable('I'));
    EXPECT_TRUE(RegisterVariable('C'));  // a known letter is still accepted
    EXPECT_TRUE(RegisterVariable('H'));  // the last slot is looked up too
    EXPECT_EQ(Names(), "ABCDEFGH");
    EXPECT_EQ(CountVariables(), 8);
}

TEST_F(VariableTableTest, SortMovesNamesOnlyValuesStayInTheirSlots)
{
    for (char c : std::string("DBAC")) RegisterVariable(c);
    // Slots 1 to 4 hold 1, 0, 1, 0. Had the values moved along with D, B, A, C, they would read 1,
    // 0, 0, 1 after the sort.
    for (std::uint8_t k = 1; k <= 4; ++k) VariableTable[k].value = k % 2;
    SortVariables(4);
    EXPECT_EQ(Names(), "ABCD");
    for (std::uint8_t k = 1; k <= 4; ++k) EXPECT_EQ(VariableTable[k].value, k % 2);
}

TEST_F(VariableTableTest, ClearEmptiesNamesAndValues)
{
    RegisterVariable('Q');
    VariableTable[1].value = 1;
    ClearVariables();
    EXPECT_EQ(CountVariables(), 0);
    EXPECT_EQ(VariableTable[1].value, 0);
}

TEST(PowerOfTwo, GivesTheNumberOfRows)
{
    EXPECT_EQ(PowerOfTwo(0), 1);
    EXPECT_EQ(PowerOfTwo(3), 8);
    EXPECT_EQ(PowerOfTwo(8), 256);
}

}  // namespace
}  // namespace kalvorin
