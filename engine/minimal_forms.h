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
//   // One side only, within at most 10000 steps of search (search_limits.h):
//   kalvorin::BoundedForm product = finder.FindSide(*f, kalvorin::FormKind::ProductOfSums, {10000, {}});
//   product.proof.proven;   // true here; false: the best cover found, no cover under lowerBoundTerms terms
//
// Rows and terms are numbered as rows.h says: row r is minterm r, the first
// variable the most significant bit; a term is a Cube.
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

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "rows.h"
#include "search_limits.h"

namespace kalvorin {

inline constexpr int MaxFormVariables = 8;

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

    // The inverse of FromColumn: '1', '0' and 'x' in row order.
    std::string Column() const;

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

// One side found within limits: a right form (the minimal one when proven)
// and what its search proved.
struct BoundedForm {
    TwoLevelForm form;
    SearchProof proof;
};

// Both sides found within limits.
struct BoundedForms {
    MinimalForms forms;
    SearchProof sum;
    SearchProof product;
};

struct MinimalFormTables;  // fixed-size work tables, private to the engine

// Finds the forms. The tables (about 3.5 MB) are allocated once, when the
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
//
// Given SearchLimits, a search ended by a limit answers all the same: each
// side's form is then the best cover found (right on the care rows, its
// terms primes, the essentials in it), marked not proven with the fewest
// terms any cover needs (search_limits.h). The limits cover the whole call:
// Find's two sides share the steps. Without a limit reached, the forms are
// those of Find(function). FindSide searches one side only, at the cost of
// that side alone.
class MinimalFormFinder {
public:
    MinimalFormFinder();
    ~MinimalFormFinder();
    MinimalFormFinder(MinimalFormFinder&&) noexcept;
    MinimalFormFinder& operator=(MinimalFormFinder&&) noexcept;

    MinimalForms Find(const TruthFunction& function);
    std::optional<MinimalForms> Find(const TruthFunction& function, std::stop_token stop);
    BoundedForms Find(const TruthFunction& function, const SearchLimits& limits);
    BoundedForm FindSide(const TruthFunction& function, FormKind kind, const SearchLimits& limits = {});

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
// The same with names of any length, written as given (case kept): a
// design's inputs, "cin", "x1".
std::u16string FormText(std::u16string_view resultName, std::span<const std::u16string> variableNames,
                        const TwoLevelForm& form);

// "Somme minimale : X=…" and "Produit minimal : X=…".
std::u16string MinimalSumLine(std::u16string_view resultName, std::u16string_view variableNames,
                              const MinimalForms& forms);
std::u16string MinimalProductLine(std::u16string_view resultName, std::u16string_view variableNames,
                                  const MinimalForms& forms);

}  // namespace kalvorin
