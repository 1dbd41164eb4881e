// SPDX-License-Identifier: MIT
// Functions, cubes and the finder: primes of each side, then their cover.
#include <bit>

#include "minimal_form_tables_p.h"
#include "row_bits_p.h"

namespace kalvorin {
namespace {

// Fills one side: the primes of the rows it covers and the don't-cares, the
// essential ones and a minimum cover, or the best cover found within the
// limits (the steps counted from `stepsBefore`).
SearchProof SolveSide(MinimalFormTables& tables, const TruthFunction& function, FormKind kind,
                      const SearchLimits& limits, std::uint64_t stepsBefore, TwoLevelForm& form)
{
    const int variables = function.Variables();
    const RowSet toCover = kind == FormKind::SumOfProducts ? function.Ones() : function.Zeros();
    const std::span<const Cube> primes = tables.primes.Find(variables, toCover | function.DontCares());
    const std::size_t count = primes.size();
    if (tables.primeRows.size() < count) tables.primeRows.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        tables.primeRows[i] = minimal::CubeRows(primes[i], variables) & toCover;
        tables.primeLiterals[i] = static_cast<std::uint8_t>(primes[i].Literals());
    }
    minimal::RowSymmetries symmetries(function);  // found only if the search turns out hard
    SearchProof proof =
        tables.coverSearch.Solve({tables.primeRows.data(), count}, {tables.primeLiterals.data(), count},
                                 toCover, tables.essentials, tables.cover, limits, stepsBefore, &symmetries);

    form.kind = kind;
    form.primes.assign(primes.begin(), primes.end());
    form.essentials.clear();
    for (int i : tables.essentials) form.essentials.push_back(primes[i]);
    form.terms.clear();
    for (int i : tables.cover) form.terms.push_back(primes[i]);
    // Nothing to cover on either side: both forms read 0, the product as
    // the single empty sum.
    if (kind == FormKind::ProductOfSums && function.CareRows().Empty()) {
        form.terms.assign(1, Cube{});
        proof.lowerBoundTerms = 1;
    }
    return proof;
}

}  // namespace

std::vector<int> RowSet::Rows() const
{
    std::vector<int> rows;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
            rows.push_back(64 * w + std::countr_zero(bits));
    return rows;
}

std::optional<TruthFunction> TruthFunction::FromRows(int variables, const RowSet& ones, const RowSet& zeros,
                                                     const RowSet& dontCares)
{
    if (variables < 0 || variables > MaxFormVariables) return std::nullopt;
    const RowSet all = RowSet::FirstRows(1 << variables);
    const bool disjoint = (ones & zeros).Empty() && (ones & dontCares).Empty() && (zeros & dontCares).Empty();
    if (!disjoint || (ones | zeros | dontCares) != all) return std::nullopt;
    TruthFunction function;
    function.variables_ = variables;
    function.ones_ = ones;
    function.dontCares_ = dontCares;
    return function;
}

std::optional<TruthFunction> TruthFunction::FromColumn(std::string_view column)
{
    if (column.empty() || column.size() > RowSet::Capacity || !std::has_single_bit(column.size()))
        return std::nullopt;
    TruthFunction function;
    function.variables_ = std::countr_zero(column.size());
    for (std::size_t row = 0; row < column.size(); ++row) {
        switch (column[row]) {
        case '1': function.ones_.Set(static_cast<int>(row)); break;
        case '0': break;
        case 'x':
        case '-': function.dontCares_.Set(static_cast<int>(row)); break;
        default: return std::nullopt;
        }
    }
    return function;
}

std::string TruthFunction::Column() const
{
    std::string column;
    for (int row = 0; row < (1 << variables_); ++row) {
        column += dontCares_.Test(row) ? 'x' : ones_.Test(row) ? '1' : '0';
    }
    return column;
}

std::optional<RowSet> DifferingRows(const TruthFunction& a, const TruthFunction& b)
{
    if (a.Variables() != b.Variables()) return std::nullopt;
    return (a.Ones() & b.Zeros()) | (a.Zeros() & b.Ones());
}

RowSet Cube::Rows(int variables) const { return minimal::CubeRows(*this, variables); }

FormCost TwoLevelForm::Cost() const
{
    FormCost cost{static_cast<int>(terms.size()), 0};
    for (const Cube& term : terms) cost.literals += term.Literals();
    return cost;
}

RowSet TwoLevelForm::TrueRows(int variables) const
{
    RowSet covered;
    for (const Cube& term : terms) covered |= term.Rows(variables);
    return kind == FormKind::SumOfProducts ? covered : RowSet::FirstRows(1 << variables) - covered;
}

// Default-initialised: every table is written before it is read, and zeroing
// 3.5 MB of them took most of a short command line run (a page fault each).
MinimalFormFinder::MinimalFormFinder() : tables_(std::make_unique_for_overwrite<MinimalFormTables>()) {}
MinimalFormFinder::~MinimalFormFinder() = default;
MinimalFormFinder::MinimalFormFinder(MinimalFormFinder&&) noexcept = default;
MinimalFormFinder& MinimalFormFinder::operator=(MinimalFormFinder&&) noexcept = default;

MinimalForms MinimalFormFinder::Find(const TruthFunction& function)
{
    // A token that can never be stopped: the search always ends.
    return *Find(function, std::stop_token{});
}

std::optional<MinimalForms> MinimalFormFinder::Find(const TruthFunction& function, std::stop_token stop)
{
    if (stop.stop_requested()) return std::nullopt;
    const SearchLimits limits{0, std::move(stop)};
    MinimalForms forms;
    forms.variables = function.Variables();
    if (!SolveSide(*tables_, function, FormKind::SumOfProducts, limits, 0, forms.sum).proven ||
        !SolveSide(*tables_, function, FormKind::ProductOfSums, limits, 0, forms.product).proven)
        return std::nullopt;
    return forms;
}

BoundedForms MinimalFormFinder::Find(const TruthFunction& function, const SearchLimits& limits)
{
    BoundedForms found;
    found.forms.variables = function.Variables();
    found.sum = SolveSide(*tables_, function, FormKind::SumOfProducts, limits, 0, found.forms.sum);
    // The product takes the steps the sum left.
    const std::uint64_t used = tables_->coverSearch.Steps();
    found.product = SolveSide(*tables_, function, FormKind::ProductOfSums, limits, used, found.forms.product);
    return found;
}

BoundedForm MinimalFormFinder::FindSide(const TruthFunction& function, FormKind kind,
                                        const SearchLimits& limits)
{
    BoundedForm found;
    found.proof = SolveSide(*tables_, function, kind, limits, 0, found.form);
    return found;
}

}  // namespace kalvorin
