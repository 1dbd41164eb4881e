// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "minimizer.h"
#include "recording_host.h"

namespace kalvorin::test {
namespace {

// Runs the minimizer on sums written as text and checks the exact text that comes back as well as
// the function it stands for. Minimize loads the buffer, lets MinimizeTerms rewrite cells and
// count in place, and reads the result with the new count. The table-driven cases compare values
// through ExpressionValues, using the letters VariablesOf finds. The last test builds a crowded
// sum and evaluates it with ResultReader, after looking at the global FactorCount that the run
// leaves behind.
std::u16string Minimize(std::u16string_view sum)
{
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, sum, count);
    MinimizeTerms(buffer, count);
    return TermBufCopy(buffer, 1, count, count);
}

std::string VariablesOf(std::u16string_view text)
{
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (text.find(static_cast<char16_t>(c)) != std::u16string_view::npos) letters += c;
    }
    return letters;
}

struct MinimizeCase {
    // Also becomes the test's name, so it must be unique within its suite and hold only letters,
    // digits and underscores.
    const char* rule;
    std::u16string sum;
    std::u16string expected;
};

// Failure lines name the case.
void PrintTo(const MinimizeCase& c, std::ostream* os) { *os << c.rule; }

class MinimizeTermsTest : public ::testing::TestWithParam<MinimizeCase> {};

TEST_P(MinimizeTermsTest, GivesTheGreedyResultOfTheSameFunction)
{
    const MinimizeCase& c = GetParam();
    const std::u16string result = Minimize(c.sum);
    EXPECT_EQ(result, c.expected);
    // The variables come from the input, since the result may have lost some: (A./B)+(A.B) becomes
    // A, yet both value lists must still run over A and B.
    const std::string variables = VariablesOf(c.sum);
    EXPECT_EQ(ExpressionValues(result, variables), ExpressionValues(c.sum, variables));
}

// Expected texts pin the greedy choice, not just an equivalent sum. In a_used_term_is_not_shared,
// /A./B and /A.B merge to /A; A.B could also have merged with /A.B to give B, but that term is
// already used, so A.B stays.
INSTANTIATE_TEST_SUITE_P(
    Merging, MinimizeTermsTest,
    ::testing::Values(
        MinimizeCase{"constant_zero", u"0", u"0"},
        MinimizeCase{"constant_one", u"1", u"1"},
        MinimizeCase{"single_product_loses_brackets", u"(A./B)", u"A./B"},
        MinimizeCase{"two_rows_merge", u"(A./B)+(A.B)", u"A"},
        MinimizeCase{"merge_from_the_plain_side_too", u"(A.B)+(A./B)", u"A"},
        MinimizeCase{"nothing_shared", u"(/A./B)+(A.B)", u"(/A./B)+(A.B)"},
        MinimizeCase{"duplicate_dropped", u"(A.B)+(A.B)", u"A.B"},
        MinimizeCase{"absorption", u"(A)+(A.B)", u"A"},
        MinimizeCase{"absorption_of_the_first", u"(A.B)+(A)", u"A"},
        MinimizeCase{"a_used_term_is_not_shared", u"(/A./B)+(/A.B)+(A.B)", u"/A+(A.B)"},
        MinimizeCase{"merges_chain_over_passes", u"(/A./B./C)+(/A./B.C)+(/A.B./C)+(/A.B.C)", u"/A"},
        MinimizeCase{"one_literal_opposites_stay", u"(/A)+(A)", u"/A+A"},
        MinimizeCase{"repeated_literal_absorbed_by_its_single_literal", u"(/A.B.B)+(/A)+(B.B.A)",
                     u"/A+(B.B.A)"}),
    [](const auto& info) { return std::string(info.param.rule); });

// Here a literal common to several terms is taken out in front of a bracket. In
// group_within_group, A leaves B.C, B.D and E, and B is then taken out of the first two.
INSTANTIATE_TEST_SUITE_P(
    Factoring, MinimizeTermsTest,
    ::testing::Values(
        MinimizeCase{"one_group_loses_brackets", u"(A./B.C)+(A.B./C)+(A.B.C)", u"A.(C+B)"},
        MinimizeCase{"odd_parity_two_groups",
                     u"(/A./B.C)+(/A.B./C)+(A./B./C)+(A.B.C)",
                     u"(/A.((/B.C)+(B./C)))+(A.((/B./C)+(B.C)))"},
        MinimizeCase{"group_within_group", u"(A.B.C)+(A.B.D)+(A.E)", u"(A.((B.(C+D))+E))"},
        MinimizeCase{"shared_literal", u"(A.B)+(A.C)", u"A.(B+C)"},
        MinimizeCase{"group_and_free_term", u"(/A.B)+(/A.C)+(B.C)", u"(/A.(B+C))+(B.C)"},
        // The opposites rule empties the last literal of (B./C) inside the
        // group B: the term becomes 1 rather than vanishing from the sum.
        MinimizeCase{"term_emptied_by_opposites_becomes_one",
                     u"(A./D)+(A./E)+(A.D.B.C)+(A.E.B./C)", u"(A.((B.(C+1))+/D+/E))"}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(MinimizeTerms, EmptyBufferComesBackEmpty)
{
    TermBuffer buffer;
    // A marker in the first cell: with a count of 0 it must not be overwritten.
    buffer[1] = 'x';
    std::uint16_t count = 0;
    MinimizeTerms(buffer, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buffer[1], 'x');
}

TEST(MinimizeTerms, MoreTermsThanTheTableHoldsStayAsTheyAre)
{
    std::u16string sum;
    // The terms are equal on purpose: duplicates are normally dropped, so an unchanged text shows
    // that no merging took place.
    for (int i = 0; i < 300; ++i) sum += i == 0 ? u"(A)" : u"+(A)";
    const std::u16string result = Minimize(sum);
    EXPECT_EQ(result, sum);
}

TEST(CompactTerms, ConvertBothWays)
{
    EXPECT_EQ(TermToCompact("(/A.B./C)").View(), "aBc");
    EXPECT_EQ(TermToCompact("(!A.1.B)").View(), "a1B");
    // A compact term keeps eight literals, so the ninth, I, is dropped.
    EXPECT_EQ(TermToCompact("(A.B.C.D.E.F.G.H.I)").View(), "ABCDEFGH");
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("AbC")), "(A./b.C)");
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("b")), "/b");
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("1")), "1");
    EXPECT_EQ(CompactToTerm(CompactTerm{}), "");
}

TEST(TermContained, SubsetOrExactlyTheOppositeLiteralLeft)
{
    const auto T = [](std::string_view text) { return CompactTerm::FromText(text); };
    // With '\0' any literals may be left over in the second term; with a letter, exactly one must
    // be left, and it must be that letter in the other case.
    EXPECT_TRUE(TermContained(T("AC"), T("ABC"), '\0'));
    EXPECT_FALSE(TermContained(T("AD"), T("ABC"), '\0'));
    EXPECT_FALSE(TermContained(T("AA"), T("ABC"), '\0'));  // a multiset
    EXPECT_TRUE(TermContained(T("AC"), T("ABC"), 'b'));    // q is r plus B
    EXPECT_FALSE(TermContained(T("AC"), T("AbC"), 'b'));   // the same literal is no merge
    EXPECT_FALSE(TermContained(T("AC"), T("ABC"), 'B'));
    EXPECT_FALSE(TermContained(T("A"), T("ABC"), 'b'));    // more than one left
}

}  // namespace
}  // namespace kalvorin::test

namespace kalvorin::test {
namespace {

// 252 terms in six groups of private literals (A, /A, B, ...), each term
// with seven literals drawn from eight more variables: the grouping would
// need more than the factor table's 256 entries.
std::u16string CrowdedSum()
{
    // The fixed seed, with plain remainders instead of library distributions, gives the same sum
    // on every platform.
    std::mt19937 random(2);
    std::u16string sum;
    std::set<std::u16string> seen;
    for (int group = 0; group < 6; ++group) {
        for (int made = 0; made < 42;) {
            std::u16string term = u"(";
            if (group % 2) term += u'/';
            term += static_cast<char16_t>(u'A' + group / 2);
            std::array<int, 8> pool{3, 4, 5, 6, 7, 8, 9, 10};
            for (int i = 7; i > 0; --i) std::swap(pool[i], pool[random() % (i + 1)]);
            // Sorting the seven chosen letters gives equal terms equal text, which the duplicate
            // check relies on. The eighth letter is left out.
            std::sort(pool.begin(), pool.begin() + 7);
            for (int l = 0; l < 7; ++l) {
                term += u'.';
                if (random() % 3 == 0) term += u'/';
                term += static_cast<char16_t>(u'A' + pool[l]);
            }
            term += u')';
            // A repeated term doesn't count towards the 42. The loop still ends, as each group has
            // 8 * 128 = 1024 possible terms.
            if (!seen.insert(term).second) continue;
            sum += sum.empty() ? u"" : u"+";
            sum += term;
            ++made;
        }
    }
    return sum;
}

// The value of a result for the variables A.. set in `values` (bit 0 is A),
// read left to right as the engine reads an equation. Independent of the
// engine's evaluator, which knows eight variables only.
class ResultReader {
public:
    ResultReader(std::u16string_view text, std::uint32_t values) : text_(text), values_(values) {}

    // The read position is not reset, so a reader gives one value only; build a new one for each
    // assignment. The text is only viewed and must outlive the reader.
    bool Value() { return Group(); }

private:
    static bool Closing(char16_t c) { return c == u')' || c == u']' || c == u'}'; }

    // Expects well-formed text, as it reads without checking for the end. A negation takes just
    // the next operand, which may be a whole bracket.
    bool Operand()
    {
        const char16_t c = text_[at_++];
        if (c == u'/' || c == u'!') return !Operand();
        if (c == u'(' || c == u'[' || c == u'{') {
            const bool inner = Group();
            ++at_;  // its closing bracket
            return inner;
        }
        if (c == u'0' || c == u'1') return c == u'1';
        return (values_ >> (c - u'A')) & 1u;
    }

    // There is no precedence: A+B.C is read as (A+B).C, so products within a sum need their
    // brackets. Any operator other than + counts as AND.
    bool Group()
    {
        bool value = Operand();
        while (at_ < text_.size() && !Closing(text_[at_])) {
            const char16_t op = text_[at_++];
            // Read before combining, because short-circuiting would otherwise skip the operand and
            // leave the position in front of it.
            const bool right = Operand();
            value = op == u'+' ? (value || right) : (value && right);
        }
        return value;
    }

    std::u16string_view text_;
    std::uint32_t values_;
    std::size_t at_ = 0;
};

TEST(MinimizeTerms, FullFactorTableFormsNoFurtherGroupAndStaysEquivalent)
{
    const std::u16string sum = CrowdedSum();
    const std::u16string result = Minimize(sum);
    EXPECT_EQ(FactorCount, FactorTableSize);  // the bound was reached
    // The sum uses A to K, three group letters and eight from the pool, so 2^11 = 2048 assignments
    // cover the whole function.
    for (std::uint32_t values = 0; values < (1u << 11); ++values) {
        ASSERT_EQ(ResultReader(result, values).Value(), ResultReader(sum, values).Value()) << values;
    }
}

}  // namespace
}  // namespace kalvorin::test
