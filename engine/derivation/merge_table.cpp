// SPDX-License-Identifier: MIT
#include "merge_table_p.h"

#include <algorithm>
#include <bit>

#include "exact/prime_cubes_p.h"

namespace kalvorin::derivation {

namespace {

// Columns of one build: no more than the variables and the first column.
constexpr unsigned StampsPerBuild = MaxFormVariables + 2;

}  // namespace

void MergeTable::Build(int variables, const RowSet& implicantRows, const RowSet& dontCares,
                       std::vector<MergeColumn>& columns, std::vector<DerivedPrime>& primes)
{
    buildStamp_ += StampsPerBuild;
    if (buildStamp_ == 0) {  // wrapped round: forget every place
        places_.fill({});
        buildStamp_ = StampsPerBuild;
    }
    columns.assign(1, {});
    primes.clear();

    // The rows, group by group, each in rising order.
    const auto all = static_cast<std::uint8_t>((1u << variables) - 1u);
    const std::vector<int> rows = implicantRows.Rows();
    for (int ones = 0; ones <= variables; ++ones) {
        for (int row : rows) {
            if (std::popcount(static_cast<unsigned>(row)) != ones) continue;
            MergedTerm term;
            term.cube = {all, static_cast<std::uint8_t>(row)};
            term.ones = ones;
            term.dontCareOnly = dontCares.Test(row);
            const int key = minimal::TermKey(term.cube, variables);
            places_[key] = {Stamp(0), static_cast<int>(columns[0].terms.size())};
            columns[0].terms.push_back(term);
        }
    }
    for (int column = 1; !columns.back().terms.empty(); ++column) {
        MergeColumn next;
        Merge(variables, columns.back(), column, next);
        if (next.terms.empty()) break;
        columns.push_back(std::move(next));
    }

    // The terms never ticked, in term order.
    struct Found {
        int key;
        int column;
        int term;
    };
    std::vector<Found> found;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const std::vector<MergedTerm>& terms = columns[c].terms;
        for (int t = 0; t < static_cast<int>(terms.size()); ++t)
            if (!terms[t].used) found.push_back({minimal::TermKey(terms[t].cube, variables), c, t});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    for (const Found& f : found) {
        MergedTerm& term = columns[f.column].terms[f.term];
        term.prime = static_cast<int>(primes.size());
        primes.push_back({term.cube, minimal::CubeRows(term.cube, variables), f.column, f.term});
    }
}

// Each term of the previous column, in order, with each of its partners in
// the next group in their order: the partner is the same cube with one of the
// term's 0 values turned into 1.
void MergeTable::Merge(int variables, MergeColumn& previous, int column, MergeColumn& next)
{
    const int count = static_cast<int>(previous.terms.size());
    std::vector<MergedTerm>& from = previous.terms;
    for (int a = 0; a < count; ++a) {
        const Cube cube = from[a].cube;
        std::array<int, MaxFormVariables> partners;
        int partnerCount = 0;
        for (unsigned zeros = cube.fixed & ~cube.values; zeros != 0; zeros &= zeros - 1) {
            const Cube partner{cube.fixed, static_cast<std::uint8_t>(cube.values | (zeros & (0u - zeros)))};
            const Place& place = places_[minimal::TermKey(partner, variables)];
            if (place.stamp != Stamp(column - 1)) continue;
            // In the order of the next group's list.
            int at = partnerCount++;
            for (; at > 0 && partners[at - 1] > place.index; --at) partners[at] = partners[at - 1];
            partners[at] = place.index;
        }
        for (int k = 0; k < partnerCount; ++k) {
            const int b = partners[k];
            from[a].used = true;
            from[b].used = true;
            const Cube merged{static_cast<std::uint8_t>(cube.fixed & ~(cube.values ^ from[b].cube.values)),
                              cube.values};
            Place& place = places_[minimal::TermKey(merged, variables)];
            if (place.stamp == Stamp(column)) continue;  // found before: listed once
            place = {Stamp(column), static_cast<int>(next.terms.size())};
            MergedTerm term;
            term.cube = merged;
            term.ones = from[a].ones;
            term.from[0] = a;
            term.from[1] = b;
            term.dontCareOnly = from[a].dontCareOnly && from[b].dontCareOnly;
            next.terms.push_back(term);
        }
    }
}

}  // namespace kalvorin::derivation
