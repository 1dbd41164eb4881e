// SPDX-License-Identifier: MIT
// Searches within limits: ended by a step limit, a side is a right cover,
// not proven, with a lower bound no cover beats; with room enough, the forms
// of the unlimited search; one side alone costs that side only.
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "minimal_forms.h"
#include "search_limits.h"

namespace kalvorin::test {
namespace {

TruthFunction MultiplesOf(int n)
{
    std::string column;
    for (int row = 0; row < 256; ++row) column += row % n == 0 ? '1' : '0';
    return *TruthFunction::FromColumn(column);
}

// Ones on the rows that leave 1 when divided by 5: no two are neighbours, so
// the sum is the 51 ones themselves, but the product takes minutes (an
// integer-programming solver needs 579 nodes for its 50 terms).
TruthFunction OneModFive()
{
    std::string column;
    for (int row = 0; row < 256; ++row) column += row % 5 == 1 ? '1' : '0';
    return *TruthFunction::FromColumn(column);
}

// A form whose terms are primes of its side, holds its essentials, and gives
// the function on its care rows.
::testing::AssertionResult IsRightCover(const TwoLevelForm& form, const TruthFunction& f)
{
    const RowSet wrong = (form.TrueRows(f.Variables()) ^ f.Ones()) & f.CareRows();
    if (!wrong.Empty()) return ::testing::AssertionFailure() << "wrong on row " << wrong.First();
    for (const Cube& term : form.terms)
        if (std::find(form.primes.begin(), form.primes.end(), term) == form.primes.end())
            return ::testing::AssertionFailure() << "a term that is not a prime";
    for (const Cube& essential : form.essentials)
        if (std::find(form.terms.begin(), form.terms.end(), essential) == form.terms.end())
            return ::testing::AssertionFailure() << "an essential left out";
    return ::testing::AssertionSuccess();
}

void ExpectSameSide(const TwoLevelForm& found, const TwoLevelForm& expected)
{
    EXPECT_EQ(found.kind, expected.kind);
    EXPECT_EQ(found.primes, expected.primes);
    EXPECT_EQ(found.essentials, expected.essentials);
    EXPECT_EQ(found.terms, expected.terms);
}

// Products of the multiples of n in 8 variables, hard covering problems, and
// their least terms (known_forms.txt and minimal_forms_test have 7 and 11; 5
// was found by the same solver).
struct HardProduct {
    int n;
    int leastTerms;
};

TEST(BoundedSearchTest, AStepLimitGivesARightCoverNotProvenWithASoundBound)
{
    MinimalFormFinder finder;
    for (const HardProduct hard : {HardProduct{5, 56}, HardProduct{7, 35}, HardProduct{11, 23}}) {
        for (const std::uint64_t steps : {1u, 10u, 100u}) {
            SCOPED_TRACE(testing::Message() << "multiples of " << hard.n << ", " << steps << " steps");
            const TruthFunction f = MultiplesOf(hard.n);
            const BoundedForm found = finder.FindSide(f, FormKind::ProductOfSums, SearchLimits{steps, {}});
            EXPECT_EQ(found.form.kind, FormKind::ProductOfSums);
            EXPECT_TRUE(IsRightCover(found.form, f));
            EXPECT_FALSE(found.proof.proven);
            EXPECT_LE(found.proof.lowerBoundTerms, hard.leastTerms);
            // The root's bound alone is well above the essentials.
            EXPECT_GE(found.proof.lowerBoundTerms, hard.leastTerms * 4 / 5);
            EXPECT_GE(found.form.Cost().terms, hard.leastTerms);
        }
    }
}

// Products whose bound takes cuts (three rows that no prime holds together
// need two primes): their least terms, from an integer-programming solver
// apart from the engine, with the literals the search gave before it had
// cuts; and, ended early, a bound no cover beats. A cut that claimed two
// primes where one holds its rows would lift the bound past a cover.
TEST(BoundedSearchTest, TheProductsThatTakeCutsKeepTheirLeastCosts)
{
    struct Known {
        int n;
        FormCost least;
    };
    MinimalFormFinder finder;
    for (const Known known : {Known{9, {27, 111}}, Known{10, {30, 135}}}) {
        SCOPED_TRACE(testing::Message() << "multiples of " << known.n);
        const TruthFunction f = MultiplesOf(known.n);
        const BoundedForm exact = finder.FindSide(f, FormKind::ProductOfSums);
        EXPECT_TRUE(exact.proof.proven);
        EXPECT_EQ(exact.form.Cost(), known.least);
        EXPECT_TRUE(IsRightCover(exact.form, f));
        for (const std::uint64_t steps : {3u, 30u, 300u}) {
            const BoundedForm early = finder.FindSide(f, FormKind::ProductOfSums, SearchLimits{steps, {}});
            EXPECT_LE(early.proof.lowerBoundTerms, known.least.terms) << steps << " steps";
            EXPECT_TRUE(IsRightCover(early.form, f));
        }
    }
}

// The same limit gives the same answer, whatever the finder did before.
TEST(BoundedSearchTest, AStepLimitIsDeterministic)
{
    MinimalFormFinder first;
    MinimalFormFinder second;
    second.Find(MultiplesOf(3));
    const SearchLimits limits{40, {}};
    const BoundedForms a = first.Find(MultiplesOf(7), limits);
    const BoundedForms b = second.Find(MultiplesOf(7), limits);
    ExpectSameSide(a.forms.product, b.forms.product);
    EXPECT_EQ(a.product, b.product);
    EXPECT_FALSE(a.product.proven);
}

// Seeded functions of 6 to 8 variables: with every step limit, each side is
// a right cover; proven, it is the unlimited search's form; not proven, its
// bound is at most the least terms and a larger limit gets no worse a cover.
TEST(BoundedSearchTest, EveryLimitGivesRightCoversAndTheExactFormsOnceProven)
{
    std::mt19937 random(3301);
    MinimalFormFinder exact;
    MinimalFormFinder bounded;
    int unproven = 0;
    for (int sample = 0; sample < 24; ++sample) {
        const int n = 6 + sample % 3;
        std::string column;
        for (int row = 0; row < (1 << n); ++row) column += "10x"[random() % (sample % 2 == 0 ? 2 : 3)];
        SCOPED_TRACE(column);
        const TruthFunction f = *TruthFunction::FromColumn(column);
        const MinimalForms expected = exact.Find(f);
        for (const std::uint64_t steps : {1u, 3u, 30u, 0u}) {
            const BoundedForms found = bounded.Find(f, SearchLimits{steps, {}});
            EXPECT_EQ(found.forms.variables, n);
            for (const bool sum : {true, false}) {
                const TwoLevelForm& form = sum ? found.forms.sum : found.forms.product;
                const TwoLevelForm& least = sum ? expected.sum : expected.product;
                const SearchProof& proof = sum ? found.sum : found.product;
                EXPECT_TRUE(IsRightCover(form, f));
                if (proof.proven) {
                    ExpectSameSide(form, least);
                    EXPECT_EQ(proof.lowerBoundTerms, least.Cost().terms);
                } else {
                    ++unproven;
                    EXPECT_NE(steps, 0u);
                    EXPECT_LE(proof.lowerBoundTerms, least.Cost().terms);
                    EXPECT_GE(form.Cost(), least.Cost());
                }
            }
        }
    }
    EXPECT_GT(unproven, 10);  // the limits did end searches
}

// The sum is the ones alone, at once; the product takes minutes (ctest's
// time limit fails a side that searches both).
TEST(BoundedSearchTest, OneSideAloneCostsThatSideOnly)
{
    MinimalFormFinder finder;
    const TruthFunction f = OneModFive();
    const BoundedForm sum = finder.FindSide(f, FormKind::SumOfProducts);
    EXPECT_TRUE(sum.proof.proven);
    EXPECT_EQ(sum.form.kind, FormKind::SumOfProducts);
    EXPECT_EQ(sum.form.Cost(), (FormCost{51, 408}));
    EXPECT_TRUE(IsRightCover(sum.form, f));

    // Both sides of easier functions, one at a time, as Find gives them.
    for (const char* column : {"0110", "x1x10x0100010001", "xxxx", "1111", "0000"}) {
        SCOPED_TRACE(column);
        const TruthFunction g = *TruthFunction::FromColumn(column);
        const MinimalForms both = finder.Find(g);
        ExpectSameSide(finder.FindSide(g, FormKind::SumOfProducts).form, both.sum);
        ExpectSameSide(finder.FindSide(g, FormKind::ProductOfSums).form, both.product);
    }
    ExpectSameSide(finder.FindSide(MultiplesOf(11), FormKind::ProductOfSums).form,
                   finder.Find(MultiplesOf(11)).product);
}

// With limits, a stop requested before the call still gives a right cover.
TEST(BoundedSearchTest, AStopBeforeTheCallGivesTheFirstCover)
{
    MinimalFormFinder finder;
    std::stop_source source;
    source.request_stop();
    const TruthFunction f = OneModFive();
    const BoundedForms found = finder.Find(f, SearchLimits{0, source.get_token()});
    EXPECT_TRUE(found.sum.proven);  // its ones are its essentials: no search
    EXPECT_FALSE(found.product.proven);
    EXPECT_TRUE(IsRightCover(found.forms.sum, f));
    EXPECT_TRUE(IsRightCover(found.forms.product, f));
    EXPECT_LE(found.product.lowerBoundTerms, 50);
}

}  // namespace
}  // namespace kalvorin::test
