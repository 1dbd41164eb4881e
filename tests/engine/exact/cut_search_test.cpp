// SPDX-License-Identifier: MIT
// The relaxation with Gomory's cuts: every cut holds for every cover of
// small random problems, found by trying every set of columns; the search by
// cuts gives the covers the search by its own bound gives; and the product
// of the multiples of 5 in 8 variables, which only the search by cuts
// proves within seconds.
#include <algorithm>
#include <bit>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "exact/cover_search_p.h"
#include "exact/cut_lp_p.h"
#include "minimal_forms.h"
#include "side_problem.h"

namespace kalvorin::minimal {
namespace {

struct Problem {
    int rows = 0;
    std::vector<std::vector<int>> columnRows;
    std::vector<int> cost;
};

// Columns of random rows, each row held by at least two columns.
Problem RandomProblem(std::mt19937& random)
{
    Problem p;
    p.rows = 6 + static_cast<int>(random() % 7);
    const int columns = 8 + static_cast<int>(random() % 7);
    p.columnRows.resize(columns);
    for (int r = 0; r < p.rows; ++r) {
        int held = 0;
        for (int c = 0; c < columns; ++c)
            if (random() % 3 == 0) {
                p.columnRows[c].push_back(r);
                ++held;
            }
        for (; held < 2; ++held) p.columnRows[random() % columns].push_back(r);
    }
    for (auto& rows : p.columnRows) {
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    for (int c = 0; c < columns; ++c) p.cost.push_back(1 + static_cast<int>(random() % 4));
    return p;
}

// Every set of columns that holds every row, as 0/1 columns.
std::vector<std::vector<int>> EveryCover(const Problem& p)
{
    const int columns = static_cast<int>(p.columnRows.size());
    std::vector<std::vector<int>> covers;
    for (unsigned set = 0; set < (1u << columns); ++set) {
        std::vector<char> held(p.rows, 0);
        for (int c = 0; c < columns; ++c)
            if ((set >> c) & 1)
                for (int r : p.columnRows[c]) held[r] = 1;
        if (std::find(held.begin(), held.end(), 0) != held.end()) continue;
        std::vector<int> x(columns);
        for (int c = 0; c < columns; ++c) x[c] = (set >> c) & 1;
        covers.push_back(x);
    }
    return covers;
}

bool Meets(const IntegerRow& row, const std::vector<int>& x)
{
    std::int64_t left = 0;
    for (std::size_t c = 0; c < x.size(); ++c) left += row.coef[c] * x[c];
    return left >= row.rhs;
}

int CostOf(const Problem& p, const std::vector<int>& x)
{
    int cost = 0;
    for (std::size_t c = 0; c < x.size(); ++c) cost += p.cost[c] * x[c];
    return cost;
}

// Rounds of cuts on random problems, some with a limit on the number of
// columns (a row of negative coefficients, as the search's count of terms):
// each cut holds for every cover within the limit, and the bound never
// passes the least cost.
TEST(CutLpTest, EveryCutHoldsForEveryCover)
{
    std::mt19937 random(2026);
    int cuts = 0;
    int lifted = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        const Problem p = RandomProblem(random);
        const int columns = static_cast<int>(p.columnRows.size());
        std::vector<std::vector<int>> covers = EveryCover(p);
        ASSERT_FALSE(covers.empty());
        CutLp lp;
        lp.Load(p.rows, p.columnRows, p.cost, 200);
        if (trial % 2 == 1) {
            int fewest = columns;
            for (const auto& x : covers) fewest = std::min(fewest, static_cast<int>(std::count(x.begin(), x.end(), 1)));
            const IntegerRow count{std::vector<std::int64_t>(columns, -1), -fewest};
            ASSERT_TRUE(lp.AddRow(count));
            std::erase_if(covers, [&](const std::vector<int>& x) { return !Meets(count, x); });
        }
        int least = 1 << 20;
        for (const auto& x : covers) least = std::min(least, CostOf(p, x));
        const int own = lp.Rows();
        double first = 0;
        double last = 0;
        for (int round = 0; round < 8; ++round) {
            ASSERT_EQ(lp.Solve({}), CutLp::Outcome::Optimal);
            last = lp.Bound();
            if (round == 0) first = last;
            EXPECT_LE(last, least + 1e-6);
            if (lp.AddGomoryCuts(10) == 0) break;
        }
        lifted += last > first + 1e-3;
        for (int k = own; k < lp.Rows(); ++k) {
            ++cuts;
            for (const auto& x : covers) ASSERT_TRUE(Meets(lp.Row(k), x)) << "cut " << k;
        }
    }
    EXPECT_GT(cuts, 150);  // the rounds did cut, and lift the bound
    EXPECT_GT(lifted, 10);
}

// A row that no cover meets: the relaxation finds the dual unbounded, and
// the ray's multipliers prove it.
TEST(CutLpTest, AnImpossibleRowIsProvenSo)
{
    const Problem p{3, {{0, 1}, {1, 2}, {0, 2}}, {1, 1, 1}};
    CutLp lp;
    lp.Load(p.rows, p.columnRows, p.cost, 10);
    ASSERT_EQ(lp.Solve({}), CutLp::Outcome::Optimal);
    EXPECT_NEAR(lp.Bound(), 1.5, 1e-6);
    // At most one column: no cover.
    ASSERT_TRUE(lp.AddRow({{-1, -1, -1}, -1}));
    ASSERT_EQ(lp.Solve({}), CutLp::Outcome::Infeasible);
    EXPECT_TRUE(lp.InfeasibleAbove(3));
}

struct Searched {
    std::vector<int> cover;
    bool proven = false;
    bool byCuts = false;
};

// One side's cover, with the search by cuts from `gap` terms short on, and
// the walk giving way to it past `walkSteps`.
Searched CoverOf(const TruthFunction& f, FormKind kind, int gap, std::uint64_t walkSteps = 20000)
{
    const SideProblem side = SideOf(f, kind);
    auto search = std::make_unique<CoverSearch>();
    search->SetCutSearchGap(gap);
    search->SetWalkTrialSteps(walkSteps);
    std::vector<int> essentials;
    Searched s;
    s.proven = search->Solve(side.rows, side.literals, side.toCover, essentials, s.cover, {2'000'000, {}}).proven;
    s.byCuts = search->SolvedByCuts();
    return s;
}

// Sent to the search by cuts wherever the top's long run leaves the core
// open, random functions of 7 and 8 variables (some with don't-cares) and
// the multiples families get the covers the search by its own bound gives:
// the least cost and the tie-break's choice among its covers.
TEST(CutSearchTest, GivesTheCoversOfTheSearchWithout)
{
    std::vector<TruthFunction> functions;
    std::mt19937 random(31);
    for (int i = 0; i < 160; ++i) {
        const int variables = i % 4 == 0 ? 7 : 8;
        const int mode = i % 4;
        functions.push_back(FunctionOf(variables, [&](int) {
            const unsigned r = random() % 10;
            if (mode == 1 && r < 2) return 'x';
            if (mode == 2) return r < 3 ? '1' : '0';
            return r < 5 ? '1' : '0';
        }));
    }
    for (int n : {3, 6, 7, 9, 11, 13})
        for (int variables : {6, 7}) functions.push_back(FunctionOf(variables, [&](int row) { return row % n == 0 ? '1' : '0'; }));
    int byCuts = 0;
    for (const TruthFunction& f : functions) {
        for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
            SCOPED_TRACE(testing::Message() << f.Column() << (kind == FormKind::SumOfProducts ? " sum" : " product"));
            const Searched before = CoverOf(f, kind, 1 << 20);
            const Searched cut = CoverOf(f, kind, 0);
            ASSERT_TRUE(before.proven);
            ASSERT_TRUE(cut.proven);
            EXPECT_FALSE(before.byCuts);
            EXPECT_EQ(cut.cover, before.cover);
            byCuts += cut.byCuts;
        }
    }
    EXPECT_GT(byCuts, 15);  // the path was taken, not given up
}

// The walk by the bound paused after a few steps, and ended by the search
// by cuts (or, where that gives up, by the walk run again): the same covers.
TEST(CutSearchTest, APausedWalkEndsOnTheSameCover)
{
    std::vector<TruthFunction> functions;
    std::mt19937 random(47);
    for (int i = 0; i < 40; ++i)
        functions.push_back(FunctionOf(6 + i % 3, [&](int) { return "01x"[random() % 7 < 3 ? 1 : random() % 5 == 0 ? 2 : 0]; }));
    for (int n : {7, 9, 11}) functions.push_back(FunctionOf(7, [&](int row) { return row % n == 0 ? '1' : '0'; }));
    int byCuts = 0;
    for (const TruthFunction& f : functions) {
        for (FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
            SCOPED_TRACE(testing::Message() << f.Column() << (kind == FormKind::SumOfProducts ? " sum" : " product"));
            const Searched whole = CoverOf(f, kind, 1 << 20, 1u << 30);
            ASSERT_TRUE(whole.proven);
            for (const std::uint64_t steps : {1u, 4u, 16u}) {
                const Searched paused = CoverOf(f, kind, 1 << 20, steps);
                ASSERT_TRUE(paused.proven);
                EXPECT_EQ(paused.cover, whole.cover) << steps << " steps";
                byCuts += paused.byCuts;
            }
        }
    }
    EXPECT_GT(byCuts, 60);
}

// The product of the second bit of the count of ones of 8 variables: 79
// sums of 7 literals and one of 8 (an integer-programming solver outside the
// project finds 79 and 554 for the same primes), with so many covers of that
// cost that the walk by the bound takes minutes; the walk by cuts, well
// within the steps given here.
TEST(CutSearchTest, EndsTheWalkOfASymmetricFunction)
{
    const TruthFunction f = FunctionOf(8, [](int row) { return (std::popcount(unsigned(row)) >> 1) & 1 ? '1' : '0'; });
    MinimalFormFinder finder;
    const BoundedForm found = finder.FindSide(f, FormKind::ProductOfSums, {200'000, {}});
    EXPECT_TRUE(found.proof.proven);
    EXPECT_EQ(found.form.Cost(), (FormCost{79, 554}));
    EXPECT_TRUE(((found.form.TrueRows(8) ^ f.Ones()) & f.CareRows()).Empty());
}

// The product of the multiples of 5 in 8 variables: 56 sums of 304 literals
// (the least numbers that an integer-programming solver outside the project
// finds for the same primes), proven within a fixed number of steps; the
// sum of the rows that are not multiples of 5 is its mirror.
TEST(CutSearchTest, ProvesTheProductOfTheMultiplesOfFive)
{
    const TruthFunction f = FunctionOf(8, [](int row) { return row % 5 == 0 ? '1' : '0'; });
    const TruthFunction g = FunctionOf(8, [](int row) { return row % 5 == 0 ? '0' : '1'; });
    MinimalFormFinder finder;
    for (const auto& [function, kind] : {std::pair{f, FormKind::ProductOfSums}, std::pair{g, FormKind::SumOfProducts}}) {
        const BoundedForm found = finder.FindSide(function, kind, {200'000, {}});
        EXPECT_TRUE(found.proof.proven);
        EXPECT_EQ(found.form.Cost(), (FormCost{56, 304}));
        const RowSet wrong = (found.form.TrueRows(8) ^ function.Ones()) & function.CareRows();
        EXPECT_TRUE(wrong.Empty());
    }
}

}  // namespace
}  // namespace kalvorin::minimal
