// SPDX-License-Identifier: MIT
// The planned layout in coordinates: the inputs' rails, the columns and
// the tracks between them, left to right, then every signal's wires.
#include <algorithm>

#include "gate_geometry.h"
#include "layout_planner_p.h"

namespace kalvorin {

// Turns the planner's columns, item heights and track numbers into pixel coordinates.
// LayOutCircuit makes a planner and calls Draw, which moves an x position from left to right over
// the inputs with their rails and inverters, the gate columns with the tracks after them, and the
// outputs. Draw hands what it places to a Sheet, which gathers wire segments by signal and joins
// them into nets in Finish, once the segments are complete. TextWidth's estimate reserves the room
// for names at both sides.
int TextWidth(std::u16string_view text, int fontSize)
{
    // A proportional sans-serif font averages about 0.6 em a character.
    int characters = 0;
    // The second half of a surrogate pair is not counted, so a character outside the basic plane
    // counts once.
    for (char16_t c : text) characters += c >= 0xDC00 && c <= 0xDFFF ? 0 : 1;
    // Rounds up in whole numbers: 3 characters at size 12 take 21.6, which gives 22.
    return (characters * fontSize * 6 + 9) / 10;
}

namespace drawing {
namespace {

int RoundUp(int value) { return (value + LayoutGrid - 1) / LayoutGrid * LayoutGrid; }

std::u16string GateName(int g)
{
    const std::string digits = std::to_string(g + 1);
    return u"G" + std::u16string(digits.begin(), digits.end());
}

// The drawing as it is put together: gates, wires by signal, labels.
class Sheet {
public:
    Sheet(const Circuit& circuit, const Design& design, GateStyle style) : circuit_(circuit), design_(design)
    {
        layout_.style = style;
        // Sized in advance because gates are placed in drawing order but stored by their index in
        // the circuit; it also keeps the references PlaceGate returns valid while others are
        // placed.
        layout_.gates.resize(circuit.gates.size());
    }

    void Wire(const Signal& signal, LayoutPoint from, LayoutPoint to)
    {
        // Callers may pass equal points, as for an inverter's rail that no pin of column 1 uses;
        // no segment of zero length is kept.
        if (from != to) wires_[signal].push_back({from, to});
    }

    PlacedGate& PlaceGate(int g, LayoutPoint topLeft)
    {
        const Gate& gate = circuit_.gates[g];
        const GateGeometry geometry =
            GeometryOf(gate.kind, static_cast<int>(gate.inputs.size()), layout_.style);
        PlacedGate& placed = layout_.gates[g];
        placed = {g, gate.kind, {topLeft.x, topLeft.y, geometry.width, geometry.height}, {}, {}};
        for (int offset : geometry.inputOffsets) placed.inputs.push_back({topLeft.x, topLeft.y + offset});
        placed.output = {topLeft.x + geometry.width, topLeft.y + geometry.outputOffset};
        layout_.labels.push_back({GateName(g),
                                  {topLeft.x + geometry.bodyWidth / 2, topLeft.y - 3},
                                  TextAnchor::Middle,
                                  LabelRole::Gate});
        return placed;
    }

    void Terminal(LayoutPoint at, bool input, int index)
    {
        layout_.terminals.push_back({at, input, index});
        const std::vector<std::u16string>& inputs = design_.inputs;
        // Stays empty if the design has fewer names than the circuit has pins; the label is added
        // all the same.
        std::u16string name;
        if (input && index < static_cast<int>(inputs.size())) name = inputs[index];
        if (!input && index < static_cast<int>(design_.outputs.size())) name = design_.outputs[index].name;
        if (input)
            layout_.labels.push_back({name, {at.x - 6, at.y + 4}, TextAnchor::End, LabelRole::Input});
        else
            layout_.labels.push_back({name, {at.x + 6, at.y + 4}, TextAnchor::Start, LabelRole::Output});
    }

    void Constant(const Signal& value, LayoutPoint from, LayoutPoint to)
    {
        // Kept apart from wires_, which is keyed by signal: two outputs tied to the same constant
        // would be merged there into one net.
        constants_.push_back(NetOfSegments(value, {{from, to}}));
        layout_.labels.push_back({value.source == SignalSource::One ? u"1" : u"0",
                                  {from.x - 4, from.y + 4},
                                  TextAnchor::End,
                                  LabelRole::Constant});
    }

    CircuitLayout Finish(int width, int height)
    {
        // The map's order makes the order of the nets depend on the signals, not on the order in
        // which wires were drawn. The constants' nets follow.
        for (const auto& [signal, segments] : wires_) layout_.nets.push_back(NetOfSegments(signal, segments));
        for (LayoutNet& net : constants_) layout_.nets.push_back(std::move(net));
        layout_.width = width;
        layout_.height = height;
        return std::move(layout_);
    }

private:
    const Circuit& circuit_;
    const Design& design_;
    CircuitLayout layout_;
    std::map<Signal, std::vector<Segment>> wires_;
    std::vector<LayoutNet> constants_;
};

}  // namespace

CircuitLayout LayoutPlanner::Draw(const Design& design) const
{
    Sheet sheet(circuit_, design, style_);
    int bottom = gatesTop_;

    // The inputs, one under the other, each with its rail and its inverter's.
    int labels = 0;
    for (const std::u16string& name : design.inputs)
        labels = std::max(labels, TextWidth(name, LabelFontSize));
    // The 6 is the gap Terminal leaves between a terminal and its name.
    const int terminalX = RoundUp(Margin + labels + 6);
    std::map<Signal, int> railEnds;
    // Finds the lowest pin each signal has to reach in column 1, which is where its rail ends. A
    // signal missing from this map has no pin there.
    for (const Item& item : columns_[1])
        for (std::size_t k = 0; k < item.sinks.size(); ++k)
            railEnds[item.sinks[k]] = std::max(railEnds[item.sinks[k]], item.top + item.sinkOffsets[k]);
    std::map<Signal, int> railX;
    int x = terminalX;
    for (int i = 0; i < circuit_.inputs; ++i) {
        const int y = Margin + LayoutGrid + i * InputPitch;
        const Signal input{SignalSource::Input, i};
        sheet.Terminal({terminalX, y}, true, i);
        int lineEnd = terminalX;
        // An input without pins in column 1 gets no rail; its inverter, if it has one, is then
        // wired straight from the terminal. As x carries over from input to input, every rail gets
        // an x of its own.
        if (railEnds.contains(input)) {
            x += 2 * LayoutGrid;
            railX[input] = x;
            sheet.Wire(input, {terminalX, y}, {x, y});
            sheet.Wire(input, {x, y}, {x, railEnds[input]});
            lineEnd = x;
        }
        if (const int g = inverterOf_[i]; g >= 0) {
            // A gate of one input has its input and output pins 10 below its top, so starting one
            // grid step above y puts both on the input's row and the wires run straight.
            const PlacedGate& inverter = sheet.PlaceGate(g, {x + 2 * LayoutGrid, y - LayoutGrid});
            sheet.Wire(input, {lineEnd, y}, inverter.inputs.front());
            x = inverter.box.x + inverter.box.width + 2 * LayoutGrid;
            const Signal inverted{SignalSource::Gate, g};
            railX[inverted] = x;
            sheet.Wire(inverted, inverter.output, {x, y});
            // The lookup gives 0 for an inverter that column 1 does not use; the maximum then
            // makes both ends equal, and Wire drops the piece.
            sheet.Wire(inverted, {x, y}, {x, std::max(y, railEnds[inverted])});
        }
        bottom = std::max(bottom, y + LayoutGrid);
    }
    x += 2 * LayoutGrid;
    // A second pass, because x, where these branches end, is known only after the last rail. Every
    // sink of column 1 must have a rail by now, or at() throws.
    for (const Item& item : columns_[1])
        for (std::size_t k = 0; k < item.sinks.size(); ++k) {
            const int y = item.top + item.sinkOffsets[k];
            sheet.Wire(item.sinks[k], {railX.at(item.sinks[k]), y}, {x, y});
        }

    // The columns of gates, each followed by its tracks.
    for (int c = 1; c < Columns(); ++c) {
        int widest = 0;
        for (const Item& item : columns_[c])
            if (item.kind == ItemKind::Gate) {
                const Gate& gate = circuit_.gates[item.index];
                widest = std::max(widest,
                                  GeometryOf(gate.kind, static_cast<int>(gate.inputs.size()), style_).width);
            }
        // Wires of the whole column end at this common edge, one grid step right of the widest
        // gate, since gates start one step right of x.
        const int right = x + 2 * LayoutGrid + widest;
        for (const Item& item : columns_[c]) {
            bottom = std::max(bottom, item.top + item.height);
            // A signal that passes this column without feeding a gate in it: one straight wire at
            // the item's height.
            if (item.kind == ItemKind::Feed) {
                sheet.Wire(*item.source, {x, item.top}, {right, item.top});
                continue;
            }
            const PlacedGate& gate = sheet.PlaceGate(item.index, {x + LayoutGrid, item.top + LabelBand});
            // sinks[k] is taken as the signal of the gate's input k, so both lists must have the
            // same order.
            for (std::size_t k = 0; k < item.sinks.size(); ++k)
                sheet.Wire(item.sinks[k], {x, gate.inputs[k].y}, gate.inputs[k]);
            sheet.Wire(*item.source, gate.output, {right, gate.output.y});
        }
        const Channel& channel = channels_[c];
        // Leaves one grid step after the last track: 3 tracks stand at 10, 20 and 30 past right,
        // and the channel ends at 40. With no track or one it is still 20 wide.
        const int end = right + LayoutGrid * std::max(2, channel.tracks + 1);
        for (const ChannelNet& net : channel.nets) {
            // A negative track marks a net that crosses the channel without turning.
            if (net.track < 0) {
                sheet.Wire(net.signal, {right, net.left}, {end, net.left});
                continue;
            }
            const int track = right + LayoutGrid * (net.track + 1);
            sheet.Wire(net.signal, {right, net.left}, {track, net.left});
            // Spans the left end and all the right ends. front() and back() are the extremes only
            // if rights is not empty and ascends: left 50 with rights 20 and 80 gives 20 to 80.
            sheet.Wire(net.signal, {track, std::min(net.left, net.rights.front())},
                       {track, std::max(net.left, net.rights.back())});
            for (int y : net.rights) sheet.Wire(net.signal, {track, y}, {end, y});
        }
        x = end;
    }

    // The outputs, each from its signal or a constant.
    const int outputX = x + 4 * LayoutGrid;
    int outputLabels = 0;
    for (const Item& item : columns_[Columns()]) {
        const int y = item.top;
        bottom = std::max(bottom, y + item.height);
        // An output without a sink is tied to a constant; its wire starts two grid steps further
        // right, which leaves room for the 0 or 1 before it.
        if (!item.sinks.empty())
            sheet.Wire(item.sinks.front(), {x, y}, {outputX, y});
        else
            sheet.Constant(circuit_.outputs[item.index], {x + 2 * LayoutGrid, y}, {outputX, y});
        sheet.Terminal({outputX, y}, false, item.index);
        if (item.index < static_cast<int>(design.outputs.size()))
            outputLabels = std::max(outputLabels, TextWidth(design.outputs[item.index].name, LabelFontSize));
    }
    return sheet.Finish(RoundUp(outputX + 6 + outputLabels + Margin), RoundUp(bottom + Margin));
}

}  // namespace drawing

CircuitLayout LayOutCircuit(const Circuit& circuit, const Design& design, GateStyle style)
{
    // Draw is const and reads the columns and channels, so the planning has to be complete when
    // the constructor returns.
    return drawing::LayoutPlanner(circuit, style).Draw(design);
}

}  // namespace kalvorin
