// SPDX-License-Identifier: MIT
// The columns, what stands in them and in which order, their heights, and
// the signals between them.
#include <algorithm>
#include <numeric>
#include <set>

#include "gate_geometry.h"
#include "layout_planner_p.h"

namespace kalvorin::drawing {

// Plans the drawing in five passes, each reading what the ones before left, so their order is
// fixed. Every gate first gets a column from its sources; the gates right of column 0, the outputs
// and the signals crossing a column then become items in columns_. The order within columns is
// settled from right to left, the heights from left to right. Placing also records in channels_
// which signal must turn before which; routing adds the nets to the same channels and has their
// tracks ordered. The circuit is held by reference and must stay alive while the planner uses it.
LayoutPlanner::LayoutPlanner(const Circuit& circuit, GateStyle style) : circuit_(circuit), style_(style)
{
    AssignColumns();
    MakeItems();
    Order();
    Place();
    Route();
}

int LayoutPlanner::SourceColumn(const Signal& signal) const
{
    // Inputs and constants count as column 0, as do the inverters whose column_ entry stays 0.
    return signal.source == SignalSource::Gate ? column_[signal.index] : 0;
}

// An input's inverter stands beside its input; every other gate one column
// right of its rightmost source.
void LayoutPlanner::AssignColumns()
{
    inverterOf_.assign(circuit_.inputs, -1);
    column_.assign(circuit_.gates.size(), 0);
    int last = 0;
    // One pass is enough because a gate's inputs come before it in the list, so their columns are
    // already known.
    for (std::size_t g = 0; g < circuit_.gates.size(); ++g) {
        const Gate& gate = circuit_.gates[g];
        // The source is tested before its index is used on inverterOf_. Only the first inverter of
        // an input is taken; a second one fails the last test and lands in column 1.
        if (gate.inputs.size() == 1 && gate.inputs.front().source == SignalSource::Input &&
            InvertsOutput(gate.kind) && inverterOf_[gate.inputs.front().index] < 0) {
            inverterOf_[gate.inputs.front().index] = static_cast<int>(g);
            continue;
        }
        int column = 1;
        // Sources in columns 0 and 2 put the gate in column 3.
        for (const Signal& input : gate.inputs) column = std::max(column, SourceColumn(input) + 1);
        column_[g] = column;
        last = std::max(last, column);
    }
    // Two more than the last gate column: [0] stays unused and the outputs need one. With gates up
    // to column 3 there are 5 entries and the outputs stand in column 4.
    columns_.assign(last + 2, {});
}

void LayoutPlanner::MakeItems()
{
    for (std::size_t g = 0; g < circuit_.gates.size(); ++g) {
        if (column_[g] == 0) continue;
        const Gate& gate = circuit_.gates[g];
        const GateGeometry geometry = GeometryOf(gate.kind, static_cast<int>(gate.inputs.size()), style_);
        Item item;
        item.index = static_cast<int>(g);
        item.source = Signal{SignalSource::Gate, static_cast<int>(g)};
        item.sinks = gate.inputs;
        // The geometry counts from the gate's own top, the item from the top of the name band
        // above it, hence the shift on every pin.
        for (int offset : geometry.inputOffsets) item.sinkOffsets.push_back(LabelBand + offset);
        item.sourceOffset = LabelBand + geometry.outputOffset;
        item.height = LabelBand + geometry.height;
        item.tie = static_cast<int>(g);
        columns_[column_[g]].push_back(std::move(item));
    }
    const int outputs = Columns();
    for (std::size_t o = 0; o < circuit_.outputs.size(); ++o) {
        const Signal& driver = circuit_.outputs[o];
        Item item;
        item.kind = ItemKind::Output;
        item.index = static_cast<int>(o);
        // An output tied to a constant keeps no sinks, so it causes no feed, no wish and no net.
        if (driver.source == SignalSource::Input || driver.source == SignalSource::Gate) {
            item.sinks = {driver};
            item.sinkOffsets = {0};
        }
        item.height = LayoutGrid;
        // These keys start the ordering: the outputs keep the circuit's order, and the columns to
        // their left derive theirs from it.
        item.key = static_cast<double>(o);
        item.tie = static_cast<int>(o);
        columns_[outputs].push_back(std::move(item));
    }
    // A signal taken further right than the next column passes the columns
    // between as a feed, one per column whatever it feeds beyond.
    std::set<std::pair<Signal, int>> feeds;
    // An input taken in column 4 needs feeds in columns 1, 2 and 3. They are gathered in a set
    // first, which merges repeats and avoids growing the columns while they are being read.
    for (int c = 2; c <= outputs; ++c)
        for (const Item& item : columns_[c])
            for (const Signal& sink : item.sinks)
                for (int k = SourceColumn(sink) + 1; k < c; ++k) feeds.emplace(sink, k);
    for (const auto& [signal, c] : feeds) {
        Item feed;
        feed.kind = ItemKind::Feed;
        feed.source = signal;
        feed.sinks = {signal};
        feed.sinkOffsets = {0};
        feed.tie = static_cast<int>(circuit_.gates.size()) +
                   (signal.source == SignalSource::Gate ? signal.index : -1 - signal.index);
        columns_[c].push_back(std::move(feed));
    }
}

// From the outputs leftwards, each thing stands at the mean rank of what it
// feeds in the next column: a term's gate near its output's.
void LayoutPlanner::Order()
{
    // The output column itself is not sorted. Going leftwards, the keys of column c + 1 are final
    // when column c reads them.
    for (int c = Columns() - 1; c >= 1; --c) {
        std::map<Signal, std::vector<double>> takers;
        for (const Item& next : columns_[c + 1])
            for (const Signal& sink : next.sinks) takers[sink].push_back(next.key);
        for (Item& item : columns_[c]) {
            const std::vector<double>& keys = takers[*item.source];
            // A gate feeding outputs 0 and 3 gets 1.5. Keys are not renumbered after the sort, so
            // the next column averages these means, not positions.
            item.key = keys.empty() ? 0 : std::accumulate(keys.begin(), keys.end(), 0.0) / keys.size();
        }
        std::ranges::stable_sort(columns_[c], [](const Item& a, const Item& b) {
            return a.key != b.key ? a.key < b.key : a.tie < b.tie;
        });
    }
}

std::map<Signal, int> LayoutPlanner::SourceHeights(int c) const
{
    std::map<Signal, int> heights;
    // The tops must be set already, so this holds only for a column that has been placed. Outputs
    // have no source and are left out.
    for (const Item& item : columns_[c])
        if (item.source) heights[*item.source] = item.top + item.sourceOffset;
    return heights;
}

// Column 1 stacks its things under the inputs; each later one aligns them
// with their sources. A pin at the height where another signal leaves the
// column before puts that signal's track before the pin's; an item whose
// pins would make that order impossible moves down.
void LayoutPlanner::Place()
{
    const int inputs = circuit_.inputs;
    // With 3 inputs this is 2 + 1 + 8 + 4 = 15 grid steps.
    gatesTop_ = inputs == 0 ? Margin : Margin + LayoutGrid + (inputs - 1) * InputPitch + 4 * LayoutGrid;
    channels_.assign(Columns(), {});
    int y = gatesTop_;
    for (Item& item : columns_[1]) {
        item.top = y;
        y += item.height + ItemGap;
    }
    for (int c = 2; c <= Columns(); ++c) {
        const std::map<Signal, int> sources = SourceHeights(c - 1);
        std::map<int, Signal> leaving;
        for (const auto& [signal, height] : sources) leaving.emplace(height, signal);
        std::vector<std::optional<double>> wishes;
        std::vector<int> heights;
        for (const Item& item : columns_[c]) {
            std::optional<double> wish;
            if (!item.sinks.empty()) {
                double sum = 0;
                // Each term is the top that would make this pin's wire straight. Sources at 100
                // and 140 with pins at 10 and 30 ask for 90 and 110, so the wish is 100. The
                // lookup cannot miss, since a feed carries every distant signal into the column
                // before.
                for (std::size_t k = 0; k < item.sinks.size(); ++k)
                    sum += sources.at(item.sinks[k]) - item.sinkOffsets[k];
                wish = sum / item.sinks.size();
            }
            wishes.push_back(wish);
            heights.push_back(item.height);
        }
        const std::vector<int> tops = PlaceInOrder(wishes, heights, gatesTop_);
        std::set<std::pair<Signal, Signal>>& before = channels_[c - 1].before;
        int below = gatesTop_;
        for (std::size_t i = 0; i < columns_[c].size(); ++i) {
            Item& item = columns_[c][i];
            // Gives the constraints as they would be with the item at this height, on a copy, so
            // that a rejected height leaves nothing behind. A pin level with its own signal is a
            // straight wire and adds none.
            const auto orders = [&](int top) {
                std::set<std::pair<Signal, Signal>> added = before;
                for (std::size_t k = 0; k < item.sinks.size(); ++k) {
                    const auto at = leaving.find(top + item.sinkOffsets[k]);
                    if (at != leaving.end() && at->second != item.sinks[k])
                        added.emplace(at->second, item.sinks[k]);
                }
                return added;
            };
            // An item moved down pushes those after it through `below`. The search for a height
            // ends because, below the lowest source, no pin meets a leaving signal and no new pair
            // arises.
            int top = std::max(tops[i], below);
            while (HasCycle(orders(top))) top += LayoutGrid;
            // Only the accepted pairs are kept, so the set has no cycle when the next item is
            // tried.
            before = orders(top);
            item.top = top;
            below = top + item.height + ItemGap;
        }
    }
}

void LayoutPlanner::Route()
{
    for (int c = 1; c < Columns(); ++c) {
        const std::map<Signal, int> sources = SourceHeights(c);
        // Gathers all pins of a signal, so one that feeds several items becomes a single net with
        // several right ends.
        std::map<Signal, std::vector<int>> rights;
        for (const Item& item : columns_[c + 1])
            for (std::size_t k = 0; k < item.sinks.size(); ++k)
                rights[item.sinks[k]].push_back(item.top + item.sinkOffsets[k]);
        Channel& channel = channels_[c];
        for (auto& [signal, heights] : rights) {
            std::ranges::sort(heights);
            channel.nets.push_back({signal, sources.at(signal), heights});
        }
        // Needs the complete nets as well as the pairs that placing left in this channel.
        OrderTracks(channel);
    }
}

}  // namespace kalvorin::drawing
