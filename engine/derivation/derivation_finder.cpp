// SPDX-License-Identifier: MIT
// The derivation of both sides: the merging table, the chart and its
// reductions, the core, and every minimal solution.
#include <algorithm>

#include "chart_reduction_p.h"
#include "cyclic_core_p.h"
#include "derivation_tables_p.h"

namespace kalvorin {

namespace {

// The finder's cover as prime numbers (the primes are in term order, as the
// cover is).
std::vector<int> PrimeNumbers(const DerivationSide& side, const std::vector<Cube>& terms)
{
    std::vector<int> numbers;
    for (const Cube& term : terms) {
        // Each term must be among the side's primes. One that isn't would get primes.size() as its
        // number, one past the last.
        const auto at = std::find_if(side.primes.begin(), side.primes.end(),
                                     [&](const DerivedPrime& p) { return p.cube == term; });
        numbers.push_back(static_cast<int>(at - side.primes.begin()));
    }
    return numbers;
}

// Fills one side in a fixed order, as each step reads what the one before wrote: columns and
// primes, then the reduced chart and core, then the core's expansion or search, then the
// solutions. It returns false when SearchCore or the solution search does, and the side is then
// incomplete.
bool DeriveSide(DerivationTables& tables, const TruthFunction& function, const TwoLevelForm& form,
                DerivationSide& side, const std::stop_token& stop)
{
    const bool sum = form.kind == FormKind::SumOfProducts;
    side.kind = form.kind;
    side.variables = function.Variables();
    side.rowsToCover = sum ? function.Ones() : function.Zeros();
    side.dontCares = function.DontCares();
    // Don't-care rows take part in merging, which can give larger terms, but they aren't rows to
    // cover.
    tables.mergeTable.Build(side.variables, side.rowsToCover | side.dontCares, side.dontCares, side.columns,
                            side.primes);
    derivation::ReduceChart(side);
    if (!side.coreRows.Empty()) {
        side.petrick = derivation::ExpandPetrick(side);
        // The search runs just when Petrick's expansion gave up, so a core that isn't empty ends
        // with one of the two results, and an empty core with neither.
        if (!side.petrick && !derivation::SearchCore(side, tables.coverSearch, stop)) return false;
    }
    return tables.solutions.Find(side, PrimeNumbers(side, form.terms), tables.coverSearch, stop);
}

}  // namespace

DerivationFinder::DerivationFinder() : tables_(std::make_unique<DerivationTables>()) {}
// Destroying or moving the owned tables needs the complete DerivationTables type, which this file
// includes. A moved-from finder has no tables left, so Derive must not be called on it.
DerivationFinder::~DerivationFinder() = default;
DerivationFinder::DerivationFinder(DerivationFinder&&) noexcept = default;
DerivationFinder& DerivationFinder::operator=(DerivationFinder&&) noexcept = default;

Derivation DerivationFinder::Derive(const TruthFunction& function)
{
    // A default stop_token can never report a stop request, which is what the unchecked
    // dereference relies on.
    return *Derive(function, std::stop_token{});
}

std::optional<Derivation> DerivationFinder::Derive(const TruthFunction& function, std::stop_token stop)
{
    const std::optional<MinimalForms> forms = tables_->finder.Find(function, stop);
    if (!forms) return std::nullopt;
    Derivation derivation;
    derivation.variables = function.Variables();
    // Both sides use the same tables, one after the other. If the first fails, the second isn't
    // started and the partly filled derivation is discarded.
    if (!DeriveSide(*tables_, function, forms->sum, derivation.sum, stop) ||
        !DeriveSide(*tables_, function, forms->product, derivation.product, stop))
        return std::nullopt;
    return derivation;
}

}  // namespace kalvorin
