// SPDX-License-Identifier: MIT
#include "brute_force_covers.h"

#include <algorithm>
#include <bit>

namespace kalvorin::test {
namespace {

// Builds all cubes over the column's variables, keeps the prime ones, then tries sets of primes by
// growing size and stops at the first size at which some set covers the target rows. Of the covers
// of that size it keeps those with the fewest literals. Row sets are 64-bit masks with bit r
// standing for row r, which is why 6 variables, or 64 rows, is the limit.
struct Candidate {
    std::string text;
    std::uint64_t rows = 0;
};

// The first character stands for the highest bit of the row number: "1-0" holds rows 4 (100) and 6
// (110), so the mask is 0x50. An empty cube holds row 0 alone.
std::uint64_t RowsOf(const std::string& cube)
{
    const int n = static_cast<int>(cube.size());
    std::uint64_t rows = 0;
    for (int row = 0; row < (1 << n); ++row) {
        bool in = true;
        for (int i = 0; i < n && in; ++i) {
            const char bit = ((row >> (n - 1 - i)) & 1) ? '1' : '0';
            in = cube[i] == '-' || cube[i] == bit;
        }
        if (in) rows |= std::uint64_t{1} << row;
    }
    return rows;
}

// Orders '0', '1', '-', whereas plain character order would put '-' first. Both cubes must have
// the same length; equal ones give false, as std::sort requires.
bool TermBefore(const std::string& a, const std::string& b)
{
    auto rank = [](char c) { return c == '-' ? 2 : c - '0'; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return rank(a[i]) < rank(b[i]);
    return false;
}

int Literals(const std::string& cube)
{
    return static_cast<int>(cube.size() - std::count(cube.begin(), cube.end(), '-'));
}

// The sets of `size` primes, in lexicographic order of their places, that
// cover `rows`; a branch ends once the primes after it cannot cover the rows
// left.
class CoverSets {
public:
    CoverSets(const std::vector<Candidate>& primes, std::uint64_t rows) : primes_(primes), rows_(rows)
    {
        // The extra last entry stays 0, so the backward loop can read after_[i + 1] for the last
        // prime too.
        after_.assign(primes.size() + 1, 0);
        for (std::size_t i = primes.size(); i-- > 0;) after_[i] = after_[i + 1] | primes[i].rows;
    }

    std::vector<std::vector<int>> OfSize(int size)
    {
        found_.clear();
        picked_.clear();
        Pick(0, size, 0);
        return found_;
    }

private:
    void Pick(std::size_t from, int left, std::uint64_t covered)
    {
        if (left == 0) {
            if ((rows_ & ~covered) == 0) found_.push_back(picked_);
            return;
        }
        for (std::size_t i = from; i + left <= primes_.size(); ++i) {
            // Returning is enough: after_ only loses rows as i grows, so a later start would fail
            // as well.
            if ((rows_ & ~covered & ~after_[i]) != 0) return;
            picked_.push_back(static_cast<int>(i));
            Pick(i + 1, left - 1, covered | primes_[i].rows);
            picked_.pop_back();
        }
    }

    // A reference, so the list given to the constructor must outlive this object.
    const std::vector<Candidate>& primes_;
    std::uint64_t rows_;
    std::vector<std::uint64_t> after_;
    std::vector<int> picked_;
    std::vector<std::vector<int>> found_;
};

}  // namespace

BruteCovers BruteForceCovers(const std::string& column, char target)
{
    // The length is a power of two, so its trailing zeros count the variables: 16 rows give 4.
    const int n = std::countr_zero(column.size());
    std::uint64_t toCover = 0;
    std::uint64_t allowed = 0;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] == target) toCover |= std::uint64_t{1} << row;
        if (column[row] == target || column[row] == 'x') allowed |= std::uint64_t{1} << row;
    }

    std::vector<std::string> cubes{""};
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> longer;
        for (const std::string& cube : cubes)
            for (char c : {'0', '1', '-'}) longer.push_back(cube + c);
        cubes = longer;
    }
    std::sort(cubes.begin(), cubes.end(), TermBefore);

    // A prime: within the allowed rows, and no cube with one literal less is.
    std::vector<Candidate> primes;
    for (const std::string& cube : cubes) {
        const std::uint64_t rows = RowsOf(cube);
        if ((rows & ~allowed) != 0) continue;
        bool prime = true;
        for (int i = 0; i < n && prime; ++i) {
            if (cube[i] == '-') continue;
            std::string larger = cube;
            larger[i] = '-';
            // One step is enough: if any larger cube fitted, so would a cube inside it with just
            // one literal less.
            prime = (RowsOf(larger) & ~allowed) != 0;
        }
        if (prime) primes.push_back({cube, rows});
    }

    BruteCovers result;
    for (std::size_t p = 0; p < primes.size(); ++p) {
        result.primes.push_back(primes[p].text);
        std::uint64_t others = 0;
        for (std::size_t q = 0; q < primes.size(); ++q)
            if (q != p) others |= primes[q].rows;
        // Masking with toCover keeps a prime that is alone only on don't-care rows from counting
        // as essential.
        if ((primes[p].rows & toCover & ~others) != 0) result.essentials.push_back(primes[p].text);
    }

    CoverSets sets(primes, toCover);
    // Size 0 succeeds when there is no target row, leaving one empty cover.
    for (int size = 0; size <= static_cast<int>(primes.size()); ++size) {
        const std::vector<std::vector<int>> covers = sets.OfSize(size);
        if (covers.empty()) continue;
        int fewest = 1 << 20;
        for (const auto& cover : covers) {
            int literals = 0;
            for (int p : cover) literals += Literals(primes[p].text);
            fewest = std::min(fewest, literals);
        }
        for (const auto& cover : covers) {
            int literals = 0;
            std::vector<std::string> texts;
            for (int p : cover) {
                literals += Literals(primes[p].text);
                texts.push_back(primes[p].text);
            }
            if (literals == fewest) result.minimal.insert(texts);
        }
        break;
    }
    return result;
}

}  // namespace kalvorin::test
