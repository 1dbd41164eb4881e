// SPDX-License-Identifier: MIT
// The multi-output primes of several functions over one set of inputs: a
// cube with its tag, the outputs whose ones and don't-cares hold it all,
// such that no larger cube has all of those outputs in its tag. A minimum
// shared cover can always be made of them: a term of any cover grows, for
// the outputs that take it, into one of them, and never costs more.
//
// Every cube of n variables is looked at once, in term order (3^n <= 6561):
// a cube's tag is the AND of its two halves' along a free variable, so each
// cube costs one AND, and it is prime when dropping any one of its literals
// loses an output.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rows.h"

namespace kalvorin::multi {

struct TaggedCube {
    Cube cube;
    std::uint64_t outputs = 0;   // bit j: output j's ones and don't-cares hold the cube
    std::uint64_t covering = 0;  // the outputs of the tag that have a one in the cube
};

class MultiOutputPrimes {
public:
    // The primes of the outputs, whose ones are `ones[j]` and whose ones and
    // don't-cares are `allowed[j]`, each holding a one of some output of its
    // tag (no other is of any use), in term order.
    const std::vector<TaggedCube>& Find(int variables, std::span<const RowSet> allowed,
                                        std::span<const RowSet> ones);

private:
    std::vector<std::uint64_t> tags_;      // by the cube's place in term order
    std::vector<std::uint64_t> withOnes_;  // outputs with a one in the cube
    std::vector<TaggedCube> primes_;
};

// The place of a cube in term order among the cubes of n variables: a digit
// per variable, 0, 1 or 2 (free), the first variable the most significant.
int TermPlace(const Cube& cube, int variables);

}  // namespace kalvorin::multi
