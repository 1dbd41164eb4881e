// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "equation_text.h"
#include "run_state.h"

namespace kalvorin {
namespace {

// The fold gives one character for one, so an index in the folded text is the same index in the
// typed text: the star at index 8 comes out as the point at index 8.
TEST(NormalizeEquation, FoldsLettersAccentsAndTheStarKeepingPositions)
{
    EXPECT_EQ(NormalizeEquation(u"x=(é+/b)*(/a+ç)"), u"X=(E+/B).(/A+C)");
    EXPECT_EQ(NormalizeEquation(u"èéêë àâä ùûü îï ôö ÿ ç"), u"EEEE AAA UUU II OO Y C");
    EXPECT_EQ(NormalizeEquation(u""), u"");
}

TEST(NormalizeEquation, LeavesEveryOtherCharacter)
{
    // Capitals with accents, the small letters the fold does not name, digits
    // and signs stay as they are.
    const std::u16string kept = u"ÀÉÞ áãåæìíñòóõúý 019 ()[]{} /!+.= #";
    EXPECT_EQ(NormalizeEquation(kept), kept);
}

TEST(LowerLetters, TouchesOnlyTheAsciiCapitals)
{
    EXPECT_EQ(LowerLetters(u"X=/(/X)"), u"x=/(/x)");
    // Accented capitals fall outside A to Z and stay.
    EXPECT_EQ(LowerLetters(u"ÉA+Z"), u"Éa+z");
}

TEST(NumberText, IsThePlainDecimalForm)
{
    EXPECT_EQ(NumberText(0), u"0");
    EXPECT_EQ(NumberText(8), u"8");
    EXPECT_EQ(NumberText(60), u"60");
    EXPECT_EQ(NumberText(65535), u"65535");
    // Above 65535, a value cut to 16 bits would read 4464 here.
    EXPECT_EQ(NumberText(70000), u"70000");
}

class EquationSplitTest : public ::testing::Test {
protected:
    // The tests assign EquationText, which outlives each of them, so the run state is reset before
    // every test.
    void SetUp() override { ResetRunState(); }
};

TEST_F(EquationSplitTest, FirstEqualsSplitsTheResultName)
{
    EquationText = u"X=A=B";
    // Positions count from 1: the first equals sign, at index 1, gives 2, which leaves 0 free to
    // mean none.
    EXPECT_EQ(EqualsPosition(), 2u);
    EXPECT_EQ(ResultName(false), u"X");
    EXPECT_EQ(ResultName(true), u"X=");

    EquationText = u"XY=A";
    EXPECT_EQ(ResultName(false), u"XY");
    EXPECT_EQ(ResultName(true), u"XY=");
}

TEST_F(EquationSplitTest, WithoutEqualsThereIsNoName)
{
    EquationText = u"XA+B";
    EXPECT_EQ(EqualsPosition(), 0u);
    EXPECT_EQ(ResultName(false), u"");
    // With true the result ends in an equals sign even when the equation has none.
    EXPECT_EQ(ResultName(true), u"=");
}

}  // namespace
}  // namespace kalvorin
