// SPDX-License-Identifier: MIT
// A network evaluated on all its rows at once, one row set per signal.
#include <algorithm>

#include "circuit.h"

namespace kalvorin {
namespace {

// Computes which truth-table rows make a signal 1, holding them as a row set so that a gate
// becomes a few set operations. Evaluation fills the inputs' sets, then the gates' sets in list
// order, and answers for any signal from those. The same rows are also derived straight from a
// cover's cubes, which lets a built circuit be checked against its cover, or against a design.
RowSet InputRows(int variables, int input)
{
    RowSet rows;
    // Input 0 is the most significant bit: with 3 variables it reads bit 2 and is 1 on rows 4 to
    // 7.
    const int bit = variables - 1 - input;
    for (int row = 0; row < (1 << variables); ++row)
        if ((row >> bit) & 1) rows.Set(row);
    return rows;
}

class Evaluation {
public:
    explicit Evaluation(const Circuit& circuit) : all_(RowSet::FirstRows(1 << circuit.inputs))
    {
        for (int i = 0; i < circuit.inputs; ++i) inputs_.push_back(InputRows(circuit.inputs, i));
        // GateRows reads the sets already pushed, so a gate has to come after the gates it takes
        // as inputs.
        for (const Gate& gate : circuit.gates) gates_.push_back(GateRows(gate));
    }

    RowSet Rows(const Signal& signal) const
    {
        switch (signal.source) {
        case SignalSource::Zero: return {};
        case SignalSource::One: return all_;
        case SignalSource::Input: return inputs_[signal.index];
        case SignalSource::Gate: return gates_[signal.index];
        }
        return {};
    }

private:
    RowSet GateRows(const Gate& gate) const
    {
        const bool conjunction = gate.kind == GateKind::And || gate.kind == GateKind::Nand;
        // Starts from the neutral value: all rows for an intersection, none for a union. Not takes
        // the union path, which copies its one input before the inversion.
        RowSet rows = conjunction ? all_ : RowSet{};
        for (const Signal& input : gate.inputs) {
            if (conjunction)
                rows &= Rows(input);
            else
                rows |= Rows(input);
        }
        const bool inverting =
            gate.kind == GateKind::Not || gate.kind == GateKind::Nand || gate.kind == GateKind::Nor;
        return inverting ? all_ - rows : rows;
    }

    RowSet all_;
    std::vector<RowSet> inputs_;
    std::vector<RowSet> gates_;
};

}  // namespace

CircuitCounts Circuit::Counts() const
{
    CircuitCounts counts;
    for (const Gate& gate : gates) {
        ++counts.gatesOfKind[static_cast<int>(gate.kind)];
        ++counts.gates;
        counts.gateInputs += static_cast<int>(gate.inputs.size());
        counts.levels = std::max(counts.levels, gate.level);
    }
    return counts;
}

std::vector<RowSet> Circuit::OutputRows() const
{
    const Evaluation evaluation(*this);
    std::vector<RowSet> rows;
    for (const Signal& output : outputs) rows.push_back(evaluation.Rows(output));
    return rows;
}

std::vector<RowSet> CoverOutputRows(const SharedCover& cover)
{
    const RowSet all = RowSet::FirstRows(1 << cover.variables);
    std::vector<RowSet> rows;
    for (const std::vector<int>& terms : cover.outputTerms) {
        // An output without terms stays empty here, giving 0 for a sum and 1 for a product, as the
        // builder's constants do.
        RowSet covered;
        for (int t : terms) covered |= cover.terms[t].Rows(cover.variables);
        // A sum is 0 on its cube.
        rows.push_back(cover.kind == FormKind::SumOfProducts ? covered : all - covered);
    }
    return rows;
}

bool CircuitImplements(const Circuit& circuit, const Design& design)
{
    if (static_cast<int>(design.inputs.size()) != circuit.inputs ||
        design.outputs.size() != circuit.outputs.size())
        return false;
    const std::vector<RowSet> rows = circuit.OutputRows();
    for (std::size_t o = 0; o < rows.size(); ++o) {
        const TruthFunction& function = design.outputs[o].function;
        if (function.Variables() != circuit.inputs) return false;
        // The exclusive or leaves the rows that differ, and the mask drops don't-cares: ones {1},
        // a don't-care at 3 and a circuit giving {1, 3} still match.
        if (!((rows[o] ^ function.Ones()) & function.CareRows()).Empty()) return false;
    }
    return true;
}

}  // namespace kalvorin
