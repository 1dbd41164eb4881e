// SPDX-License-Identifier: MIT
// The gates of a network as it is built: one gate for each kind and list of
// inputs, so that asking twice for the same gate gives the same signal.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "circuit.h"

namespace kalvorin::circuit {

class GateNetwork {
public:
    // The signal of the gate of this kind on these inputs, made on first use.
    // A gate made again keeps the role and term it was first made with.
    Signal Add(GateKind kind, GateRole role, int term, std::vector<Signal> inputs);

    int Level(const Signal& signal) const
    {
        return signal.source == SignalSource::Gate ? gates_[signal.index].level : 0;
    }

    // The gates in the order they were made; each one's inputs come before it.
    std::vector<Gate> TakeGates() { return std::move(gates_); }

private:
    std::vector<Gate> gates_;
    std::map<std::pair<GateKind, std::vector<Signal>>, int> known_;
};

// The gate `kind` (And, Or, Nand, Nor) on the inputs, as a tree of gates of
// at most `fanIn` inputs (NoFanInLimit: one gate), as circuit.h describes.
// One input gives an And or Or that input itself, and a Nand or Nor a
// one-input gate.
Signal WideGate(GateNetwork& network, GateKind kind, GateRole role, int term, std::vector<Signal> inputs,
                int fanIn);

}  // namespace kalvorin::circuit
