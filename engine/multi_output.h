// SPDX-License-Identifier: MIT
// The exact shared cover of a design: one set of terms for all its outputs,
// each output the OR (or, for a product of sums, the AND) of some of them,
// right on every care row of every output, with the fewest distinct terms,
// then the fewest literals in them: the product terms of a PLA, then its
// input connections.
//
//   kalvorin::Design adder;                                  // design.h
//   adder.inputs = {u"a", u"b", u"cin"};
//   adder.outputs.push_back({u"S", *kalvorin::TruthFunction::FromColumn("01101001")});
//   adder.outputs.push_back({u"Cout", *kalvorin::TruthFunction::FromColumn("00010111")});
//   kalvorin::SharedCoverFinder finder;                      // owns its work tables: keep it
//   kalvorin::SharedMinimum sum = finder.Find(adder, kalvorin::FormKind::SumOfProducts);
//   // sum.end == kalvorin::SharedCoverEnd::Found, sum.proof.proven, sum.cost == {7, 18}:
//   // sum.cover.terms == /a./b.cin, /a.b./cin, a./b./cin, a.b.cin, a.b, a.cin, b.cin
//   // sum.cover.outputTerms == {{0, 1, 2, 3}, {4, 5, 6}}        // S, then Cout
//
// The terms. Each is a multi-output prime: a cube that the ones and
// don't-cares of some outputs hold, such that no larger cube is held by all
// of them (a minimum cover can always be made of these). Terms are distinct
// and in the term order of minimal_forms.h; an output's terms are listed by
// their indices, ascending.
//
// Tie-break. Among the sets of terms of least cost, the chosen one is the
// first in term order, as in minimal_forms.h: at the first term where two
// such sets differ (both listed in term order), the one whose term comes
// first there. Then each output takes, among the chosen terms that its ones
// and don't-cares hold, the fewest that cover its ones, then the fewest
// literals, ties broken the same way. With one output the chosen terms are
// those of MinimalFormFinder's minimum sum (or product), in the same order.
//
// Products of sums are the same search on the complemented outputs: a sum
// term is the cube where it is 0 (see Cube), and an output the AND of its
// sum terms. An output with no one takes no product term (the constant 0),
// one with no zero no sum term (the constant 1): an output of don't-cares
// only takes no term on either side, where MinimalFormFinder writes its
// product as the constant 0 to agree with its sum.
//
// Limits (search_limits.h). A search given a step limit or a stop token
// that ends it answers with the best cover it found, right on every care
// row, and SearchProof{false, K}: no cover has fewer than K terms. It is not
// the minimum then (or not the one the tie-break names, when the limit came
// while choosing among the covers of least cost), and must not be shown as
// minimal. A search that ends by itself gives proof.proven, and
// proof.lowerBoundTerms is then its own number of terms. The step limit
// counts the nodes of the search, the same on every machine; a time limit is
// a stop requested by a timer.
#pragma once

#include <cstdint>
#include <memory>

#include "design.h"
#include "search_limits.h"
#include "shared_cover.h"

namespace kalvorin {

enum class SharedCoverEnd : std::uint8_t {
    Found,           // cover, cost and proof hold the answer
    TooManyInputs,   // more than MaxFormVariables inputs
    TooManyOutputs,  // more than MaxDesignOutputs outputs
    SizesDiffer,     // an output's function has not one variable per input
};

struct SharedMinimum {
    SharedCoverEnd end = SharedCoverEnd::Found;
    SharedCover cover;
    FormCost cost;  // terms.size(), and the literals of all terms
    SearchProof proof;
};

struct SharedCoverTables;  // work tables, private to the engine

// Finds shared covers. Its tables grow to the largest design it has seen
// and are kept for the next one.
class SharedCoverFinder {
public:
    SharedCoverFinder();
    ~SharedCoverFinder();
    SharedCoverFinder(SharedCoverFinder&&) noexcept;
    SharedCoverFinder& operator=(SharedCoverFinder&&) noexcept;

    SharedMinimum Find(const Design& design, FormKind kind, const SearchLimits& limits = {});

private:
    std::unique_ptr<SharedCoverTables> tables_;
};

}  // namespace kalvorin
