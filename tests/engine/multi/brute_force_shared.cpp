// SPDX-License-Identifier: MIT
#include "brute_force_shared.h"

#include <cstdint>

namespace kalvorin::test {
namespace {

struct Prime {
    std::string text;
    std::uint32_t rows = 0;  // bit 8 * output + row: the (output, row) pairs to cover it covers
    unsigned outputs = 0;    // its tag
    int literals = 0;
};

// Every cube of n inputs, in term order: per input '0', then '1', then '-'.
std::vector<std::string> AllCubes(int n)
{
    std::vector<std::string> cubes{""};
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> longer;
        for (const std::string& cube : cubes)
            for (char c : {'0', '1', '-'}) longer.push_back(cube + c);
        cubes = longer;
    }
    return cubes;
}

bool Holds(const std::string& cube, int n, int row)
{
    for (int i = 0; i < n; ++i) {
        const char bit = ((row >> (n - 1 - i)) & 1) ? '1' : '0';
        if (cube[i] != '-' && cube[i] != bit) return false;
    }
    return true;
}

// The first set of columns of `k` columns in term order (positions in
// `columns`) that covers `rows` with the fewest literals, by trying every
// set, the smallest first; ties go to the first set in that order.
std::vector<int> LeastCover(const std::vector<Prime>& columns, std::uint32_t rows)
{
    const int count = static_cast<int>(columns.size());
    for (int k = 0; k <= count; ++k) {
        std::vector<int> pick(k);
        for (int i = 0; i < k; ++i) pick[i] = i;
        std::vector<int> best;
        int bestLiterals = 1 << 30;
        bool any = false;
        for (;;) {
            std::uint32_t covered = 0;
            int literals = 0;
            for (int i : pick) {
                covered |= columns[i].rows;
                literals += columns[i].literals;
            }
            if ((rows & ~covered) == 0 && literals < bestLiterals) {
                any = true;
                best = pick;
                bestLiterals = literals;
            }
            int i = k - 1;
            while (i >= 0 && pick[i] == count - k + i) --i;
            if (i < 0) break;
            ++pick[i];
            for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
        }
        if (any) return best;
    }
    return {};
}

}  // namespace

BruteSharedCover BruteForceSharedCover(const SmallDesign& design, bool sumOfProducts)
{
    const int n = design.inputs;
    const int m = static_cast<int>(design.columns.size());
    const char one = sumOfProducts ? '1' : '0';
    std::uint32_t toCover = 0;
    for (int j = 0; j < m; ++j)
        for (int r = 0; r < (1 << n); ++r)
            if (design.columns[j][r] == one) toCover |= 1u << (8 * j + r);

    // (cube, outputs) is an implicant when each of the outputs is `one` or x
    // on all the cube's rows; a prime when no other implicant has a larger
    // or equal cube and a larger or equal set of outputs.
    const std::vector<std::string> cubes = AllCubes(n);
    auto implicant = [&](const std::string& cube, unsigned outputs) {
        for (int j = 0; j < m; ++j) {
            if (!((outputs >> j) & 1)) continue;
            for (int r = 0; r < (1 << n); ++r)
                if (Holds(cube, n, r) && design.columns[j][r] != one && design.columns[j][r] != 'x')
                    return false;
        }
        return true;
    };
    auto within = [&](const std::string& small, const std::string& large) {
        for (int i = 0; i < n; ++i)
            if (large[i] != '-' && large[i] != small[i]) return false;
        return true;
    };
    std::vector<Prime> primes;
    for (const std::string& cube : cubes) {
        for (unsigned outputs = 1; outputs < (1u << m); ++outputs) {
            if (!implicant(cube, outputs)) continue;
            bool prime = true;
            for (const std::string& larger : cubes)
                for (unsigned more = outputs; more < (1u << m) && prime; ++more)
                    if ((more & outputs) == outputs && within(cube, larger) &&
                        (larger != cube || more != outputs) && implicant(larger, more))
                        prime = false;
            if (!prime) continue;
            Prime p{cube, 0, outputs, 0};
            for (char c : cube) p.literals += c != '-';
            for (int j = 0; j < m; ++j)
                for (int r = 0; r < (1 << n); ++r)
                    if (((outputs >> j) & 1) && Holds(cube, n, r)) p.rows |= (1u << (8 * j + r)) & toCover;
            if (p.rows != 0) primes.push_back(p);
        }
    }

    BruteSharedCover cover;
    std::vector<Prime> chosen;
    for (int i : LeastCover(primes, toCover)) {
        chosen.push_back(primes[i]);
        cover.terms.push_back(primes[i].text);
        cover.literals += primes[i].literals;
    }
    // Each output: the fewest chosen terms of its tag covering its ones.
    for (int j = 0; j < m; ++j) {
        std::vector<Prime> candidates;
        std::vector<int> index;
        for (std::size_t t = 0; t < chosen.size(); ++t) {
            if (!((chosen[t].outputs >> j) & 1)) continue;
            Prime restricted = chosen[t];
            restricted.rows &= 0xFFu << (8 * j);
            candidates.push_back(restricted);
            index.push_back(static_cast<int>(t));
        }
        std::vector<int> terms;
        for (int i : LeastCover(candidates, toCover & (0xFFu << (8 * j)))) terms.push_back(index[i]);
        cover.outputTerms.push_back(terms);
    }
    return cover;
}

}  // namespace kalvorin::test
