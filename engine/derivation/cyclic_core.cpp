// SPDX-License-Identifier: MIT
#include "cyclic_core_p.h"

#include <algorithm>
#include <bit>

namespace kalvorin::derivation {

namespace {

// A product of the expansion: a set of the core's primes by their place in
// corePrimes.
using Product = std::vector<std::uint64_t>;

// Settles the cyclic core, the part of the chart that the reductions can't simplify. ExpandPetrick
// multiplies out one sum per row and gives up beyond set sizes; SearchCore then hands the same
// rows and primes to the cover search and adds a set of disjoint rows as a lower bound. During the
// expansion a product is a bit set over places in corePrimes, with the same number of words for
// each, and results are turned back into prime numbers before they leave.
bool Within(const Product& a, const Product& b)
{
    for (std::size_t w = 0; w < a.size(); ++w)
        if ((a[w] & ~b[w]) != 0) return false;
    return true;
}

int Size(const Product& p)
{
    int size = 0;
    for (std::uint64_t word : p) size += std::popcount(word);
    return size;
}

// Drops the products that hold another (duplicates included): X+X.Y = X.
std::vector<Product> Absorbed(std::vector<Product> products)
{
    // Sorting by size puts a product after those that could absorb it, so comparing with the kept
    // ones is enough. From {0,1}, {0}, {0,2} just {0} remains; of equal products the first stays.
    std::stable_sort(products.begin(), products.end(),
                     [](const Product& a, const Product& b) { return Size(a) < Size(b); });
    std::vector<Product> kept;
    for (Product& p : products) {
        const bool absorbed =
            std::any_of(kept.begin(), kept.end(), [&](const Product& k) { return Within(k, p); });
        if (!absorbed) kept.push_back(std::move(p));
    }
    return kept;
}


}  // namespace

std::optional<PetrickExpansion> ExpandPetrick(const DerivationSide& side)
{
    // The size check comes before any work, so a large core costs nothing here.
    if (side.coreRows.Count() > PetrickMaxRows) return std::nullopt;
    const std::vector<int>& primes = side.corePrimes;
    const int count = static_cast<int>(primes.size());
    const std::size_t words = (count + 63) / 64;

    PetrickExpansion expansion;
    expansion.rows = side.coreRows.Rows();
    // The expansion starts from one empty product, the neutral 1, which the first sum turns into
    // one product per prime. Each core row needs a holder among the core primes: an empty sum
    // would leave no products at all, and the front() below needs one.
    std::vector<Product> products{Product(words, 0)};
    for (int row : expansion.rows) {
        std::vector<int> sum;
        Product inSum(words, 0);
        for (int i = 0; i < count; ++i) {
            if (!side.primes[primes[i]].rows.Test(row)) continue;
            sum.push_back(primes[i]);
            inSum[i / 64] |= std::uint64_t{1} << (i % 64);
        }
        // sums[k] belongs to rows[k], as both follow the same row order.
        expansion.sums.push_back(sum);

        std::vector<Product> next;
        for (const Product& product : products) {
            bool holds = false;
            for (std::size_t w = 0; w < words; ++w) holds = holds || (product[w] & inSum[w]) != 0;
            // The product already covers the row, so extending it would just make products that
            // Absorbed drops again. For (P0+P1)(P1+P2), {1} stays as it is while {0} grows to
            // {0,1} and {0,2}; absorption leaves {1} and {0,2}.
            if (holds) {  // X.(X+Y) = X
                next.push_back(product);
                continue;
            }
            for (int i = 0; i < count; ++i) {
                if (((inSum[i / 64] >> (i % 64)) & 1u) == 0) continue;
                Product longer = product;
                longer[i / 64] |= std::uint64_t{1} << (i % 64);
                next.push_back(std::move(longer));
            }
        }
        products = Absorbed(std::move(next));
        // The limit applies after absorption, so the list before it may be longer for a moment.
        if (static_cast<int>(products.size()) > PetrickMaxProducts) return std::nullopt;
    }

    for (const Product& product : products) {
        std::vector<int> terms;
        for (int i = 0; i < count; ++i)
            if ((product[i / 64] >> (i % 64)) & 1u) terms.push_back(primes[i]);
        expansion.products.push_back(std::move(terms));
    }
    std::sort(expansion.products.begin(), expansion.products.end(),
              [&](const std::vector<int>& a, const std::vector<int>& b) {
                  const FormCost ca = side.CostOf(a);
                  const FormCost cb = side.CostOf(b);
                  // Equal costs fall back to comparing the prime numbers, which makes the order
                  // independent of how the products arose.
                  return ca != cb ? ca < cb : a < b;
              });
    const FormCost least = side.CostOf(expansion.products.front());
    // The products are sorted by cost, so the ties for the least stand at the front: costs 4, 4, 5
    // stop the loop at the third.
    while (expansion.cheapest < static_cast<int>(expansion.products.size()) &&
           side.CostOf(expansion.products[expansion.cheapest]) == least)
        ++expansion.cheapest;
    return expansion;
}

bool SearchCore(DerivationSide& side, minimal::CoverSearch& search, const std::stop_token& stop)
{
    std::vector<RowSet> columnRows;
    std::vector<std::uint8_t> literals;
    for (int p : side.corePrimes) {
        // Column c of the search is corePrimes[c], and its rows are cut down to the core, since
        // rows outside it are already dealt with.
        columnRows.push_back(side.ChartRows(p) & side.coreRows);
        literals.push_back(static_cast<std::uint8_t>(side.primes[p].cube.Literals()));
    }
    std::vector<int> essentials;
    std::vector<int> cover;
    // With no step limit, only a stop leaves the cover unproven.
    if (!search.Solve(columnRows, literals, side.coreRows, essentials, cover, SearchLimits{0, stop}).proven)
        return false;
    CoreSearch result;
    // The cover comes back as column places and is translated to prime numbers, which CostOf and
    // the writers work with.
    for (int c : cover) result.chosen.push_back(side.corePrimes[c]);
    result.cost = side.CostOf(result.chosen);
    result.disjointRows = DisjointRows(side, side.coreRows, side.corePrimes);
    // side.search is set once the result is complete, so a stopped search leaves it untouched.
    side.search = std::move(result);
    return true;
}

std::vector<int> DisjointRows(const DerivationSide& side, const RowSet& rows, const std::vector<int>& primes)
{
    struct Held {
        int row;
        std::vector<int> holders;
    };
    std::vector<Held> held;
    for (int row : rows.Rows()) {
        Held h{row, {}};
        for (int p : primes)
            if (side.primes[p].rows.Test(row)) h.holders.push_back(p);
        held.push_back(std::move(h));
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const Held& a, const Held& b) { return a.holders.size() < b.holders.size(); });
    std::vector<bool> taken(side.primes.size(), false);
    std::vector<int> disjoint;
    for (const Held& h : held) {
        // One shared prime is enough to reject a row. With rows 1, 2, 3 held by {0,1}, {1,2},
        // {2,3}, row 1 is taken, row 2 fails on prime 1 and row 3 passes, so a cover needs at
        // least two terms. The greedy choice gives a valid bound, though not necessarily the best
        // one.
        if (std::any_of(h.holders.begin(), h.holders.end(), [&](int p) { return taken[p]; })) continue;
        for (int p : h.holders) taken[p] = true;
        disjoint.push_back(h.row);
    }
    // The rows were picked by number of holders; callers get them in ascending order.
    std::sort(disjoint.begin(), disjoint.end());
    return disjoint;
}

}  // namespace kalvorin::derivation
