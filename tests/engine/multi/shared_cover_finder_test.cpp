// SPDX-License-Identifier: MIT
// The shared cover is exact: small designs against an independent brute
// force (the very cover the tie-break names, and each output's terms), one
// output against the single-output forms, named designs against their known
// costs, and a search ended by a limit: right on every care row, never
// shown as minimal.
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brute_force_shared.h"
#include "multi_output.h"

namespace kalvorin {

inline void PrintTo(const FormCost& cost, std::ostream* out)
{
    *out << cost.terms << " terms, " << cost.literals << " literals";
}

}  // namespace kalvorin

namespace kalvorin::test {
namespace {

std::string CubeText(const Cube& cube, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int bit = n - 1 - i;
        text += !((cube.fixed >> bit) & 1) ? '-' : ((cube.values >> bit) & 1) ? '1' : '0';
    }
    return text;
}

// The cover as text: each term with the outputs that take it, "01- 10".
std::string CoverText(const SharedCover& cover)
{
    std::string text;
    for (std::size_t t = 0; t < cover.terms.size(); ++t) {
        text += (t > 0 ? " " : "") + CubeText(cover.terms[t], cover.variables) + ":";
        for (const std::vector<int>& terms : cover.outputTerms)
            text += std::find(terms.begin(), terms.end(), static_cast<int>(t)) != terms.end() ? '1' : '0';
    }
    return text;
}

Design DesignOf(int inputs, const std::vector<std::string>& columns)
{
    Design design;
    for (int i = 0; i < inputs; ++i)
        design.inputs.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    for (std::size_t j = 0; j < columns.size(); ++j)
        design.outputs.push_back({u"y" + std::u16string(1, static_cast<char16_t>(u'0' + j)),
                                  *TruthFunction::FromColumn(columns[j])});
    return design;
}

// Every output right on its care rows: 1 where it is 1, 0 where it is 0
// (the other way round for a product of sums).
::testing::AssertionResult RightOnCareRows(const Design& design, const SharedCover& cover)
{
    if (cover.outputTerms.size() != design.outputs.size()) return ::testing::AssertionFailure() << "outputs";
    for (std::size_t j = 0; j < design.outputs.size(); ++j) {
        RowSet held;
        for (int t : cover.outputTerms[j]) held |= cover.terms.at(t).Rows(cover.variables);
        const TruthFunction& f = design.outputs[j].function;
        const bool sum = cover.kind == FormKind::SumOfProducts;
        const RowSet& mustHold = sum ? f.Ones() : f.Zeros();
        const RowSet mustMiss = sum ? f.Zeros() : f.Ones();
        if (!mustHold.IsSubsetOf(held) || !(held & mustMiss).Empty())
            return ::testing::AssertionFailure() << "output " << j << " wrong";
    }
    return ::testing::AssertionSuccess();
}

// Random columns: each row 1, 0, or (one time in four) x.
std::vector<std::string> RandomColumns(std::mt19937& random, int inputs, int outputs)
{
    std::vector<std::string> columns(outputs);
    for (std::string& column : columns)
        for (int r = 0; r < (1 << inputs); ++r) column += random() % 4 == 0 ? 'x' : random() % 2 ? '1' : '0';
    return columns;
}

TEST(SharedCoverFinderTest, SmallDesignsMatchTheBruteForce)
{
    SharedCoverFinder finder;
    std::mt19937 random(2111);
    for (auto [inputs, outputs, count] : {std::tuple{2, 2, 150}, {2, 3, 150}, {3, 2, 80}, {3, 3, 60}}) {
        for (int k = 0; k < count; ++k) {
            const std::vector<std::string> columns = RandomColumns(random, inputs, outputs);
            const Design design = DesignOf(inputs, columns);
            for (bool sum : {true, false}) {
                const BruteSharedCover brute = BruteForceSharedCover({inputs, columns}, sum);
                const SharedMinimum found =
                    finder.Find(design, sum ? FormKind::SumOfProducts : FormKind::ProductOfSums);
                std::vector<std::string> terms;
                for (const Cube& term : found.cover.terms) terms.push_back(CubeText(term, inputs));
                SCOPED_TRACE(::testing::PrintToString(columns) + (sum ? " sum" : " product"));
                ASSERT_EQ(terms, brute.terms);
                ASSERT_EQ(found.cover.outputTerms, brute.outputTerms);
                EXPECT_EQ(found.cost, (FormCost{static_cast<int>(brute.terms.size()), brute.literals}));
                EXPECT_TRUE(found.proof.proven);
                EXPECT_EQ(found.proof.lowerBoundTerms, found.cost.terms);
            }
        }
    }
}

// With one output the shared cover is the minimal form, to the term.
TEST(SharedCoverFinderTest, OneOutputGivesTheMinimalForms)
{
    SharedCoverFinder shared;
    MinimalFormFinder single;
    std::mt19937 random(6007);
    for (int inputs = 0; inputs <= 8; ++inputs) {
        for (int k = 0; k < (inputs < 6 ? 40 : 12); ++k) {
            const Design design = DesignOf(inputs, RandomColumns(random, inputs, 1));
            const TruthFunction& f = design.outputs[0].function;
            const MinimalForms forms = single.Find(f);
            const SharedMinimum sum = shared.Find(design, FormKind::SumOfProducts);
            const SharedMinimum product = shared.Find(design, FormKind::ProductOfSums);
            SCOPED_TRACE(inputs);
            EXPECT_EQ(sum.cover.terms, forms.sum.terms);
            EXPECT_EQ(sum.cost, forms.sum.Cost());
            if (!f.CareRows().Empty()) {
                EXPECT_EQ(product.cover.terms, forms.product.terms);
            }
            EXPECT_TRUE(sum.proof.proven && product.proof.proven);
        }
    }
}

struct NamedDesign {
    const char* name;
    int inputs;
    std::vector<std::string> columns;
    FormCost sum;
    FormCost product;
    const char* sumCover;  // the whole cover where it is pinned
};

void PrintTo(const NamedDesign& design, std::ostream* out) { *out << design.name; }

class NamedDesignTest : public ::testing::TestWithParam<NamedDesign> {};

// The costs are those an integer-programming solver outside the project
// finds on the same primes; espresso -Dexact finds the same numbers of
// product terms.
TEST_P(NamedDesignTest, HasItsKnownCosts)
{
    const NamedDesign& named = GetParam();
    const Design design = DesignOf(named.inputs, named.columns);
    SharedCoverFinder finder;
    const SharedMinimum sum = finder.Find(design, FormKind::SumOfProducts);
    const SharedMinimum product = finder.Find(design, FormKind::ProductOfSums);
    EXPECT_EQ(sum.cost, named.sum);
    EXPECT_EQ(product.cost, named.product);
    EXPECT_TRUE(sum.proof.proven && product.proof.proven);
    EXPECT_TRUE(RightOnCareRows(design, sum.cover));
    EXPECT_TRUE(RightOnCareRows(design, product.cover));
    if (named.sumCover != nullptr) {
        EXPECT_EQ(CoverText(sum.cover), named.sumCover);
    }
}

// Segments a to g of the digits 0 to 9; rows 10 to 15 are don't-cares.
const std::vector<std::string> SevenSegments = {"1011011111xxxxxx", "1111100111xxxxxx", "1101111111xxxxxx",
                                                "1011011011xxxxxx", "1010001010xxxxxx", "1000111011xxxxxx",
                                                "0011111011xxxxxx"};

INSTANTIATE_TEST_SUITE_P(
    Designs, NamedDesignTest,
    ::testing::Values(
        // S and Cout of a, b, cin: the sum's minterms share nothing with the carry.
        NamedDesign{"full_adder",
                    3,
                    {"01101001", "00010111"},
                    {7, 18},
                    {7, 18},
                    "001:10 010:10 100:10 111:10 11-:01 1-1:01 -11:01"},
        NamedDesign{"seven_segments",
                    4,
                    SevenSegments,
                    {9, 18},
                    {9, 25},
                    "1---:1001011 -00-:0110000 -01-:0101001 -0-0:1001100 -101:1011011 -1-0:0010011 "
                    "--00:0100010 --10:1001100 --11:1110000"},
        // a1 a0 b1 b0: a > b, a = b, a < b.
        NamedDesign{
            "comparator_2bit",
            4,
            {"0000100011001110", "1000010000100001", "0111001100010000"},
            {10, 32},
            {10, 24},
            "0000:010 00-1:001 0101:010 0-1-:001 1010:010 1111:010 11-0:100 1-0-:100 -011:001 -100:100"}),
    [](const ::testing::TestParamInfo<NamedDesign>& info) { return std::string(info.param.name); });

// The count: seven separate minimal sums take 25 product terms.
TEST(SharedCoverFinderTest, SevenSegmentsShareTerms)
{
    MinimalFormFinder single;
    int separate = 0;
    for (const std::string& column : SevenSegments)
        separate += single.Find(*TruthFunction::FromColumn(column)).sum.Cost().terms;
    EXPECT_EQ(separate, 25);
    SharedCoverFinder shared;
    EXPECT_EQ(shared.Find(DesignOf(4, SevenSegments), FormKind::SumOfProducts).cost.terms, 9);
}

// The squares of 0 to 63, 12 outputs over 6 inputs: a few hundred steps of
// the search before its cover of 47 terms is proven.
Design Squares()
{
    std::vector<std::string> columns(12);
    for (int j = 0; j < 12; ++j)
        for (int x = 0; x < 64; ++x) columns[j] += ((x * x) >> (11 - j)) & 1 ? '1' : '0';
    return DesignOf(6, columns);
}

TEST(SharedCoverFinderTest, AStepLimitGivesARightCoverNotShownAsMinimal)
{
    const Design squares = Squares();
    SharedCoverFinder finder;
    const SharedMinimum exact = finder.Find(squares, FormKind::SumOfProducts);
    ASSERT_TRUE(exact.proof.proven);
    ASSERT_EQ(exact.cost.terms, 47);
    for (std::uint64_t steps : {1, 20, 100}) {
        SearchLimits limits;
        limits.maxSteps = steps;
        const SharedMinimum limited = finder.Find(squares, FormKind::SumOfProducts, limits);
        SCOPED_TRACE(steps);
        EXPECT_FALSE(limited.proof.proven);
        EXPECT_TRUE(RightOnCareRows(squares, limited.cover));
        EXPECT_LE(limited.proof.lowerBoundTerms, exact.cost.terms);
        EXPECT_GE(limited.cost, exact.cost);
        // Deterministic: the same answer again, from a finder that has worked since.
        EXPECT_EQ(SharedCoverFinder{}.Find(squares, FormKind::SumOfProducts, limits).cover, limited.cover);
    }
    // Enough steps: the exact answer, and the finder exact afterwards.
    SearchLimits enough;
    enough.maxSteps = 1000000;
    EXPECT_EQ(finder.Find(squares, FormKind::SumOfProducts, enough).cover, exact.cover);
    EXPECT_EQ(finder.Find(squares, FormKind::SumOfProducts).cover, exact.cover);
}

TEST(SharedCoverFinderTest, AStopBeforeTheSearchGivesARightCover)
{
    const Design squares = Squares();
    std::stop_source source;
    source.request_stop();
    SearchLimits limits;
    limits.stop = source.get_token();
    SharedCoverFinder finder;
    for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
        const SharedMinimum stopped = finder.Find(squares, kind, limits);
        EXPECT_FALSE(stopped.proof.proven);
        EXPECT_TRUE(RightOnCareRows(squares, stopped.cover));
        EXPECT_LE(stopped.proof.lowerBoundTerms, stopped.cost.terms);
    }
}

TEST(SharedCoverFinderTest, DesignsOutOfBoundsAreRefused)
{
    SharedCoverFinder finder;
    Design nine = DesignOf(8, {std::string(256, '1')});
    nine.inputs.push_back(u"i");
    EXPECT_EQ(finder.Find(nine, FormKind::SumOfProducts).end, SharedCoverEnd::TooManyInputs);
    const Design many = DesignOf(2, std::vector<std::string>(65, "0110"));
    EXPECT_EQ(finder.Find(many, FormKind::SumOfProducts).end, SharedCoverEnd::TooManyOutputs);
    EXPECT_EQ(finder.Find(DesignOf(2, std::vector<std::string>(64, "0110")), FormKind::SumOfProducts).end,
              SharedCoverEnd::Found);
    Design mixed = DesignOf(2, {"0110"});
    mixed.outputs.push_back({u"z", *TruthFunction::FromColumn("01")});
    EXPECT_EQ(finder.Find(mixed, FormKind::SumOfProducts).end, SharedCoverEnd::SizesDiffer);
}

}  // namespace
}  // namespace kalvorin::test
