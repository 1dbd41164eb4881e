// SPDX-License-Identifier: MIT
// The shared cover of a design: its multi-output primes, the covering of
// each (output, one) pair by them, then each output's own choice among the
// terms chosen.
#include <algorithm>
#include <array>
#include <bit>

#include "covering_problem_p.h"
#include "covering_search_p.h"
#include "multi_output.h"
#include "multi_output_primes_p.h"

namespace kalvorin {

struct SharedCoverTables {
    multi::MultiOutputPrimes primes;
    multi::CoveringProblem problem;
    multi::CoveringSearch search;
    multi::CoveringProblem outputProblem;
    // rowNumber[j][r]: the covering problem's row of output j's one r.
    std::vector<std::array<int, RowSet::Capacity>> rowNumber;
    std::vector<RowSet> ones;
    std::vector<RowSet> allowed;
};

namespace {

// Calls visit(row) for each row of the set, ascending.
template <typename Visit>
void ForEachRow(const RowSet& rows, Visit visit)
{
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

SharedCoverEnd CheckSizes(const Design& design)
{
    const int n = static_cast<int>(design.inputs.size());
    if (n > MaxFormVariables) return SharedCoverEnd::TooManyInputs;
    if (design.outputs.size() > static_cast<std::size_t>(MaxDesignOutputs))
        return SharedCoverEnd::TooManyOutputs;
    for (const DesignOutput& output : design.outputs)
        if (output.function.Variables() != n) return SharedCoverEnd::SizesDiffer;
    return SharedCoverEnd::Found;
}

// Output j's terms among the chosen ones: the fewest that cover its ones,
// then the fewest literals, the first in term order among equals. False,
// with every term that covers one of its ones instead, when the stop came
// first.
bool ChooseOutputTerms(SharedCoverTables& tables, int variables, const std::vector<multi::TaggedCube>& chosen,
                       int output, const std::stop_token& stop, std::vector<int>& terms)
{
    const RowSet& ones = tables.ones[output];
    std::array<int, RowSet::Capacity> dense{};
    int rows = 0;
    ForEachRow(ones, [&](int r) { dense[r] = rows++; });
    std::vector<int> candidates;
    tables.outputProblem.Reset(rows);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (!((chosen[i].outputs >> output) & 1)) continue;
        const RowSet covered = chosen[i].cube.Rows(variables) & ones;
        if (covered.Empty()) continue;
        candidates.push_back(static_cast<int>(i));
        ForEachRow(covered, [&](int r) { tables.outputProblem.AddRow(dense[r]); });
        tables.outputProblem.EndColumn(chosen[i].cube.Literals());
    }
    SearchLimits limits;
    limits.stop = stop;
    const multi::CoveringAnswer answer = tables.search.Solve(tables.outputProblem, limits);
    terms.clear();
    if (!answer.proof.proven) {
        terms = candidates;
        return false;
    }
    for (int c : answer.columns) terms.push_back(candidates[c]);
    return true;
}

}  // namespace

SharedCoverFinder::SharedCoverFinder() : tables_(std::make_unique<SharedCoverTables>()) {}
SharedCoverFinder::~SharedCoverFinder() = default;
SharedCoverFinder::SharedCoverFinder(SharedCoverFinder&&) noexcept = default;
SharedCoverFinder& SharedCoverFinder::operator=(SharedCoverFinder&&) noexcept = default;

SharedMinimum SharedCoverFinder::Find(const Design& design, FormKind kind, const SearchLimits& limits)
{
    SharedMinimum result;
    result.end = CheckSizes(design);
    if (result.end != SharedCoverEnd::Found) return result;
    SharedCoverTables& tables = *tables_;
    const int n = static_cast<int>(design.inputs.size());
    const int m = static_cast<int>(design.outputs.size());
    result.cover.kind = kind;
    result.cover.variables = n;
    result.cover.outputTerms.assign(m, {});

    // A product of sums covers the zeros: the same search, outputs complemented.
    tables.ones.resize(m);
    tables.allowed.resize(m);
    for (int j = 0; j < m; ++j) {
        const TruthFunction& f = design.outputs[j].function;
        tables.ones[j] = kind == FormKind::SumOfProducts ? f.Ones() : f.Zeros();
        tables.allowed[j] = tables.ones[j] | f.DontCares();
    }
    const std::vector<multi::TaggedCube>& primes = tables.primes.Find(n, tables.allowed, tables.ones);

    tables.rowNumber.resize(m);
    int rows = 0;
    for (int j = 0; j < m; ++j) ForEachRow(tables.ones[j], [&](int r) { tables.rowNumber[j][r] = rows++; });
    tables.problem.Reset(rows);
    for (const multi::TaggedCube& prime : primes) {
        const RowSet cubeRows = prime.cube.Rows(n);
        for (std::uint64_t outputs = prime.covering; outputs != 0; outputs &= outputs - 1) {
            const int j = std::countr_zero(outputs);
            ForEachRow(cubeRows & tables.ones[j],
                       [&](int r) { tables.problem.AddRow(tables.rowNumber[j][r]); });
        }
        tables.problem.EndColumn(prime.cube.Literals());
    }
    const multi::CoveringAnswer answer = tables.search.Solve(tables.problem, limits);
    result.proof = answer.proof;

    std::vector<multi::TaggedCube> chosen;
    for (int c : answer.columns) chosen.push_back(primes[c]);
    std::vector<bool> used(chosen.size(), false);
    std::vector<int> terms;
    for (int j = 0; j < m; ++j) {
        if (!ChooseOutputTerms(tables, n, chosen, j, limits.stop, terms)) result.proof.proven = false;
        for (int t : terms) used[t] = true;
        result.cover.outputTerms[j] = terms;
    }

    // Every chosen term serves some output (each covers a one that no other
    // chosen term covers); the renumbering only guards that.
    std::vector<int> renumber(chosen.size(), -1);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (!used[i]) continue;
        renumber[i] = static_cast<int>(result.cover.terms.size());
        result.cover.terms.push_back(chosen[i].cube);
        result.cost.terms += 1;
        result.cost.literals += chosen[i].cube.Literals();
    }
    for (std::vector<int>& outputTerms : result.cover.outputTerms)
        for (int& t : outputTerms) t = renumber[t];
    if (!result.proof.proven)
        result.proof.lowerBoundTerms = std::min(result.proof.lowerBoundTerms, result.cost.terms);
    else
        result.proof.lowerBoundTerms = result.cost.terms;
    return result;
}

}  // namespace kalvorin
