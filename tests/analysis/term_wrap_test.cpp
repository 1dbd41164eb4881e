// SPDX-License-Identifier: MIT
// The forms box and the pictures' captions break their lines between terms
// only: never inside a parenthesis, never inside a literal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term_wrap.h"

namespace kalvorin::test {
namespace {

// One line to wrap and the pieces expected from it. Joined again, the pieces give back the line
// without the spaces it was broken at, and an operator at a break ends the upper piece.
struct WrapCase {
    const char* name;
    std::u16string line;
    // The width aimed at, in characters. It is no hard limit: "X=/a./b+" is 8 long at width 6,
    // because a term of a bare sum is not split.
    int columns;
    std::vector<std::u16string> lines;
};

// Found by argument-dependent lookup, so a failure shows the case's name. The names hold spaces
// and colons, which test names may not, so the suite keeps GoogleTest's numbered ones.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksBetweenTermsOnly)
{
    const WrapCase& c = GetParam();
    // Comparing the whole vector checks the number of pieces too: an empty line must give one
    // empty piece, not none.
    EXPECT_EQ(WrapBetweenTerms(c.line, c.columns), c.lines);
}

// At width 6, "X=(a+b+c+d+e).f" breaks after "X=(a+", 5 characters, since "b+" would make 7;
// "b+c+d+" then fills the 6 exactly.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrapTest,
    ::testing::Values(
        WrapCase{"fits", u"X=a+b", 20, {u"X=a+b"}},
        WrapCase{
            "product: after the dot between sums", u"X=(a+/b).(b+/d+g)", 12, {u"X=(a+/b).", u"(b+/d+g)"}},
        WrapCase{"never inside a sum", u"X=(a+c).(b+/d+g)", 14, {u"X=(a+c).", u"(b+/d+g)"}},
        WrapCase{"sum: after the plus", u"X=(a.c)+(/b.c)+(a./b)", 16, {u"X=(a.c)+(/b.c)+", u"(a./b)"}},
        WrapCase{"at a space, which is dropped",
                 u"Somme minimale : X=b   (1 terme, 1 littéral)",
                 24,
                 {u"Somme minimale : X=b", u"(1 terme, 1 littéral)"}},
        WrapCase{"a term longer than the width breaks inside, between literals",
                 u"X=(a+b+c+d+e).f",
                 6,
                 {u"X=(a+", u"b+c+d+", u"e).f"}},
        WrapCase{"a piece that cannot break stays whole",
                 u"Résultat : X=abcdefgh",
                 6,
                 {u"Résultat", u":", u"X=abcdefgh"}},
        WrapCase{"the terms of a bare sum stay whole", u"X=/a./b+c.d", 6, {u"X=/a./b+", u"c.d"}},
        WrapCase{"a product of literals breaks between them", u"X=a.b.c.d", 6, {u"X=a.b.", u"c.d"}},
        WrapCase{"a long factored term breaks between its own terms",
                 u"X=(a.(b+c+d)+e)+f",
                 13,
                 {u"X=(a.(b+c+d)+", u"e)+f"}},
        WrapCase{"deeper still, counted from the line's start",
                 u"X=(a.(b+(c.d.e)+(f.g.h))+i)+j",
                 12,
                 {u"X=(a.(b+", u"(c.d.e)+", u"(f.g.h))+i)+", u"j"}},
        WrapCase{"empty", u"", 10, {u""}}));

}  // namespace
}  // namespace kalvorin::test
