// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/equation_text_p.h"

namespace kalvorin {
namespace {

// Pins down the text helpers the engine tests build on. Folding swaps one character for one,
// blanks included, so a position found in the folded text also holds in the typed one. Splitting
// counts positions from 1, and only the first "=" counts.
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
    EXPECT_EQ(LowerLetters(u"ÉA+Z"), u"Éa+z");
}

TEST(NumberText, IsThePlainDecimalForm)
{
    EXPECT_EQ(NumberText(0), u"0");
    EXPECT_EQ(NumberText(8), u"8");
    EXPECT_EQ(NumberText(60), u"60");
    EXPECT_EQ(NumberText(65535), u"65535");
    // Beyond 16 bits the number must not wrap: 70000 cut to 16 bits would read 4464.
    EXPECT_EQ(NumberText(70000), u"70000");
}

TEST(EquationSplit, FirstEqualsSplitsTheResultName)
{
    EXPECT_EQ(EqualsPosition(u"X=A=B"), 2u);
    EXPECT_EQ(ResultName(u"X=A=B", false), u"X");
    EXPECT_EQ(ResultName(u"X=A=B", true), u"X=");

    EXPECT_EQ(ResultName(u"XY=A", false), u"XY");
    EXPECT_EQ(ResultName(u"XY=A", true), u"XY=");
}

TEST(EquationSplit, WithoutEqualsThereIsNoName)
{
    // Since real positions start at 1, 0 is free to mean that there is no "=".
    EXPECT_EQ(EqualsPosition(u"XA+B"), 0u);
    EXPECT_EQ(ResultName(u"XA+B", false), u"");
    EXPECT_EQ(ResultName(u"XA+B", true), u"=");
}

}  // namespace
}  // namespace kalvorin
