// SPDX-License-Identifier: MIT
#include "brute_force_forms.h"

#include <algorithm>

namespace kalvorin::test {
namespace {

// Row r gives the variable at table position i the bit n - 1 - i of r.
bool CubeHolds(const std::string& cube, int row)
{
    const int n = static_cast<int>(cube.size());
    for (int i = 0; i < n; ++i) {
        const char bit = ((row >> (n - 1 - i)) & 1) ? '1' : '0';
        if (cube[i] != '-' && cube[i] != bit) return false;
    }
    return true;
}

// Term order: character by character, '0' before '1' before '-'.
bool TermBefore(const std::string& a, const std::string& b)
{
    auto rank = [](char c) { return c == '-' ? 2 : c - '0'; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return rank(a[i]) < rank(b[i]);
    return false;
}

int Literals(const std::string& cube)
{
    return static_cast<int>(std::count_if(cube.begin(), cube.end(), [](char c) { return c != '-'; }));
}

}  // namespace

BruteForceForms::BruteForceForms(int variables) : variables_(variables)
{
    std::vector<std::string> texts{""};
    for (int i = 0; i < variables; ++i) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            for (char c : {'0', '1', '-'}) longer.push_back(text + c);
        texts = longer;
    }
    std::sort(texts.begin(), texts.end(), TermBefore);
    for (const std::string& text : texts) {
        CubeRows cube{text, 0, {}};
        for (int row = 0; row < (1 << variables); ++row)
            if (CubeHolds(text, row)) cube.rows |= std::uint32_t{1} << row;
        for (int i = 0; i < variables; ++i) {
            if (text[i] == '-') continue;
            std::string larger = text;
            larger[i] = '-';
            cube.larger.push_back(
                static_cast<int>(std::find(texts.begin(), texts.end(), larger) - texts.begin()));
        }
        cubes_.push_back(cube);
    }
}

BruteSide BruteForceForms::Side(const Column& column, bool sumOfProducts) const
{
    const char target = sumOfProducts ? '1' : '0';
    std::uint32_t allowed = 0;
    std::uint32_t toCover = 0;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] == target) toCover |= std::uint32_t{1} << row;
        if (column[row] == target || column[row] == 'x') allowed |= std::uint32_t{1} << row;
    }

    // A prime: its rows are allowed, and those of no cube with one literal
    // less are.
    BruteSide side;
    std::vector<std::uint32_t> primeRows;
    for (const CubeRows& cube : cubes_) {
        if ((cube.rows & ~allowed) != 0) continue;
        bool prime = true;
        for (int larger : cube.larger) prime = prime && (cubes_[larger].rows & ~allowed) != 0;
        if (!prime) continue;
        side.primes.push_back(cube.text);
        primeRows.push_back(cube.rows);
    }

    const int count = static_cast<int>(side.primes.size());
    for (int p = 0; p < count; ++p) {
        std::uint32_t others = 0;
        for (int q = 0; q < count; ++q)
            if (q != p) others |= primeRows[q];
        if ((primeRows[p] & toCover & ~others) != 0) side.essentials.push_back(side.primes[p]);
    }

    // Sets of k primes in lexicographic order of their positions, k = 0, 1,
    // ...: the first size with a cover is the fewest terms; among its covers
    // the first with the fewest literals is the one the tie-break names.
    for (int k = 0; k <= count; ++k) {
        std::vector<int> pick(k);
        for (int i = 0; i < k; ++i) pick[i] = i;
        int bestLiterals = -1;
        for (;;) {
            std::uint32_t covered = 0;
            for (int i : pick) covered |= primeRows[i];
            if ((toCover & ~covered) == 0) {
                int literals = 0;
                for (int i : pick) literals += Literals(side.primes[i]);
                if (bestLiterals < 0 || literals < bestLiterals) {
                    bestLiterals = literals;
                    side.terms.clear();
                    for (int i : pick) side.terms.push_back(side.primes[i]);
                }
            }
            int i = k - 1;
            while (i >= 0 && pick[i] == count - k + i) --i;
            if (i < 0) break;
            ++pick[i];
            for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
        }
        if (bestLiterals >= 0) break;
    }

    // Nothing to cover on either side: both forms read 0.
    const bool allDontCare = std::all_of(column.begin(), column.end(), [](char c) { return c == 'x'; });
    if (!sumOfProducts && allDontCare) side.terms = {std::string(variables_, '-')};
    return side;
}

}  // namespace kalvorin::test
