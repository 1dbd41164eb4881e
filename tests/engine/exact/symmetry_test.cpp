// SPDX-License-Identifier: MIT
// The symmetries of a function, against every cube map tried in turn; and
// the cover search with them, against the same search without: leaving out
// the images of the columns tried must change no cover.
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "exact/cover_search_p.h"
#include "exact/row_symmetries_p.h"
#include "minimal_forms.h"
#include "side_problem.h"

namespace kalvorin::minimal {
namespace {

TruthFunction MultiplesOf(int variables, int n, bool swapped = false, bool dontCares = false)
{
    return FunctionOf(variables, [&](int row) {
        if (dontCares && row % 3 == 2) return 'x';
        return (row % n == 0) != swapped ? '1' : '0';
    });
}

// Every permutation of the variables with every set of them complemented,
// kept when it sends each row to a row of the same value.
std::set<std::vector<int>> EveryMapKeeping(const TruthFunction& f)
{
    const int n = f.Variables();
    std::set<std::vector<int>> kept;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    do {
        for (int flips = 0; flips < (1 << n); ++flips) {
            std::vector<int> map(1 << n);
            bool keeps = true;
            for (int row = 0; row < (1 << n) && keeps; ++row) {
                int image = 0;
                for (int bit = 0; bit < n; ++bit)
                    if ((((row ^ flips) >> bit) & 1) != 0) image |= 1 << order[bit];
                map[row] = image;
                keeps = f.Ones().Test(row) == f.Ones().Test(image) &&
                        f.DontCares().Test(row) == f.DontCares().Test(image);
            }
            if (keeps) kept.insert(map);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return kept;
}

TEST(RowSymmetriesTest, FindsEveryMapThatKeepsTheFunction)
{
    std::mt19937 random(5);
    std::vector<TruthFunction> functions;
    for (int n = 2; n <= 16; ++n) functions.push_back(MultiplesOf(5, n));
    functions.push_back(MultiplesOf(5, 3, true, true));
    functions.push_back(FunctionOf(5, [](int row) { return std::popcount(unsigned(row)) % 2 ? '1' : '0'; }));
    functions.push_back(FunctionOf(5, [](int row) { return std::popcount(unsigned(row)) >= 3 ? '1' : 'x'; }));
    functions.push_back(FunctionOf(4, [](int row) { return row == 0 || row == 15 ? '0' : '1'; }));
    for (int i = 0; i < 6; ++i) functions.push_back(FunctionOf(5, [&](int) { return "01x"[random() % 3]; }));
    for (const TruthFunction& f : functions) {
        SCOPED_TRACE(f.Column());
        RowSymmetries symmetries(f);
        const std::vector<RowMap>& maps = symmetries.Maps();
        ASSERT_FALSE(maps.empty());
        std::set<std::vector<int>> found;
        for (const RowMap& map : maps) found.insert(std::vector<int>(map.begin(), map.begin() + (1 << f.Variables())));
        EXPECT_EQ(found.size(), maps.size());
        EXPECT_EQ(found, EveryMapKeeping(f));
        for (int row = 0; row < (1 << f.Variables()); ++row) EXPECT_EQ(maps[0][row], row);  // the identity first
    }
}

// A function that every map keeps has 8! 2^8 of them: too many to use.
TEST(RowSymmetriesTest, GivesNoneWhenThereAreTooMany)
{
    const TruthFunction f = FunctionOf(8, [](int row) { return row == 0 || row == 255 ? '0' : '1'; });
    EXPECT_TRUE(RowSymmetries(f).Maps().empty());
    // The multiples of 5 in 8 variables: 2304 maps, few enough.
    EXPECT_EQ(RowSymmetries(MultiplesOf(8, 5)).Maps().size(), 2304u);
}

// One side's primes and cover, as the finder solves it, with the
// function's symmetries or without.
std::vector<int> CoverOf(const TruthFunction& f, FormKind kind, bool symmetric)
{
    const SideProblem side = SideOf(f, kind);
    auto search = std::make_unique<CoverSearch>();
    RowSymmetries symmetries(f);
    std::vector<int> essentials;
    std::vector<int> cover;
    // Far more steps than either search takes: a search misled into a walk
    // that never ends fails here rather than on the test's time limit.
    const SearchLimits limits{1'000'000, {}};
    const SearchProof proof =
        search->Solve(side.rows, side.literals, side.toCover, essentials, cover, limits, 0, symmetric ? &symmetries : nullptr);
    EXPECT_TRUE(proof.proven) << search->Steps() << " steps";
    return cover;
}

// The hard products of the multiples families (and their swapped sums),
// where the search leaves out images: the same covers as without.
TEST(CoverSymmetryTest, LeavesEveryCoverAsItWas)
{
    struct Case {
        int variables;
        int n;
        bool swapped;
        bool dontCares;
    };
    const Case cases[] = {{8, 7, false, false}, {8, 9, false, false}, {8, 9, true, false}, {8, 13, false, false},
                          {7, 5, false, false}, {7, 9, true, true},   {8, 10, false, true}, {8, 7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variables << " variables, multiples of " << c.n
                                        << (c.swapped ? ", swapped" : "") << (c.dontCares ? ", don't-cares" : ""));
        const TruthFunction f = MultiplesOf(c.variables, c.n, c.swapped, c.dontCares);
        const FormKind kind = c.swapped ? FormKind::SumOfProducts : FormKind::ProductOfSums;
        EXPECT_EQ(CoverOf(f, kind, true), CoverOf(f, kind, false));
    }
}

}  // namespace
}  // namespace kalvorin::minimal
