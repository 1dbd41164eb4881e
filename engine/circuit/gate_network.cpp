// SPDX-License-Identifier: MIT
// Gates made once each, and wide gates made into trees.
#include <algorithm>
#include <deque>

#include "gate_network_p.h"

namespace kalvorin::circuit {

Signal GateNetwork::Add(GateKind kind, GateRole role, int term, std::vector<Signal> inputs)
{
    auto key = std::make_pair(kind, inputs);
    if (const auto found = known_.find(key); found != known_.end())
        return {SignalSource::Gate, found->second};
    Gate gate{kind, role, term, 1, std::move(inputs)};
    for (const Signal& input : gate.inputs) gate.level = std::max(gate.level, Level(input) + 1);
    const int index = static_cast<int>(gates_.size());
    gates_.push_back(std::move(gate));
    known_.emplace(std::move(key), index);
    return {SignalSource::Gate, index};
}

namespace {

// A signal waiting to be grouped, and the position of its first input among
// the wide gate's, which keeps every gate's inputs in their original order.
struct Pending {
    Signal signal;
    int first = 0;
};

}  // namespace

Signal WideGate(GateNetwork& network, GateKind kind, GateRole role, int term, std::vector<Signal> inputs,
                int fanIn)
{
    const bool inverting = kind == GateKind::Nand || kind == GateKind::Nor;
    const int count = static_cast<int>(inputs.size());
    if (count == 1 && !inverting) return inputs.front();
    if (fanIn == NoFanInLimit || count <= fanIn) return network.Add(kind, role, term, std::move(inputs));

    std::deque<Pending> queue;
    for (int i = 0; i < count; ++i) queue.push_back({inputs[i], i});
    const auto takeGroup = [&queue](int size) {
        std::vector<Pending> group(queue.begin(), queue.begin() + size);
        queue.erase(queue.begin(), queue.begin() + size);
        std::ranges::sort(group, {}, &Pending::first);
        std::vector<Signal> signals;
        for (const Pending& item : group) signals.push_back(item.signal);
        return std::make_pair(std::move(signals), group.front().first);
    };
    // A group stands for the AND (or OR) of its signals: for NAND and NOR,
    // the gate on the group followed by a one-input gate of the same kind.
    const auto mergeGroup = [&](int size) {
        auto [signals, first] = takeGroup(size);
        Signal merged = network.Add(kind, role, term, std::move(signals));
        if (inverting) merged = network.Add(kind, role, term, {merged});
        queue.push_back({merged, first});
    };
    // The first group is the one that leaves the root exactly full, as in a
    // k-ary Huffman code: the fewest gates, then the fewest levels.
    mergeGroup((count - 2) % (fanIn - 1) + 2);
    while (static_cast<int>(queue.size()) > fanIn) mergeGroup(fanIn);
    return network.Add(kind, role, term, takeGroup(static_cast<int>(queue.size())).first);
}

}  // namespace kalvorin::circuit
