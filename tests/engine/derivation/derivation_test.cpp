// SPDX-License-Identifier: MIT
// The derivation is the textbook one and reaches the exact forms: every
// function of up to 3 variables and seeded ones of 4 to 6 against a brute
// force (the merging table, primes, essentials, every minimal solution, the
// reductions replayed and the way they end), functions of 7 and 8 against
// the exact engine, and textbook functions against their published
// derivations.
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "brute_force_covers.h"
#include "derivation.h"

namespace kalvorin::test {
namespace {

// Checks both sides of each derivation against answers computed separately: the brute force up to
// 6 variables, the exact engine up to 8, and fixed textbook results. Cubes become texts of '0',
// '1' and '-' so that all sources compare as plain strings. SideAgrees does the main work: it
// checks the merging table first, then primes, essentials and solutions, and last replays the
// reductions, whose taken primes WayEnds completes into full solutions. The helpers return
// assertion results, so the first mismatch carries its own message up to the test that reports it
// with the column.
std::string Text(const Cube& cube, int n)
{
    std::string text;
    for (char16_t c : CubeText(cube, n)) text += static_cast<char>(c);
    return text;
}

// Takes indexes into side.primes and keeps their order. The comparisons below are between ordered
// lists, so two solutions with the same primes in a different order would count as different.
std::vector<std::string> PrimeTexts(const DerivationSide& side, const std::vector<int>& primes)
{
    std::vector<std::string> texts;
    for (int p : primes) texts.push_back(Text(side.primes[p].cube, side.variables));
    return texts;
}

std::vector<std::string> CubeTexts(const std::vector<Cube>& cubes, int n)
{
    std::vector<std::string> texts;
    for (const Cube& cube : cubes) texts.push_back(Text(cube, n));
    return texts;
}

// Used for failure messages only: two cubes print as "[10-- 1-1-]", and an empty list as "[]".
std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
    return "[" + joined + "]";
}

// Gives the indexes in stored order, so a comparison of the resulting texts also checks that the
// derivation numbers its primes in term order.
std::vector<int> AllPrimes(const DerivationSide& side)
{
    std::vector<int> all(side.primes.size());
    for (std::size_t p = 0; p < all.size(); ++p) all[p] = static_cast<int>(p);
    return all;
}

// The numbers are zero-based indexes, while the failure messages add 1 to print the usual P1, P2
// and so on.
std::vector<int> EssentialNumbers(const DerivationSide& side)
{
    std::vector<int> numbers;
    for (const EssentialPrime& e : side.essentials) numbers.push_back(e.prime);
    return numbers;
}

// Column k holds each implicant with k free variables once, from two terms of
// neighbouring groups of column k - 1; a term is ticked exactly when a term
// of the next column holds it.
::testing::AssertionResult MergeTableHolds(const DerivationSide& side, std::uint64_t allowed)
{
    const int n = side.variables;
    for (std::size_t k = 0; k < side.columns.size(); ++k) {
        std::set<std::string> seen;
        // Starts at the lowest possible group and may only rise, which makes the terms of a column
        // run in order of their number of ones.
        int group = 0;
        for (const MergedTerm& term : side.columns[k].terms) {
            const std::string text = Text(term.cube, n);
            // The same cube can arise from several merges: rows 8,9 with 10,11 and rows 8,10 with
            // 9,11 both give 10--. It must still be listed once, and the count at the end of the
            // column relies on that.
            if (!seen.insert(text).second) return ::testing::AssertionFailure() << text << " twice";
            // `fixed` has one bit for each variable that is not a dash, so with 4 variables a term
            // of column 2, such as 10--, has two bits set.
            if (std::popcount(static_cast<unsigned>(term.cube.fixed)) != n - static_cast<int>(k))
                return ::testing::AssertionFailure() << text << " in column " << k;
            if (term.ones < group) return ::testing::AssertionFailure() << text << " out of its group";
            group = term.ones;
            // Dashes don't count towards the group: 1-1- has two ones and belongs to group 2.
            if (term.ones != std::popcount(static_cast<unsigned>(term.cube.values)))
                return ::testing::AssertionFailure() << text << " in group " << term.ones;
            // A term may hold rows of the target value and don't-cares, nothing else. The rows are
            // tested against a 64-bit mask, so this check is limited to 6 variables.
            const RowSet rows = term.cube.Rows(n);
            for (int row : rows.Rows())
                if (!((allowed >> row) & 1))
                    return ::testing::AssertionFailure() << text << " holds row " << row;
            // Column 0 holds single rows that come from no merge, so `from` is read only from
            // column 1 on. The first parent must be the one with fewer ones: 10-- comes from 100-
            // in group 1 and 101- in group 2, in that order, and their rows together must be
            // exactly its own.
            if (k > 0) {
                const MergedTerm& a = side.columns[k - 1].terms[term.from[0]];
                const MergedTerm& b = side.columns[k - 1].terms[term.from[1]];
                if ((a.cube.Rows(n) | b.cube.Rows(n)) != rows || b.ones != a.ones + 1)
                    return ::testing::AssertionFailure() << text << " not from its two terms";
            }
            // Stays false in the last column, so every term there must be unticked and hence a
            // prime.
            bool inNext = false;
            if (k + 1 < side.columns.size())
                for (const MergedTerm& next : side.columns[k + 1].terms)
                    inNext = inNext || rows.IsSubsetOf(next.cube.Rows(n));
            if (inNext != term.used) return ::testing::AssertionFailure() << text << " ticked wrongly";
            // An unticked term points at its entry in the list of primes; the cube there must be
            // the same one, or the P number shown beside the term would name another prime.
            if (!term.used && Text(side.primes[term.prime].cube, n) != text)
                return ::testing::AssertionFailure() << text << " named wrongly";
        }
        // Every implicant with k free variables: count them.
        int implicants = 0;
        // Walks over all pairs of masks and skips those with a value bit on a free variable, so
        // each cube is met once. The terms above were shown to be distinct implicants with k free
        // variables, so equal counts prove that none is absent. For the column 000010001x1110x1
        // the counts are 8, 10 and 3.
        for (unsigned fixed = 0; fixed < (1u << n); ++fixed) {
            if (std::popcount(fixed) != n - static_cast<int>(k)) continue;
            for (unsigned values = 0; values < (1u << n); ++values) {
                if ((values & ~fixed) != 0) continue;
                const RowSet rows =
                    Cube{static_cast<std::uint8_t>(fixed), static_cast<std::uint8_t>(values)}.Rows(n);
                bool in = true;
                for (int row : rows.Rows()) in = in && ((allowed >> row) & 1);
                implicants += in ? 1 : 0;
            }
        }
        if (implicants != static_cast<int>(side.columns[k].terms.size()))
            return ::testing::AssertionFailure() << implicants << " implicants in column " << k;
    }
    return ::testing::AssertionSuccess();
}

// Replays the reductions on the reduced chart, each checked as it is made,
// and returns the primes the way takes (essentials and secondary ones).
::testing::AssertionResult ReductionsReplay(const DerivationSide& side, std::vector<int>& taken)
{
    // The replay keeps its own state, the rows still to cover and the primes still in play, and
    // starts from the reduced chart, where the essentials have already done their part. That is
    // why `taken` begins with the essentials while `alive` is filled from reducedPrimes alone.
    RowSet rows = side.reducedRows;
    std::vector<bool> alive(side.primes.size(), false);
    for (int p : side.reducedPrimes) alive[p] = true;
    taken = EssentialNumbers(side);
    // Reads `alive` by reference, so it sees the state after the steps replayed so far. The result
    // is in ascending order, which both the comparison with a single prime and std::includes below
    // depend on.
    auto holders = [&](int row) {
        std::vector<int> h;
        for (std::size_t p = 0; p < alive.size(); ++p)
            if (alive[p] && side.primes[p].rows.Test(row)) h.push_back(static_cast<int>(p));
        return h;
    };
    // Each step is judged on the state its predecessors left, so the order matters. In the
    // don't-care example row 8 is held by P1 and P3; only after P3 is removed as dominated is P1
    // alone on it and valid as a secondary essential.
    for (const Reduction& r : side.reductions) {
        switch (r.kind) {
        case ReductionKind::SecondaryEssential:
            if (!rows.Test(r.row) || holders(r.row) != std::vector<int>{r.prime})
                return ::testing::AssertionFailure() << "P" << r.prime + 1 << " not alone on row " << r.row;
            // The step must record just the rows it newly covers, not all the chart rows of the
            // prime.
            if (r.rows != (side.ChartRows(r.prime) & rows))
                return ::testing::AssertionFailure() << "rows covered";
            rows -= r.rows;
            alive[r.prime] = false;
            taken.push_back(r.prime);
            break;
        case ReductionKind::DominatedPrime: {
            // Only rows still to be covered count, so a prime can be dominated even if it once
            // covered a row the other does not. With row 8 left, P1 (10--) dominates P3 (1--0):
            // both cover it and both have two literals. The dominating prime may not have more
            // literals, or removing the other could lose a cheaper solution.
            const RowSet mine = side.ChartRows(r.prime) & rows;
            if (!alive[r.prime] || !alive[r.byPrime] || !mine.IsSubsetOf(side.ChartRows(r.byPrime)) ||
                side.primes[r.byPrime].cube.Literals() > side.primes[r.prime].cube.Literals())
                return ::testing::AssertionFailure() << "P" << r.prime + 1 << " not dominated";
            alive[r.prime] = false;
            break;
        }
        // The row that goes is the one with more holders: whichever prime is taken for byRow also
        // covers it. The two rows must differ, since any row trivially dominates itself, and both
        // must still be present, so that of two rows with equal holders one remains.
        case ReductionKind::DominatingRow: {
            const std::vector<int> narrow = holders(r.byRow);
            const std::vector<int> wide = holders(r.row);
            if (!rows.Test(r.row) || !rows.Test(r.byRow) || r.row == r.byRow ||
                !std::includes(wide.begin(), wide.end(), narrow.begin(), narrow.end()))
                return ::testing::AssertionFailure() << "row " << r.row << " not dominating";
            rows.Reset(r.row);
            break;
        }
        // A prime may go once no remaining row needs it, for instance after a secondary essential
        // has taken the rows it covered.
        case ReductionKind::EmptyPrime:
            if (!alive[r.prime] || !(side.ChartRows(r.prime) & rows).Empty())
                return ::testing::AssertionFailure() << "P" << r.prime + 1 << " not empty";
            alive[r.prime] = false;
            break;
        }
    }
    // What the replay leaves must be exactly the recorded core, which is empty when the reductions
    // alone solve the chart.
    if (rows != side.coreRows) return ::testing::AssertionFailure() << "core rows";
    std::vector<int> core;
    for (std::size_t p = 0; p < alive.size(); ++p)
        if (alive[p]) core.push_back(static_cast<int>(p));
    if (core != side.corePrimes) return ::testing::AssertionFailure() << "core primes";
    return ::testing::AssertionSuccess();
}

// The ways the derivation ends: the primes taken with each cheapest Petrick
// product, or with the search's cover, are minimal solutions.
std::vector<std::vector<std::string>> WayEnds(const DerivationSide& side, const std::vector<int>& taken)
{
    // An end is the part chosen after the reductions: nothing for an empty core, a Petrick
    // product, or the cover found by the search. The first `cheapest` products are the ones
    // expected to be minimal; in the cyclic example that is 2 out of 5.
    std::vector<std::vector<int>> ends;
    if (side.coreRows.Empty()) ends.push_back({});
    if (side.petrick)
        for (int k = 0; k < side.petrick->cheapest; ++k) ends.push_back(side.petrick->products[k]);
    if (side.search) ends.push_back(side.search->chosen);
    std::vector<std::vector<std::string>> solutions;
    // Copied rather than referenced, because the taken primes are appended to it.
    for (std::vector<int> end : ends) {
        end.insert(end.end(), taken.begin(), taken.end());
        // Primes are taken in the order of the steps, but solutions are compared in term order. In
        // the don't-care example the indexes 1, 3, 0 become 0, 1, 3, that is P1, P2, P4.
        std::sort(end.begin(), end.end());
        solutions.push_back(PrimeTexts(side, end));
    }
    return solutions;
}

::testing::AssertionResult SideAgrees(const DerivationSide& side, const TwoLevelForm& engine,
                                      const std::string& column, char target)
{
    const int n = side.variables;
    BruteCovers brute = BruteForceCovers(column, target);
    // With no row to cover, the brute force answers with the empty cover, which read as a product
    // would be the constant 1. The cube of dashes stands for a sum without literals, the constant
    // 0, which agrees with the empty sum on the other side.
    if (column.find_first_not_of('x') == std::string::npos && target == '0')
        brute.minimal = {{std::string(n, '-')}};  // no care row: the product is the single empty sum

    std::uint64_t allowed = 0;
    for (std::size_t row = 0; row < column.size(); ++row)
        if (column[row] == target || column[row] == 'x') allowed |= std::uint64_t{1} << row;
    // Returning the inner result unchanged keeps its message, so the report names the term that
    // failed.
    if (auto holds = MergeTableHolds(side, allowed); !holds) return holds;

    const std::vector<std::string> primes = PrimeTexts(side, AllPrimes(side));
    if (primes != brute.primes) return ::testing::AssertionFailure() << "primes " << Joined(primes);
    if (primes != CubeTexts(engine.primes, n))
        return ::testing::AssertionFailure() << "primes not the engine's";
    const std::vector<std::string> essentials = PrimeTexts(side, EssentialNumbers(side));
    if (essentials != brute.essentials)
        return ::testing::AssertionFailure() << "essentials " << Joined(essentials);
    if (essentials != CubeTexts(engine.essentials, n))
        return ::testing::AssertionFailure() << "essentials not the engine's";

    // Turning the solutions into a set of texts drops repeats, so a smaller set betrays a solution
    // listed twice.
    std::set<std::vector<std::string>> solutions;
    for (const std::vector<int>& s : side.solutions) solutions.insert(PrimeTexts(side, s));
    if (solutions.size() != side.solutions.size()) return ::testing::AssertionFailure() << "a solution twice";
    // Past the listed count, the first ones listed.
    const std::size_t listed = std::min<std::size_t>(brute.minimal.size(), MaxListedSolutions);
    // The count covers all minimal solutions even when the list is cut at MaxListedSolutions, and
    // it must be flagged as exact. Below that limit, distinct solutions of the right number that
    // all occur in the brute force's set are the whole set.
    if (side.solutionCount != brute.minimal.size() || !side.solutionCountExact || solutions.size() != listed)
        return ::testing::AssertionFailure() << side.solutionCount << " solutions, " << solutions.size()
                                             << " listed, expected " << brute.minimal.size();
    for (const auto& s : solutions)
        if (!brute.minimal.contains(s)) return ::testing::AssertionFailure() << "not minimal: " << Joined(s);
    // `shown` is an index into the solutions. Its cover must match the engine's term by term, so
    // that the derivation explains the very form the engine gives.
    if (PrimeTexts(side, side.solutions[side.shown]) != CubeTexts(engine.terms, n))
        return ::testing::AssertionFailure() << "shown " << side.shown << " is not the engine's cover";

    std::vector<int> taken;
    if (auto replayed = ReductionsReplay(side, taken); !replayed) return replayed;
    // Without rows to cover there is no way to follow to an end: for an all-'x' product the
    // expected cover is the cube of dashes, which no reduction takes.
    if (side.rowsToCover.Empty()) return ::testing::AssertionSuccess();  // no chart
    for (const auto& end : WayEnds(side, taken))
        if (!brute.minimal.contains(end))
            return ::testing::AssertionFailure() << "the way ends in " << Joined(end);
    return ::testing::AssertionSuccess();
}

// Each column is checked for both values: the sum against the rows with '1', the product against
// the rows with '0'.
class DerivationAgainstBruteForce : public ::testing::Test {
protected:
    // False after the first mismatch, so that one fault gives one report.
    bool Check(const std::string& column)
    {
        // The result is dereferenced without a check, so callers must pass a valid column: a power
        // of two in length, made of '0', '1' and 'x'.
        const TruthFunction f = *TruthFunction::FromColumn(column);
        const Derivation d = finder_.Derive(f);
        const MinimalForms forms = engine_.Find(f);
        const auto sum = SideAgrees(d.sum, forms.sum, column, '1');
        EXPECT_TRUE(sum) << "sum of " << column;
        const auto product = SideAgrees(d.product, forms.product, column, '0');
        EXPECT_TRUE(product) << "product of " << column;
        // Both sides have been checked by now, so a failing sum does not hide a failing product of
        // the same column.
        return sum && product;
    }

    // One finder and one engine serve all columns of a test, so anything carried over from one
    // function to the next would show up as a mismatch.
    DerivationFinder finder_;
    MinimalFormFinder engine_;
};

TEST_F(DerivationAgainstBruteForce, EveryFunctionOfUpToThreeVariables)
{
    // Starts at 0 variables, where the column is a single character and a cube is an empty text.
    for (int n = 0; n <= 3; ++n) {
        const int rows = 1 << n;
        int codes = 1;
        for (int r = 0; r < rows; ++r) codes *= 3;
        for (int code = 0; code < codes; ++code) {
            std::string column;
            // Reads the code as a number in base 3 with row 0 as its lowest digit: with two rows,
            // code 5 gives "x1". The codes run through 3, 9, 81 and 6561 columns, 6654 in all.
            for (int r = 0, c = code; r < rows; ++r, c /= 3) column += "01x"[c % 3];
            if (!Check(column)) return;
        }
    }
}

TEST_F(DerivationAgainstBruteForce, SeededFunctionsOfFourToSixVariables)
{
    // The seed is fixed and the standard defines the generator's output, so a failing column comes
    // back on every run. Taking the remainder avoids the library distributions, whose results may
    // differ between implementations.
    std::mt19937 random(2323);
    // The counts fall as the brute force grows dearer: it tries 81 cubes for 4 variables and 729
    // for 6, before any sets of primes.
    for (const auto& [n, count] : {std::pair{4, 300}, std::pair{5, 100}, std::pair{6, 30}}) {
        for (int i = 0; i < count; ++i) {
            std::string column;
            for (int r = 0; r < (1 << n); ++r) {
                // Of the eight values three give '1', three '0' and two 'x', so about a quarter of
                // the rows are don't-cares.
                const unsigned draw = random() % 8;
                column += draw < 3 ? '1' : draw < 6 ? '0' : 'x';
            }
            if (!Check(column)) return;
        }
    }
}

// Functions of 7 and 8 variables against the exact engine alone: the same
// primes and essentials, the engine's cover shown, every listed solution a
// cover of its cost, and as many listed as counted (up to the list's size).
TEST(DerivationAgainstEngine, SeededFunctionsOfSevenAndEightVariables)
{
    std::mt19937 random(2324);
    DerivationFinder finder;
    MinimalFormFinder engine;
    for (int i = 0; i < 16; ++i) {
        // Alternates between the two sizes, eight functions of each. Their 128 or 256 rows do not
        // fit the 64-bit masks of the brute force, so the engine is the only reference here.
        const int n = 7 + i % 2;
        std::string column;
        for (int r = 0; r < (1 << n); ++r) {
            const unsigned draw = random() % 8;
            column += draw < 3 ? '1' : draw < 6 ? '0' : 'x';
        }
        const TruthFunction f = *TruthFunction::FromColumn(column);
        const Derivation d = finder.Derive(f);
        const MinimalForms forms = engine.Find(f);
        // Pairs of pointers let one loop body check the sum and then the product without copying
        // either.
        for (const auto& [side, form] :
             {std::pair{&d.sum, &forms.sum}, std::pair{&d.product, &forms.product}}) {
            ASSERT_EQ(PrimeTexts(*side, AllPrimes(*side)), CubeTexts(form->primes, n)) << column;
            ASSERT_EQ(PrimeTexts(*side, EssentialNumbers(*side)), CubeTexts(form->essentials, n)) << column;
            ASSERT_EQ(PrimeTexts(*side, side->solutions[side->shown]), CubeTexts(form->terms, n)) << column;
            EXPECT_EQ(side->cost, form->Cost());
            std::set<std::vector<int>> distinct(side->solutions.begin(), side->solutions.end());
            EXPECT_EQ(distinct.size(), side->solutions.size());
            // Together with the check for distinct solutions, this makes the list complete
            // whenever the count is within the limit.
            EXPECT_EQ(side->solutions.size(),
                      std::min<std::uint64_t>(side->solutionCount, MaxListedSolutions));
            for (const std::vector<int>& solution : side->solutions) {
                // Rebuilds the solution as a form of the same kind, so that its cost and its rows
                // are worked out from the terms alone rather than taken from the derivation.
                TwoLevelForm candidate{side->kind, {}, {}, {}};
                for (int p : solution) candidate.terms.push_back(side->primes[p].cube);
                ASSERT_EQ(candidate.Cost(), form->Cost()) << column;
                // The exclusive or marks rows where the candidate and the function differ, and the
                // mask drops the don't-cares, where either value will do. Both kinds compare with
                // the ones, since the candidate carries its kind.
                const RowSet wrong = (candidate.TrueRows(n) ^ f.Ones()) & f.CareRows();
                ASSERT_TRUE(wrong.Empty()) << column << " wrong on row " << wrong.First();
            }
        }
    }
}

// Every minimal sum and product as forms, the one "Somme minimale" and
// "Produit minimal" print first.
TEST(DerivationSolutionFormsTest, ListTheShownOneFirst)
{
    // This function has two minimal sums, because row 8 can go to either of two primes, so the
    // order of the list is really put to the test.
    const TruthFunction f = *TruthFunction::FromColumn("000010001x1110x1");
    DerivationFinder finder;
    const Derivation d = finder.Derive(f);
    MinimalFormFinder engine;
    const MinimalForms forms = engine.Find(f);
    std::vector<std::u16string> sums;
    for (const TwoLevelForm& form : SolutionForms(d.sum)) sums.push_back(FormText(u"X", u"abcd", form));
    EXPECT_EQ(sums, (std::vector<std::u16string>{u"X=(a./b)+(a.c)+(b./c./d)", u"X=(a.c)+(a./d)+(b./c./d)"}));
    // The printed line must equal the label followed by the first form, which ties the order of
    // the list to what the user sees as the result.
    EXPECT_EQ(u"Somme minimale : " + sums.front(), MinimalSumLine(u"X", u"abcd", forms));
    const std::vector<TwoLevelForm> products = SolutionForms(d.product);
    ASSERT_EQ(products.size(), d.product.solutionCount);
    EXPECT_EQ(u"Produit minimal : " + FormText(u"X", u"abcd", products.front()),
              MinimalProductLine(u"X", u"abcd", forms));
}

// Published derivations: the chart with a cyclic core that Petrick's method
// is shown on, the Quine–McCluskey example with don't-cares and two minimal
// sums, and a textbook's sum and product of one function.
struct TextbookCase {
    const char* name;
    std::string column;
    // True selects the sum side of the derivation, false the product side; the other side is not
    // checked by that case.
    bool sum;
    // Entry k counts the terms with k free variables, ticked ones included.
    std::vector<std::size_t> columnSizes;  // of the merging table
    std::vector<std::string> primes;
    std::vector<std::string> essentials;
    std::vector<ReductionKind> reductions;
    int petrickProducts;  // 0: no Petrick
    int petrickCheapest;
    std::set<std::vector<std::string>> solutions;
    std::vector<std::string> shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextbookCase. It makes a failing case print its name.
void PrintTo(const TextbookCase& c, std::ostream* os) { *os << c.name; }

class DerivationTextbookTest : public ::testing::TestWithParam<TextbookCase> {};

TEST_P(DerivationTextbookTest, FollowsThePublishedDerivation)
{
    const TextbookCase& c = GetParam();
    DerivationFinder finder;
    const Derivation d = finder.Derive(*TruthFunction::FromColumn(c.column));
    const DerivationSide& side = c.sum ? d.sum : d.product;
    std::vector<std::size_t> sizes;
    for (const MergeColumn& column : side.columns) sizes.push_back(column.terms.size());
    EXPECT_EQ(sizes, c.columnSizes);
    EXPECT_EQ(PrimeTexts(side, AllPrimes(side)), c.primes);
    EXPECT_EQ(PrimeTexts(side, EssentialNumbers(side)), c.essentials);
    std::vector<ReductionKind> kinds;
    for (const Reduction& r : side.reductions) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, c.reductions);
    // An absent Petrick step counts as 0 products, so cases that never reach a cyclic core also
    // assert that the step was not recorded.
    EXPECT_EQ(side.petrick ? static_cast<int>(side.petrick->products.size()) : 0, c.petrickProducts);
    EXPECT_EQ(side.petrick ? side.petrick->cheapest : 0, c.petrickCheapest);
    std::set<std::vector<std::string>> solutions;
    for (const std::vector<int>& s : side.solutions) solutions.insert(PrimeTexts(side, s));
    // Compared as sets, so the order of the solutions is free here; the one to be shown is pinned
    // separately below.
    EXPECT_EQ(solutions, c.solutions);
    EXPECT_EQ(side.solutionCount, c.solutions.size());
    EXPECT_EQ(PrimeTexts(side, side.solutions[side.shown]), c.shown);
}

// Cubes on a product side hold rows with '0': in the last case 11-- holds rows 12 to 15 and reads
// as the factor A'+B'. There -11- is prime but not essential, yet no reduction is expected, since
// the three essentials already cover all nine rows.
INSTANTIATE_TEST_SUITE_P(Published, DerivationTextbookTest,
                         ::testing::Values(
                             // Σm(0,1,2,5,6,7): six primes, none essential; Petrick's product
                             // (K+L)(K+M)(L+N)(M+P)(N+Q)(P+Q) gives KNP + LMQ + KLPQ + KMNQ + LMNP.
                             TextbookCase{"cyclic core",
                                          "11100111",
                                          true,
                                          {6, 6},
                                          {"00-", "0-0", "11-", "1-1", "-01", "-10"},
                                          {},
                                          {},
                                          5,
                                          2,
                                          {{"00-", "1-1", "-10"}, {"0-0", "11-", "-01"}},
                                          {"00-", "1-1", "-10"}},
                             // Σm(4,8,10,11,12,15) + d(9,14): essentials m(4,12) and
                             // m(10,11,14,15); row 8 left to m(8,9,10,11) or m(8,10,12,14).
                             TextbookCase{"don't-cares and two minimal sums",
                                          "000010001x1110x1",
                                          true,
                                          {8, 10, 3},
                                          {"10--", "1-1-", "1--0", "-100"},
                                          {"1-1-", "-100"},
                                          {ReductionKind::DominatedPrime, ReductionKind::SecondaryEssential},
                                          0,
                                          0,
                                          {{"10--", "1-1-", "-100"}, {"1-1-", "1--0", "-100"}},
                                          {"10--", "1-1-", "-100"}},
                             // Σm(0,1,2,5,8,9,10) = B'D' + B'C' + A'C'D = (A'+B')(C'+D')(B'+D).
                             TextbookCase{"sum of a textbook function",
                                          "1110010011100000",
                                          true,
                                          {7, 8, 2},
                                          {"0-01", "-00-", "-0-0"},
                                          {"0-01", "-00-", "-0-0"},
                                          {},
                                          0,
                                          0,
                                          {{"0-01", "-00-", "-0-0"}},
                                          {"0-01", "-00-", "-0-0"}},
                             TextbookCase{"product of a textbook function",
                                          "1110010011100000",
                                          false,
                                          {9, 12, 4},
                                          {"11--", "-11-", "-1-0", "--11"},
                                          {"11--", "-1-0", "--11"},
                                          {},
                                          0,
                                          0,
                                          {{"11--", "-1-0", "--11"}},
                                          {"11--", "-1-0", "--11"}}));

}  // namespace
}  // namespace kalvorin::test
