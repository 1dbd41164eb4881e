// SPDX-License-Identifier: MIT
// Rows and cubes: the one numbering of rows that every part of the engine
// and its users share.
//
//   kalvorin::RowSet ones;                  // rows of a table of at most 8 variables
//   ones.Set(3);                            // a=0, b=1, c=1 in the table a, b, c
//   kalvorin::Cube bc{0b011, 0b011};        // the product b.c
//   bc.Rows(3).Rows();                      // {3, 7}
//   bc.Contains(7);                         // true: a=1, b=1, c=1
//
// Rows. A table of n variables has the rows 0 to 2^n - 1, the minterm
// numbers: row r gives the variable at table position i (0 = the first) the
// bit n - 1 - i of r. Row 0 gives every variable 0, and the first variable is
// the most significant bit. The listing shows row r as its (r + 1)-th table
// line, and SolveRun::RowValues()[r] is row r's value.
//
// RowSet::Rows and Cube::Rows are defined beside the exact forms' row tables
// (exact/minimal_forms.cpp).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace kalvorin {

// The number of bits set. Without the POPCNT instruction std::popcount is
// a library call, and sets are counted in the inner loops of the search.
constexpr int CountBits(std::uint64_t x)
{
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

// A set of rows of a table of at most 8 variables; bit r is row r.
class RowSet {
public:
    static constexpr int Capacity = 256;

    constexpr RowSet() = default;

    // The rows 0 to count - 1 (0 <= count <= 256).
    static constexpr RowSet FirstRows(int count)
    {
        RowSet set;
        for (int w = 0; w < 4; ++w) {
            const int inWord = count - 64 * w;
            set.words_[w] = inWord >= 64  ? ~std::uint64_t{0}
                            : inWord <= 0 ? 0
                                          : (std::uint64_t{1} << inWord) - 1;
        }
        return set;
    }

    constexpr bool Test(int row) const { return (words_[row >> 6] >> (row & 63)) & 1u; }
    constexpr void Set(int row) { words_[row >> 6] |= std::uint64_t{1} << (row & 63); }
    constexpr void Reset(int row) { words_[row >> 6] &= ~(std::uint64_t{1} << (row & 63)); }
    constexpr int Count() const
    {
        return CountBits(words_[0]) + CountBits(words_[1]) + CountBits(words_[2]) + CountBits(words_[3]);
    }
    constexpr bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
    // The lowest row of the set, or 256 when it is empty.
    constexpr int First() const
    {
        for (int w = 0; w < 4; ++w)
            if (words_[w] != 0) return 64 * w + std::countr_zero(words_[w]);
        return Capacity;
    }
    // The rows in ascending order.
    std::vector<int> Rows() const;

    constexpr std::uint64_t Word(int w) const { return words_[w]; }
    constexpr void SetWord(int w, std::uint64_t bits) { words_[w] = bits; }

    constexpr RowSet& operator&=(const RowSet& other)
    {
        for (int w = 0; w < 4; ++w) words_[w] &= other.words_[w];
        return *this;
    }
    constexpr RowSet& operator|=(const RowSet& other)
    {
        for (int w = 0; w < 4; ++w) words_[w] |= other.words_[w];
        return *this;
    }
    constexpr RowSet& operator^=(const RowSet& other)
    {
        for (int w = 0; w < 4; ++w) words_[w] ^= other.words_[w];
        return *this;
    }
    // The rows of this set that are not in `other`.
    constexpr RowSet& operator-=(const RowSet& other)
    {
        for (int w = 0; w < 4; ++w) words_[w] &= ~other.words_[w];
        return *this;
    }
    friend constexpr RowSet operator&(RowSet a, const RowSet& b) { return a &= b; }
    friend constexpr RowSet operator|(RowSet a, const RowSet& b) { return a |= b; }
    friend constexpr RowSet operator^(RowSet a, const RowSet& b) { return a ^= b; }
    friend constexpr RowSet operator-(RowSet a, const RowSet& b) { return a -= b; }
    friend constexpr bool operator==(const RowSet&, const RowSet&) = default;

    // Every row of this set is in `other`.
    constexpr bool IsSubsetOf(const RowSet& other) const { return (*this - other).Empty(); }

private:
    std::array<std::uint64_t, 4> words_{};
};

// A product or sum term, held as the cube of rows it stands for: the rows r
// with (r & fixed) == values. Bits are row bits: the variable at table
// position i of n is bit n - 1 - i. A product is 1 exactly on its cube; a sum
// is 0 exactly on its cube, so the sum (a+/b) is the cube a=0, b=1.
struct Cube {
    std::uint8_t fixed = 0;   // the variables the term holds
    std::uint8_t values = 0;  // their values on the cube; 0 outside `fixed`

    int Literals() const { return CountBits(fixed); }
    bool Contains(int row) const { return (row & fixed) == values; }
    RowSet Rows(int variables) const;

    friend bool operator==(const Cube&, const Cube&) = default;
};

}  // namespace kalvorin
