// SPDX-License-Identifier: MIT
// The way to the exact forms, step by step, as a student writes it down: the
// Quine–McCluskey derivation of a function of at most 8 variables, for the
// minimal sum (on the ones and don't-cares) and for the minimal product (on
// the zeros and don't-cares), and every minimal solution.
//
//   auto f = kalvorin::TruthFunction::FromColumn("11100111");  // Σm(0,1,2,5,6,7) of a, b, c
//   kalvorin::DerivationFinder finder;     // owns the work tables: keep it
//   kalvorin::Derivation d = finder.Derive(*f);
//   d.sum.primes.size();                   // 6: P1 = 00- (/a./b), P2 = 0-0, … P6 = -10
//   d.sum.essentials.empty();              // true: every row has two primes
//   d.sum.petrick->cheapest;               // 2 cheapest products of the cyclic core …
//   d.sum.solutions.size();                // … so 2 minimal sums; solutions[d.sum.shown]
//                                          // is the one "Somme minimale" prints
//   kalvorin::DerivationText(d.sum, u"X", u"abc");    // the French text of every step
//   kalvorin::DerivationLatex(d.sum, u"X", u"abc");   // the same as LaTeX tables
//   kalvorin::SolutionForms(d.sum);        // every minimal sum, for FormText (--all)
//
// The steps, for one side (DerivationSide; the product reads "zeros" for
// "ones" and its terms are sums, 0 exactly on their cube):
//
//   1. columns[0]: the rows of ones and don't-cares, grouped by their number
//      of 1 bits; each is a term without dash.
//   2. columns[1], columns[2], …: each round of merging. Two terms of the
//      previous column that differ in one variable, in neighbouring groups,
//      give a term with a dash for it; the new term names the two it came
//      from (the first pair that gives it: a term found again is listed
//      once), and both are ticked (`used`).
//   3. primes: the terms never ticked, named P1, P2, … in the term order of
//      minimal_forms.h; MinimalFormFinder lists the same ones.
//   4. the chart: primes × rows of ones (ChartRows; don't-cares are no
//      columns); the essential primes, each with the rows it alone covers.
//   5. the reduced chart (the rows the essentials leave, the primes that
//      cover some of them) and its reductions, in the order done: a
//      secondary essential, a dominated prime, a dominating row, a prime left
//      with no row. What they leave is the cyclic core; Petrick's method
//      expands it when it has at most PetrickMaxRows rows and its expansion
//      at most PetrickMaxProducts products at every step; beyond, the branch
//      and bound's choice is given with a bound that shows it minimal.
//   6. every minimal solution: the fewest terms, then the fewest literals,
//      found over the whole chart (the dominance steps keep one cheapest
//      cover, not all of them). Counted up to MaxCountedSolutions (past it,
//      « au moins N »), listed up to MaxListedSolutions in tie-break order,
//      and `shown` is the one MinimalFormFinder gives (the first).
//
// Suggested JSON names, one object per side (rows numbered from 0, a cube one
// character per variable in column order, '0', '1' or '-'; for the product,
// the cube of the sum term over the zeros):
//   "groups":    [{"ones": k, "rows": [{"row", "cube", "dont_care", "used"}]}]   columns[0]
//   "merges":    [[{"cube", "rows", "from": [i, j], "used", "prime"}]]          columns[1..]
//   "primes":    [{"name": "P1", "cube", "rows"}]                               rows: the cube's rows
//   "essentials": ["P1", …]   with "essential_rows": {"P1": [rows it alone covers]}
//   "reductions": [{"kind": "secondary_essential" | "dominated_prime" |
//                  "dominating_row" | "empty_prime", "prime", "by_prime", "row", "by_row", "rows"}]
//   "core":      {"rows", "primes"}, "petrick": {"sums", "products", "cheapest"},
//   "search":    {"chosen", "terms", "literals", "disjoint_rows"}
//   "solutions": [["P1", "P4", …]], "solution_count", "solution_count_exact", "shown"
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "minimal_forms.h"
#include "rows.h"

namespace kalvorin {

// Petrick's method is shown for a cyclic core of at most this many rows, as
// long as its expansion keeps at most PetrickMaxProducts products.
inline constexpr int PetrickMaxRows = 12;
inline constexpr int PetrickMaxProducts = 256;
// Minimal solutions are counted up to this number and listed up to the other.
inline constexpr std::uint64_t MaxCountedSolutions = 10000;
inline constexpr int MaxListedSolutions = 64;
// The search for every minimal solution visits at most this many nodes (a
// second or so); past them it gives the solutions it has found, and their
// count as a lower bound. Random functions of 8 variables take a few hundred.
inline constexpr std::uint64_t MaxSolutionSearchSteps = 200000;

// A term of the merging table: a row in the first column, a merged term after.
struct MergedTerm {
    Cube cube;                  // the rows it stands for; a dash is a variable outside cube.fixed
    int ones = 0;               // its group: the number of 1 among its fixed variables
    int from[2] = {-1, -1};     // the two terms of the previous column it came from; -1 in the first
    bool used = false;          // ticked: it merged into a term of the next column
    bool dontCareOnly = false;  // every row it stands for is a don't-care
    int prime = -1;             // when not ticked: its number among the primes (0 for P1)
};

// One column of the merging table: terms of 2^k rows, by group, then in the
// order they were found.
struct MergeColumn {
    std::vector<MergedTerm> terms;
};

struct DerivedPrime {
    Cube cube;
    RowSet rows;     // every row of its cube (rows to cover and don't-cares)
    int column = 0;  // where the merging table holds it
    int term = 0;
};

struct EssentialPrime {
    int prime = 0;
    RowSet ownRows;  // the rows to cover that it alone covers
};

enum class ReductionKind : std::uint8_t {
    SecondaryEssential,  // `prime` alone covers `row` in the reduced chart: taken, `rows` are covered
    DominatedPrime,      // `byPrime` covers every row left of `prime`, with no more literals: dropped
    DominatingRow,       // every prime left that covers `byRow` covers `row` too: `row` dropped
    EmptyPrime,          // `prime` has no row left: dropped
};

struct Reduction {
    ReductionKind kind = ReductionKind::SecondaryEssential;
    int prime = -1;
    int byPrime = -1;
    int row = -1;
    int byRow = -1;
    RowSet rows;  // SecondaryEssential: the rows it covers that were left; DominatedPrime: its rows left
};

// The cyclic core as a product of sums, one sum per row (its primes), and its
// expansion with X+X.Y = X: the products sorted by cost, then in term order.
struct PetrickExpansion {
    std::vector<int> rows;
    std::vector<std::vector<int>> sums;
    std::vector<std::vector<int>> products;
    int cheapest = 0;  // the first `cheapest` products cost the least
};

// A core too large for Petrick's method: the branch and bound's cover of it,
// minimal, and rows of which no two share a prime, so that no cover takes
// fewer terms than they are.
struct CoreSearch {
    std::vector<int> chosen;
    FormCost cost;
    std::vector<int> disjointRows;
};

struct DerivationSide {
    FormKind kind = FormKind::SumOfProducts;
    int variables = 0;
    RowSet rowsToCover;  // the ones (sum) or the zeros (product)
    RowSet dontCares;

    std::vector<MergeColumn> columns;  // 1 and 2
    std::vector<DerivedPrime> primes;  // 3

    std::vector<EssentialPrime> essentials;  // 4, in prime order
    RowSet essentialRows;                    // the rows the essentials cover

    RowSet reducedRows;  // 5: the chart the essentials leave
    std::vector<int> reducedPrimes;
    std::vector<Reduction> reductions;
    RowSet coreRows;  // empty: the reductions left no cyclic core
    std::vector<int> corePrimes;
    std::optional<PetrickExpansion> petrick;
    std::optional<CoreSearch> search;

    FormCost cost;                            // 6: of every minimal solution
    std::vector<std::vector<int>> solutions;  // prime numbers, ascending; in tie-break order
    std::uint64_t solutionCount = 0;          // at most MaxCountedSolutions
    bool solutionCountExact = true;           // false: at least solutionCount
    int shown = 0;                            // the one MinimalFormFinder gives

    // The rows to cover that prime p covers: its marks in the chart.
    RowSet ChartRows(int p) const { return primes[p].rows & rowsToCover; }
    // The cost of the form made of these primes: their number, then their literals.
    FormCost CostOf(const std::vector<int>& chosen) const
    {
        FormCost cost{static_cast<int>(chosen.size()), 0};
        for (int p : chosen) cost.literals += primes[p].cube.Literals();
        return cost;
    }
};

struct Derivation {
    int variables = 0;
    DerivationSide sum;
    DerivationSide product;
};

struct DerivationTables;  // work tables, private to the engine

// Derives both sides. The tables (a few megabytes, among them a
// MinimalFormFinder's) are allocated once, when the finder is made.
// Random functions of 8 variables take milliseconds; the few whose exact
// forms take the finder seconds take as long here, so a derivation can be
// stopped as MinimalFormFinder::Find can: it then gives nothing.
class DerivationFinder {
public:
    DerivationFinder();
    ~DerivationFinder();
    DerivationFinder(DerivationFinder&&) noexcept;
    DerivationFinder& operator=(DerivationFinder&&) noexcept;

    Derivation Derive(const TruthFunction& function);
    std::optional<Derivation> Derive(const TruthFunction& function, std::stop_token stop);

private:
    std::unique_ptr<DerivationTables> tables_;
};

// Every listed minimal solution as a form (for --all): first the one
// MinimalFormFinder gives, which "Somme minimale" or "Produit minimal"
// prints, then the others in the order of `solutions`. FormText writes each.
std::vector<TwoLevelForm> SolutionForms(const DerivationSide& side);

// "P1" for prime 0.
std::u16string PrimeName(int prime);
// The cube in the tables' notation, one character per variable in column
// order: u"0-1".
std::u16string CubeText(const Cube& cube, int variables);
// The term as FormText writes it, without brackets: u"/a.c" (product), u"a+/c" (sum).
std::u16string TermText(const Cube& cube, FormKind kind, std::u16string_view variableNames);

// The derivation of one side in French, for the command line: sections 1 to
// 6, tables in columns of fixed width, readable up to 6 variables.
std::u16string DerivationText(const DerivationSide& side, std::u16string_view resultName,
                              std::u16string_view variableNames);
// The same as LaTeX a student pastes into a report: one tabular environment
// per table, \checkmark for a ticked term (amssymb), the essential primes'
// lines marked with a star and the marks that make them essential circled
// ($\otimes$).
std::u16string DerivationLatex(const DerivationSide& side, std::u16string_view resultName,
                               std::u16string_view variableNames);

}  // namespace kalvorin
