// SPDX-License-Identifier: MIT
// Exact two-level forms of a function of at most 8 variables: its prime
// implicants, the essential ones, a minimum sum of products and a minimum
// product of sums; and the rows where two functions differ. Apart from the
// row order this shares nothing with the greedy minimizer, whose factored
// form stays the program's result.
//
//   auto f = kalvorin::TruthFunction::FromColumn("0111x110");   // a, b, c
//   kalvorin::MinimalFormFinder finder;    // owns the work tables: keep it
//   kalvorin::MinimalForms forms = finder.Find(*f);
//   kalvorin::MinimalSumLine(u"X", u"abc", forms);      // u"Somme minimale : X=(/a.c)+(b./c)+(a./b)"
//   kalvorin::MinimalProductLine(u"X", u"abc", forms);  // u"Produit minimal : X=(a+b+c).(/a+/b+/c)"
//
// Rows. A function of n variables has the rows 0 to 2^n - 1 in the order of
// the listing: row r gives the variable at position i of the table (0 = the
// first) the bit n - 1 - i of r. Row 0 gives every variable 0, and the first
// variable is the most significant bit.
//
// Cost. A form costs (terms, literals), compared in that order: the fewest
// terms, and among those the fewest literals. The minimum is exact: the
// search proves that no cheaper form exists.
//
// Term order. A term is a cube (see Cube). Two terms are compared variable by
// variable in table order; at the first variable where they differ, the term
// that fixes it to 0 comes first, then the term that fixes it to 1, then the
// term without it. For a sum of products this puts /a before a before no a;
// a sum of a product of sums is ordered by the rows it excludes, so there a
// comes before /a. Prime lists, essential lists and forms are in this order,
// and the literals of a term are in table order.
//
// Tie-break. Among the covers of equal cost, the chosen one is the first in
// term order: at the first term where two such covers differ (both listed in
// term order), the one whose term comes first there is chosen.
//
// Degenerate functions. When no row is 1 the sum is empty (the constant 0);
// when no row is 0 the product is empty (the constant 1). A function whose
// every row is a don't-care gives 0 in both forms: its product is then the
// single empty sum, one term of no literal.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

inline constexpr int MaxFormVariables = 8;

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

// A completely specified function with don't-care rows: every row of its
// table is exactly one of 1, 0 and don't-care.
class TruthFunction {
public:
    // No variable; the single row gives 0.
    TruthFunction() = default;

    // Nothing when n is outside 0..8 or the three sets do not split the 2^n
    // rows between them (overlap, a row missing, a row past the table).
    static std::optional<TruthFunction> FromRows(int variables, const RowSet& ones, const RowSet& zeros,
                                                 const RowSet& dontCares);
    // One character per row, in row order: '1', '0', and 'x' or '-' for a
    // don't-care. Nothing unless the length is 2^n with n in 0..8 and every
    // character is one of those.
    static std::optional<TruthFunction> FromColumn(std::string_view column);

    int Variables() const { return variables_; }
    RowSet AllRows() const { return RowSet::FirstRows(1 << variables_); }
    const RowSet& Ones() const { return ones_; }
    const RowSet& DontCares() const { return dontCares_; }
    RowSet Zeros() const { return AllRows() - ones_ - dontCares_; }
    RowSet CareRows() const { return AllRows() - dontCares_; }

    friend bool operator==(const TruthFunction&, const TruthFunction&) = default;

private:
    int variables_ = 0;
    RowSet ones_;
    RowSet dontCares_;
};

// The rows where one function gives 1 and the other 0 (a don't-care row never
// differs). Nothing when the two have different numbers of variables.
std::optional<RowSet> DifferingRows(const TruthFunction& a, const TruthFunction& b);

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

struct FormCost {
    int terms = 0;
    int literals = 0;
    friend auto operator<=>(const FormCost&, const FormCost&) = default;
};

enum class FormKind { SumOfProducts, ProductOfSums };

// One side of the answer: for a sum of products the cubes are implicants of
// the ones and don't-cares, covering the ones; for a product of sums they are
// implicants of the zeros and don't-cares, covering the zeros. All three lists
// are in term order.
struct TwoLevelForm {
    FormKind kind = FormKind::SumOfProducts;
    std::vector<Cube> primes;
    std::vector<Cube> essentials;  // primes that alone cover some row to cover
    std::vector<Cube> terms;       // a minimum cover, chosen by the tie-break

    FormCost Cost() const;
    // The rows where the form gives 1.
    RowSet TrueRows(int variables) const;
};

struct MinimalForms {
    int variables = 0;
    TwoLevelForm sum{FormKind::SumOfProducts, {}, {}, {}};
    TwoLevelForm product{FormKind::ProductOfSums, {}, {}, {}};
};

struct MinimalFormTables;  // fixed-size work tables, private to the engine

// Finds the forms. The tables (under a megabyte) are allocated once, when the
// finder is made; a call allocates only its answer's lists.
//
// Most searches take well under a millisecond, but a few functions of 8
// variables take seconds or minutes, so a search can be stopped from another
// thread through a std::stop_token: Find then gives nothing, at once when
// the stop was requested before the call, else within a few milliseconds
// (the search looks at the token once in 64 nodes or bound runs). A search
// that ends before it sees the request gives its forms. A stopped search
// leaves the finder as good as new: its next Find is exact. A token that is
// never stopped gives the forms of Find(function), at the same speed.
class MinimalFormFinder {
public:
    MinimalFormFinder();
    ~MinimalFormFinder();
    MinimalFormFinder(MinimalFormFinder&&) noexcept;
    MinimalFormFinder& operator=(MinimalFormFinder&&) noexcept;

    MinimalForms Find(const TruthFunction& function);
    std::optional<MinimalForms> Find(const TruthFunction& function, std::stop_token stop);

private:
    std::unique_ptr<MinimalFormTables> tables_;
};

// One form as the command line writes it: resultName, "=", then the terms
// joined by "+" (products) or "." (sums). A term of two or more literals is
// in round brackets; a form of a single term has none. Literals are joined by
// "." in a product and by "+" in a sum, a negated one written "/a"; the
// variable names (one letter per variable, in table order) are written in
// lower case. The constants are "X=0" and "X=1". Read strictly from left to
// right, the text has the function's value on every row that is 1 or 0.
std::u16string FormText(std::u16string_view resultName, std::u16string_view variableNames,
                        const TwoLevelForm& form);

// "Somme minimale : X=…" and "Produit minimal : X=…".
std::u16string MinimalSumLine(std::u16string_view resultName, std::u16string_view variableNames,
                              const MinimalForms& forms);
std::u16string MinimalProductLine(std::u16string_view resultName, std::u16string_view variableNames,
                                  const MinimalForms& forms);

}  // namespace kalvorin
