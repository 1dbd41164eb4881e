// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "greedy/merge_passes_p.h"
#include "greedy/minimizer_p.h"
#include "reference_evaluator.h"

namespace kalvorin::test {
namespace {

// Checks the greedy minimizer both by the exact text it writes and by the values of that text, so
// a change in the order of its choices shows even when the function is kept. Most cases go through
// Minimize, from a sum to a buffer and back. Others test the compact form of a term, the
// containment test and what happens when a table is full. The last test takes the same rows along
// two ways, as text through the pair passes and directly through MergeRowTerms and MinimizeRows,
// and expects equal results.
std::u16string Minimize(std::u16string_view sum)
{
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, sum, count);
    MinimizeTerms(buffer, count);
    return TermBufCopy(buffer, 1, count, count);
}

// Gives the capitals found in the text, in alphabetical order. It is applied to the sum and not to
// the result, because a merge can remove a variable: (A./B)+(A.B) becomes A, yet both must be
// evaluated over A and B.
std::string VariablesOf(std::u16string_view text)
{
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (text.find(static_cast<char16_t>(c)) != std::u16string_view::npos) letters += c;
    }
    return letters;
}

struct MinimizeCase {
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
    const std::string variables = VariablesOf(c.sum);
    const std::string values = ExpressionValues(result, variables);
    // Checked on its own because two malformed expressions could agree in the comparison that
    // follows.
    EXPECT_EQ(values.find('?'), std::string::npos) << "malformed result";
    EXPECT_EQ(values, ExpressionValues(c.sum, variables));
}

// The results are greedy, not always the shortest. In a_used_term_is_not_shared the first two
// terms merge to /A, which uses up /A.B, so A.B stays although /A+B would do. Opposites of a
// single literal are kept as /A+A and not turned into 1.
INSTANTIATE_TEST_SUITE_P(
    Merging, MinimizeTermsTest,
    ::testing::Values(MinimizeCase{"constant_zero", u"0", u"0"}, MinimizeCase{"constant_one", u"1", u"1"},
                      MinimizeCase{"single_product_loses_brackets", u"(A./B)", u"A./B"},
                      MinimizeCase{"two_rows_merge", u"(A./B)+(A.B)", u"A"},
                      MinimizeCase{"merge_from_the_plain_side_too", u"(A.B)+(A./B)", u"A"},
                      MinimizeCase{"nothing_shared", u"(/A./B)+(A.B)", u"(/A./B)+(A.B)"},
                      MinimizeCase{"duplicate_dropped", u"(A.B)+(A.B)", u"A.B"},
                      MinimizeCase{"absorption", u"(A)+(A.B)", u"A"},
                      MinimizeCase{"absorption_of_the_first", u"(A.B)+(A)", u"A"},
                      MinimizeCase{"a_used_term_is_not_shared", u"(/A./B)+(/A.B)+(A.B)", u"/A+(A.B)"},
                      MinimizeCase{"merges_chain_over_passes", u"(/A./B./C)+(/A./B.C)+(/A.B./C)+(/A.B.C)",
                                   u"/A"},
                      MinimizeCase{"one_literal_opposites_stay", u"(/A)+(A)", u"/A+A"},
                      MinimizeCase{"repeated_literal_absorbed_by_its_single_literal",
                                   u"(/A.B.B)+(/A)+(B.B.A)", u"/A+(B.B.A)"}),
    [](const auto& info) { return std::string(info.param.rule); });

// In odd_parity_two_groups no two terms differ in just one literal, so nothing merges; two terms
// share /A and two share A, giving two groups. In group_within_group three terms share A, and two
// of these also share B, which makes the inner group.
INSTANTIATE_TEST_SUITE_P(
    Factoring, MinimizeTermsTest,
    ::testing::Values(MinimizeCase{"one_group_loses_brackets", u"(A./B.C)+(A.B./C)+(A.B.C)", u"A.(C+B)"},
                      MinimizeCase{"odd_parity_two_groups", u"(/A./B.C)+(/A.B./C)+(A./B./C)+(A.B.C)",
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
    // A mark at the first text position: with a count of 0 the buffer must not be written at all.
    buffer[1] = 'x';
    std::uint16_t count = 0;
    MinimizeTerms(buffer, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buffer[1], 'x');
}

TEST(MinimizeTerms, MoreTermsThanTheTableHoldsStayAsTheyAre)
{
    std::u16string sum;
    // Repeated terms normally fold into one, so a result of 300 copies, brackets included, shows
    // that the sum was left untouched.
    for (int i = 0; i < 300; ++i) sum += i == 0 ? u"(A)" : u"+(A)";
    const std::u16string result = Minimize(sum);
    EXPECT_EQ(result, sum);
}

TEST(CompactTerms, ConvertBothWays)
{
    // A capital is a plain literal and a small letter a negated one; brackets, dots and slashes
    // go.
    EXPECT_EQ(TermToCompact("(/A.B./C)").View(), "aBc");
    EXPECT_EQ(TermToCompact("(!A.1.B)").View(), "a1B");
    // A compact term holds eight literals, so the ninth, I, is dropped.
    EXPECT_EQ(TermToCompact("(A.B.C.D.E.F.G.H.I)").View(), "ABCDEFGH");
    // Brackets come back for several literals but not for a single one, as the next line shows.
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("AbC")), "(A./b.C)");
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("b")), "/b");
    EXPECT_EQ(CompactToTerm(CompactTerm::FromText("1")), "1");
    EXPECT_EQ(CompactToTerm(CompactTerm{}), "");
}

// With '\0' the first term's literals must all occur in the second. With a literal, exactly one
// must be left over in the second, and it must be the opposite of that literal: ABC without AC
// leaves B, the opposite of b.
TEST(TermContained, SubsetOrExactlyTheOppositeLiteralLeft)
{
    const auto T = [](std::string_view text) { return CompactTerm::FromText(text); };
    EXPECT_TRUE(TermContained(T("AC"), T("ABC"), '\0'));
    EXPECT_FALSE(TermContained(T("AD"), T("ABC"), '\0'));
    EXPECT_FALSE(TermContained(T("AA"), T("ABC"), '\0'));  // a multiset
    EXPECT_TRUE(TermContained(T("AC"), T("ABC"), 'b'));    // q is r plus B
    EXPECT_FALSE(TermContained(T("AC"), T("AbC"), 'b'));   // the same literal is no merge
    EXPECT_FALSE(TermContained(T("AC"), T("ABC"), 'B'));
    EXPECT_FALSE(TermContained(T("A"), T("ABC"), 'b'));  // more than one left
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
    std::mt19937 random(2);
    std::u16string sum;
    std::set<std::u16string> seen;
    for (int group = 0; group < 6; ++group) {
        // The count rises only when a new term is kept, so a repeated one is drawn again and each
        // group ends with 42 distinct terms.
        for (int made = 0; made < 42;) {
            std::u16string term = u"(";
            if (group % 2) term += u'/';
            // Groups 0 to 5 begin with A, /A, B, /B, C and /C. With seven more literals a term has
            // eight, as many as a compact term holds.
            term += static_cast<char16_t>(u'A' + group / 2);
            std::array<int, 8> pool{3, 4, 5, 6, 7, 8, 9, 10};
            // Shuffled by hand because the standard leaves the way std::shuffle uses its generator
            // to the library; this way the sum is the same everywhere.
            for (int i = 7; i > 0; --i) std::swap(pool[i], pool[random() % (i + 1)]);
            // The seven letters are put in order, so equal choices give equal text and the set of
            // seen terms recognizes them. The eighth letter of the pool is left out.
            std::sort(pool.begin(), pool.begin() + 7);
            for (int l = 0; l < 7; ++l) {
                term += u'.';
                if (random() % 3 == 0) term += u'/';
                term += static_cast<char16_t>(u'A' + pool[l]);
            }
            term += u')';
            if (!seen.insert(term).second) continue;
            sum += sum.empty() ? u"" : u"+";
            sum += term;
            ++made;
        }
    }
    return sum;
}

TEST(MinimizeTerms, FullFactorTableFormsNoFurtherGroupAndStaysEquivalent)
{
    const std::u16string sum = CrowdedSum();
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, sum, count);
    Minimizer minimizer;
    minimizer.Minimize(buffer, count);
    // Without this the test could pass on a sum that never filled the table.
    EXPECT_EQ(minimizer.Factors().count, FactorTableSize);  // the bound was reached
    const std::u16string result = TermBufCopy(buffer, 1, count, count);
    // Eleven variables: beyond the engine's evaluator, within the reference's.
    for (std::uint32_t values = 0; values < (1u << 11); ++values) {
        // An assignment is one number of 11 bits, one for each of A to K, so the loop covers all
        // 2048. A malformed result gives no value and so fails the comparison.
        const std::optional<bool> before = ReferenceValue(sum, values);
        ASSERT_TRUE(before.has_value());
        ASSERT_EQ(ReferenceValue(result, values), before) << values;
    }
}

// A row's term as the truth table files it, in capitals: "(/B.D)".
std::string RowTermCells(std::string_view names, std::uint16_t row)
{
    std::string term = "(";
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) term += '.';
        // The first name reads the highest bit: for names BD, row 1 is 01 in binary, so B is
        // negated and D plain.
        if (((row >> (names.size() - 1 - k)) & 1u) == 0) term += '/';
        term += names[k];
    }
    return term + ")";
}

// Random row sets of 1 to 8 variables, sparse to dense: the cube merge of
// the truth table's way in leaves the entries the pair passes leave, in the
// same order, and the whole simplification writes the same text.
TEST(MinimizeRows, GivesWhatTheTextOfTheRowTermsGives)
{
    std::mt19937 random(4711);
    const std::string_view allNames = "BDEGKMQZ";
    for (int round = 0; round < 600; ++round) {
        // Each size from 1 to 8 variables gets 75 of the 600 rounds.
        const std::size_t n = 1 + round % 8;
        const std::string_view names = allNames.substr(0, n);
        const unsigned percent = 5 + random() % 91;
        std::string values;
        std::vector<std::uint16_t> rows;
        for (unsigned row = 0; row < (1u << n); ++row) {
            const bool chosen = random() % 100 < percent;
            // Rows not chosen become 0 or, one time in four, a don't-care. Neither is in rows, so
            // MinimizeRows, asked for '1', must pass over both.
            values += chosen ? '1' : random() % 4 == 0 ? 'x' : '0';
            if (chosen) rows.push_back(static_cast<std::uint16_t>(row));
        }
        if (rows.empty()) continue;
        std::string sum;
        TermTable passes;
        for (const std::uint16_t row : rows) {
            const std::string term = RowTermCells(names, row);
            sum += (sum.empty() ? "" : "+") + term;
            // Entries start at 1, so the count is raised before it serves as the index.
            passes[++passes.count] = TermToCompact(term);
        }
        RunMergePasses(passes);
        // The two tables are compared entry by entry, so the one from the pair passes is packed
        // first.
        PackTermTable(passes);
        TermTable cubes;
        MergeRowTerms(names, rows, cubes);
        // The counts must agree before the loop, which reads both tables up to the same entry.
        ASSERT_EQ(cubes.count, passes.count) << sum;
        for (std::size_t e = 1; e <= passes.count; ++e) {
            ASSERT_EQ(cubes[e].View(), passes[e].View()) << "entry " << e << " of " << sum;
        }

        TermBuffer buffer;
        std::uint16_t count = 0;
        Minimizer minimizer;
        minimizer.MinimizeRows(names, values, '1', buffer, count);
        EXPECT_EQ(TermBufCopy(buffer, 1, count, count), Minimize(std::u16string(sum.begin(), sum.end())))
            << sum;
    }
}

}  // namespace
}  // namespace kalvorin::test
