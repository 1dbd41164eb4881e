// SPDX-License-Identifier: MIT
// A design: several outputs over one ordered set of inputs, each output a
// function with don't-care rows. The usual notation and PLA files read into
// it; the shared covers, the circuits and the hardware descriptions start
// from it.
//
//   kalvorin::Design adder;
//   adder.inputs = {u"a", u"b", u"cin"};                     // column order, first = most significant
//   adder.outputs.push_back({u"S", *kalvorin::TruthFunction::FromColumn("01101001")});
//   adder.outputs.push_back({u"Cout", *kalvorin::TruthFunction::FromColumn("00010111")});
//
// Every output's function has inputs.size() variables; rows are numbered as
// rows.h says. Names are kept as written (case included) for display.
#pragma once

#include <string>
#include <vector>

#include "minimal_forms.h"

namespace kalvorin {

inline constexpr int MaxDesignOutputs = 64;

struct DesignOutput {
    std::u16string name;
    TruthFunction function;

    friend bool operator==(const DesignOutput&, const DesignOutput&) = default;
};

struct Design {
    std::vector<std::u16string> inputs;
    std::vector<DesignOutput> outputs;

    friend bool operator==(const Design&, const Design&) = default;
};

}  // namespace kalvorin
