// SPDX-License-Identifier: MIT
#include "multi_output_primes_p.h"

#include <array>

namespace kalvorin::multi {
namespace {

constexpr std::array<int, 9> Powers = {1, 3, 9, 27, 81, 243, 729, 2187, 6561};

}  // namespace

int TermPlace(const Cube& cube, int variables)
{
    int place = 0;
    for (int b = 0; b < variables; ++b) {
        const int digit = !((cube.fixed >> b) & 1) ? 2 : (cube.values >> b) & 1;
        place += digit * Powers[b];
    }
    return place;
}

const std::vector<TaggedCube>& MultiOutputPrimes::Find(int variables, std::span<const RowSet> allowed,
                                                       std::span<const RowSet> ones)
{
    const int cubes = Powers[variables];
    tags_.assign(cubes, 0);
    withOnes_.assign(cubes, 0);
    primes_.clear();
    // The tags, each from the two halves along its lowest free variable,
    // which come before it in term order.
    for (int place = 0; place < cubes; ++place) {
        int free = -1;
        int row = 0;
        for (int b = 0, rest = place; b < variables; ++b, rest /= 3) {
            const int digit = rest % 3;
            if (digit == 2 && free < 0) free = b;
            if (digit == 1) row |= 1 << b;
        }
        if (free >= 0) {
            const int low = place - 2 * Powers[free];  // the half with that variable at 0
            const int high = low + Powers[free];
            tags_[place] = tags_[low] & tags_[high];
            withOnes_[place] = withOnes_[low] | withOnes_[high];
            continue;
        }
        for (std::size_t j = 0; j < allowed.size(); ++j) {
            if (allowed[j].Test(row)) tags_[place] |= std::uint64_t{1} << j;
            if (ones[j].Test(row)) withOnes_[place] |= std::uint64_t{1} << j;
        }
    }
    // Prime when each cube of one literal less (later in term order) loses
    // an output of the tag.
    for (int place = 0; place < cubes; ++place) {
        const std::uint64_t tag = tags_[place];
        if ((tag & withOnes_[place]) == 0) continue;
        bool prime = true;
        Cube cube;
        for (int b = 0, rest = place; b < variables; ++b, rest /= 3) {
            const int digit = rest % 3;
            if (digit == 2) continue;
            cube.fixed |= static_cast<std::uint8_t>(1u << b);
            cube.values |= static_cast<std::uint8_t>(digit << b);
            const int larger = place + (2 - digit) * Powers[b];
            if (tags_[larger] == tag) prime = false;
        }
        if (prime) primes_.push_back({cube, tag, tag & withOnes_[place]});
    }
    return primes_;
}

}  // namespace kalvorin::multi
