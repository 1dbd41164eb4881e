// SPDX-License-Identifier: MIT
// What the tests of the circuits share: the designs they all try, random
// covers, and checks of a network that do not go through its own evaluation.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "circuit.h"

namespace kalvorin::test {

// A design and its covers: each output's minimal sum, and minimal product,
// with equal terms merged.
struct SampleDesign {
    std::string name;  // for messages and file names
    Design design;
    SharedCover sum;
    SharedCover product;
};

// The full adder; two outputs sharing a term; constant, wire and inverted
// outputs; one output of 8 inputs; names that no language takes as they are.
std::vector<SampleDesign> SampleDesigns();

// A cover of random terms (of 0 to all literals; some outputs of no or one term).
SharedCover RandomCover(std::mt19937& random, FormKind kind, int variables, int outputs, int terms);

// The rows where each output of the cover gives 1, row by row.
std::vector<RowSet> RowByRowCover(const SharedCover& cover);

// The design whose outputs are the cover's functions (no don't-care), with
// inputs i0, i1, … and outputs o0, o1, ….
Design DesignOfCover(const SharedCover& cover);

// The rows where each output gives 1, evaluated gate by gate, row by row.
std::vector<RowSet> RowByRowOutputs(const Circuit& circuit);

// What breaks the rules of circuit.h in the network's shape (kinds of the
// variant, fan-in, order, levels, inputs before their gate), or "".
std::string StructureFault(const Circuit& circuit);

const std::vector<CircuitVariant>& VariantsOf(FormKind kind);
std::string VariantName(CircuitVariant variant);

std::string Utf8(std::u16string_view text);

}  // namespace kalvorin::test
