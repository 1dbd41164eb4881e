// SPDX-License-Identifier: MIT
// The cube maps that keep a function: a permutation of its variables with
// some of them complemented, under which each row goes to a row of the same
// value. They map its primes to primes of the same literals, and so a cover
// to a cover of the same cost; the cover search leaves out, with a column
// it has tried, the columns such maps send it to (orbital branching).
//
// Found only when a search asks (a hard one), by trying the variables'
// images one by one: a partial map survives while each cofactor of the
// variables mapped so far keeps its numbers of ones and don't-cares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "minimal_forms.h"

namespace kalvorin::minimal {

using RowMap = std::array<std::uint8_t, RowSet::Capacity>;

class RowSymmetries {
public:
    // The function must outlive the object.
    explicit RowSymmetries(const TruthFunction& function) : function_(function) {}

    // The maps as row permutations, the identity first; empty when there
    // are more than MaxMaps (the search then goes without them). `poll` is
    // called every so many tries: a search that must end can throw from it.
    const std::vector<RowMap>& Maps(const std::function<void()>& poll = {});

    static constexpr std::size_t MaxMaps = 4096;

private:
    void Extend(int position);
    bool CofactorsAgree(int positions) const;

    const TruthFunction& function_;
    bool found_ = false;
    bool tooMany_ = false;
    std::vector<RowMap> maps_;
    std::array<int, 8> image_{};  // bit position p goes to image_[p]
    int flips_ = 0;               // the positions complemented
    int used_ = 0;                // the images taken
    int tries_ = 0;
    const std::function<void()>* poll_ = nullptr;
};

}  // namespace kalvorin::minimal
