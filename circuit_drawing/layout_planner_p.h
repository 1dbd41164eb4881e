// SPDX-License-Identifier: MIT
// The steps of a layout: the columns and what stands in them, their order,
// their heights, the tracks between them, then the coordinates.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "circuit_layout.h"

namespace kalvorin::drawing {

inline constexpr int Margin = 2 * LayoutGrid;
inline constexpr int ItemGap = LayoutGrid;    // between two things in a column
inline constexpr int LabelBand = LayoutGrid;  // above a gate, for its name
inline constexpr int InputPitch = 4 * LayoutGrid;

enum class ItemKind : std::uint8_t { Gate, Feed, Output };

// Something that stands in a column: a gate, a wire passing through the
// column (a feed), or an output. Its pins are on its left (sinks) and right
// (source), at offsets from the top of the room it takes in the column.
struct Item {
    ItemKind kind = ItemKind::Gate;
    int index = -1;                // Gate: the gate; Output: the output
    std::optional<Signal> source;  // what it passes to the next column
    std::vector<Signal> sinks;     // what its left pins take (none for an output tied to a constant)
    std::vector<int> sinkOffsets;
    int sourceOffset = 0;
    int height = 0;
    double key = 0;  // the order in the column
    int tie = 0;
    int top = 0;
};

// The signals between two columns: each comes in at one height on the left
// and leaves at one or more on the right; one that turns has a track.
struct ChannelNet {
    Signal signal;
    int left = 0;
    std::vector<int> rights;  // ascending
    int track = -1;           // -1: a straight wire
};

// A signal that comes in on the left at the height where another leaves on
// the right must turn before the other: its track is left of the other's,
// or the two would run on one piece of wire.
struct Channel {
    std::vector<ChannelNet> nets;
    std::set<std::pair<Signal, Signal>> before;  // (a, b): a's track left of b's
    int tracks = 0;
};

class LayoutPlanner {
public:
    LayoutPlanner(const Circuit& circuit, GateStyle style);
    CircuitLayout Draw(const Design& design) const;

private:
    void AssignColumns();
    void MakeItems();
    void Order();
    void Place();
    void Route();

    int SourceColumn(const Signal& signal) const;
    bool OnRail(const Signal& signal) const { return SourceColumn(signal) == 0; }
    // The height where each signal leaves column c.
    std::map<Signal, int> SourceHeights(int c) const;
    int Columns() const { return static_cast<int>(columns_.size()) - 1; }  // the output column's number

    const Circuit& circuit_;
    GateStyle style_;
    std::vector<int> inverterOf_;             // per input: its inverter's gate, or -1
    std::vector<int> column_;                 // per gate: 0 for an input's inverter
    std::vector<std::vector<Item>> columns_;  // 1 to the outputs' column; [0] unused
    std::vector<Channel> channels_;           // [c]: between columns c and c + 1; [0] unused
    int gatesTop_ = 0;                        // below the inputs and their inverters
};

// The tracks' order: every `before` kept, and the fewest crossings found by
// moving one signal at a time.
void OrderTracks(Channel& channel);

// Whether the pairs (a, b) close a cycle a, …, a.
bool HasCycle(const std::set<std::pair<Signal, Signal>>& before);

// The heights of a column's items, in their order: as near their wishes as
// the gaps allow (an isotonic regression), on the grid, none above `top`.
// An item without a wish follows the one before.
std::vector<int> PlaceInOrder(const std::vector<std::optional<double>>& wishes,
                              const std::vector<int>& heights, int top);

struct Segment {
    LayoutPoint from;
    LayoutPoint to;
};

// A signal's pieces of wire as polylines, split and joined where they
// meet, and the points where three or more meet.
LayoutNet NetOfSegments(const Signal& signal, const std::vector<Segment>& segments);

}  // namespace kalvorin::drawing
