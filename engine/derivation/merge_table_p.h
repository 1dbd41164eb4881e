// SPDX-License-Identifier: MIT
// The merging table of the Quine–McCluskey method, built as a student builds
// it: the rows grouped by their number of 1 bits, then round after round the
// pairs of neighbouring groups that differ in one variable, each new term
// listed once, and the terms never ticked taken as the primes.
#pragma once

#include <array>
#include <vector>

#include "derivation.h"
#include "exact/row_bits_p.h"

namespace kalvorin::derivation {

class MergeTable {
public:
    // Fills the columns and the primes (in term order, named back into the
    // columns) of a function that is 1 on `implicantRows`, of which
    // `dontCares` are don't-cares.
    void Build(int variables, const RowSet& implicantRows, const RowSet& dontCares,
               std::vector<MergeColumn>& columns, std::vector<DerivedPrime>& primes);

private:
    // Where a term of a given term key stands: the column (as a stamp of this
    // build) and its place there. A stamp from an earlier build or column
    // means none, so the tables are never cleared.
    struct Place {
        unsigned stamp = 0;
        int index = 0;
    };
    unsigned Stamp(int column) const { return buildStamp_ + static_cast<unsigned>(column); }

    // Ticks the terms of `previous` that merge.
    void Merge(int variables, MergeColumn& previous, int column, MergeColumn& next);

    unsigned buildStamp_ = 0;
    std::array<Place, minimal::MaxCubes> places_{};
};

}  // namespace kalvorin::derivation
