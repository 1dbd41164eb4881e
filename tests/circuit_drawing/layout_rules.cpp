// SPDX-License-Identifier: MIT
#include "layout_rules.h"

#include <algorithm>
#include <map>
#include <set>

namespace kalvorin::test {
namespace {

// One straight stretch of a wire between two neighbouring points. The tests on pieces rely on a
// being the lesser end and on the piece being horizontal or vertical; LayoutFault orders the ends
// and PieceFaults checks the direction.
struct Piece {
    LayoutPoint a;  // the lesser end
    LayoutPoint b;
    // Index into layout.nets, from which the signal is looked up.
    int net = 0;
    bool Horizontal() const { return a.y == b.y; }
};

std::string Text(const LayoutPoint& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
std::string Text(const Piece& p) { return Text(p.a) + "-" + Text(p.b); }

// Both ends count as on the piece. Comparing the ranges of x and y is enough because one of them
// is a single value on a horizontal or vertical piece.
bool OnPiece(const LayoutPoint& p, const Piece& s)
{
    return p.x >= s.a.x && p.x <= s.b.x && p.y >= s.a.y && p.y <= s.b.y;
}

bool Inside(const LayoutPoint& p, const Piece& s) { return OnPiece(p, s) && p != s.a && p != s.b; }

std::string SignalText(const Signal& s)
{
    // Indexed by the value of the source, so the texts must stay in the order of SignalSource.
    // Gates are numbered from 1 in messages: the gate with index 0 is G1.
    const char* sources[] = {"0", "1", "input ", "G"};
    return sources[static_cast<int>(s.source)] + (s.source == SignalSource::Input ? std::to_string(s.index)
                                                  : s.source == SignalSource::Gate
                                                      ? std::to_string(s.index + 1)
                                                      : std::string());
}

// Two pieces of different signals: nothing in common, or a crossing at
// right angles inside both.
std::string Meeting(const Piece& p, const Piece& q)
{
    if (p.Horizontal() == q.Horizontal()) {
        const bool collinear = p.Horizontal() ? p.a.y == q.a.y : p.a.x == q.a.x;
        if (!collinear) return "";
        // Sharing a single end point is already a fault: for x from 0 to 10 and from 10 to 20 on
        // one line, 10 < 10 is false, so the pieces are not apart.
        const bool apart =
            p.Horizontal() ? (p.b.x < q.a.x || q.b.x < p.a.x) : (p.b.y < q.a.y || q.b.y < p.a.y);
        return apart ? "" : "share a line";
    }
    const Piece& h = p.Horizontal() ? p : q;
    const Piece& v = p.Horizontal() ? q : p;
    // The lines can meet only at the x of the vertical and the y of the horizontal piece. With (0,
    // 4)-(10, 4) and (6, 0)-(6, 8) that is (6, 4), inside both and so allowed; if the vertical
    // piece began at (6, 4), it would touch.
    const LayoutPoint at{v.a.x, h.a.y};
    if (!OnPiece(at, h) || !OnPiece(at, v)) return "";
    return Inside(at, h) && Inside(at, v) ? "" : "touch at " + Text(at);
}

// A piece and a gate's closed box: apart, or meeting at one end of the
// piece that is one of the gate's pins for this signal.
bool ClearOfGate(const Piece& s, const PlacedGate& gate, const Gate& logic, const Signal& signal)
{
    const LayoutBox& box = gate.box;
    // The four values bound the area common to the piece and the box, edges included; it is empty
    // when left passes right or top passes bottom.
    const int left = std::max(s.a.x, box.x);
    const int right = std::min(s.b.x, box.x + box.width);
    const int top = std::max(s.a.y, box.y);
    const int bottom = std::min(s.b.y, box.y + box.height);
    if (left > right || top > bottom) return true;
    // More than one common point means that the piece enters the box or runs along its edge. For a
    // box from x = 20 and y = 0 to 40, the piece (0, 10)-(20, 10) shares just (20, 10) and goes on
    // to the pin tests.
    if (left != right || top != bottom) return false;
    const LayoutPoint at{left, top};
    if (at != s.a && at != s.b) return false;
    if (signal == Signal{SignalSource::Gate, gate.gate} && at == gate.output) return true;
    // Pins are matched by place and by signal, so a wire that ends on a pin meant for another
    // signal is a fault. The two lists of inputs must be equally long, which LayoutFault checks
    // beforehand.
    for (std::size_t k = 0; k < gate.inputs.size(); ++k)
        if (at == gate.inputs[k] && logic.inputs[k] == signal) return true;
    return false;
}

// The signal's pieces, cut where another of its pieces ends, are one tree
// holding all the points.
bool Joined(const std::vector<Piece>& pieces, const std::vector<LayoutPoint>& points)
{
    std::set<LayoutPoint> ends;
    for (const Piece& p : pieces) {
        ends.insert(p.a);
        ends.insert(p.b);
    }
    // Points are grouped by links to a parent: two points are connected when following the links
    // leads to the same root.
    std::map<LayoutPoint, LayoutPoint> parent;
    const auto find = [&](LayoutPoint p) {
        while (parent.contains(p) && parent[p] != p) p = parent[p];
        return p;
    };
    const auto join = [&](LayoutPoint a, LayoutPoint b) {
        // A new point starts as its own root; try_emplace leaves a point that is already linked as
        // it is.
        parent.try_emplace(a, a);
        parent.try_emplace(b, b);
        parent[find(a)] = find(b);
    };
    for (const Piece& p : pieces) {
        join(p.a, p.b);
        // This connects a wire that ends in the middle of another, as (5, 0) on (0, 0)-(10, 0).
        // Two pieces that merely cross, with no end at the crossing, stay unconnected.
        for (const LayoutPoint& e : ends)
            if (OnPiece(e, p)) join(p.a, e);
    }
    // A pin must be the end of a piece; lying in the middle of one is not enough. The caller puts
    // the source first, so the list is not empty and the other points are compared with the
    // source.
    for (const LayoutPoint& p : points)
        if (!ends.contains(p) || find(p) != find(points.front())) return false;
    return true;
}

// The points where three or more pieces of one signal meet, counting a
// piece that goes on through the point twice.
std::set<LayoutPoint> Branches(const std::vector<Piece>& pieces)
{
    std::map<LayoutPoint, int> degree;
    std::set<LayoutPoint> ends;
    for (const Piece& p : pieces) {
        ends.insert(p.a);
        ends.insert(p.b);
    }
    // At a T, the piece going through counts 2 and the one ending there 1, which makes 3 and so a
    // branch. A corner, or two pieces in line, counts 2 and needs no dot.
    for (const LayoutPoint& e : ends)
        for (const Piece& p : pieces) degree[e] += Inside(e, p) ? 2 : (e == p.a || e == p.b) ? 1 : 0;
    std::set<LayoutPoint> branches;
    for (const auto& [point, count] : degree)
        if (count >= 3) branches.insert(point);
    return branches;
}

std::string PieceFaults(const CircuitLayout& layout, const std::vector<Piece>& pieces)
{
    // This pass over the single pieces must be finished before pairs are compared, because Meeting
    // takes their direction for granted.
    for (const Piece& p : pieces) {
        if (p.a == p.b || (p.a.x != p.b.x && p.a.y != p.b.y))
            return "net " + SignalText(layout.nets[p.net].signal) +
                   ": a piece neither horizontal nor vertical " + Text(p);
        // Checking the ends is enough to keep the whole straight piece on the sheet. The borders
        // themselves are allowed.
        for (const LayoutPoint& e : {p.a, p.b})
            if (e.x % LayoutGrid != 0 || e.y % LayoutGrid != 0 || e.x < 0 || e.y < 0 || e.x > layout.width ||
                e.y > layout.height)
                return "a piece off the grid or the sheet " + Text(p);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& p = pieces[i];
            const Piece& q = pieces[j];
            // Pieces of one net may touch, and Joined and Branches judge them later. The other
            // conditions skip pairs whose extents are apart; being strict, they let pairs that
            // just touch through to Meeting.
            if (p.net == q.net || p.b.x < q.a.x || q.b.x < p.a.x || p.b.y < q.a.y || q.b.y < p.a.y) continue;
            if (const std::string fault = Meeting(p, q); !fault.empty())
                return SignalText(layout.nets[p.net].signal) + " " + Text(p) + " and " +
                       SignalText(layout.nets[q.net].signal) + " " + Text(q) + ": " + fault;
        }
    return "";
}

}  // namespace

// Returns the first fault found, or an empty text. The order matters: gates are matched with the
// circuit before their pins are indexed, and pieces are checked for direction before they are
// compared with gates and joined into nets.
std::string LayoutFault(const CircuitLayout& layout, const Circuit& circuit)
{
    if (layout.gates.size() != circuit.gates.size()) return "not every gate placed";
    for (std::size_t g = 0; g < layout.gates.size(); ++g) {
        const PlacedGate& gate = layout.gates[g];
        // The position in both lists must mean the same gate with the same number of pins, because
        // everything below uses one index for the two.
        if (gate.gate != static_cast<int>(g) || gate.kind != circuit.gates[g].kind ||
            gate.inputs.size() != circuit.gates[g].inputs.size())
            return "G" + std::to_string(g + 1) + " placed as another gate";
        for (std::size_t h = 0; h < g; ++h) {
            const LayoutBox& a = gate.box;
            const LayoutBox& b = layout.gates[h].box;
            // Boxes that share only an edge do not overlap: with one from x = 0 to 40 and the next
            // from 40 to 80, 40 < 40 is false.
            if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                return "G" + std::to_string(g + 1) + " over G" + std::to_string(h + 1);
        }
    }

    std::vector<Piece> pieces;
    std::map<Signal, int> netOf;
    for (std::size_t n = 0; n < layout.nets.size(); ++n) {
        const LayoutNet& net = layout.nets[n];
        // A constant may have several nets, so constants are left out of netOf and of the test for
        // duplicates.
        const bool constant =
            net.signal.source == SignalSource::Zero || net.signal.source == SignalSource::One;
        if (!constant && !netOf.emplace(net.signal, static_cast<int>(n)).second)
            return "two nets for " + SignalText(net.signal);
        // A wire of four points gives three pieces, and one with a single point gives none.
        for (const std::vector<LayoutPoint>& wire : net.wires)
            for (std::size_t k = 1; k < wire.size(); ++k)
                pieces.push_back(
                    {std::min(wire[k - 1], wire[k]), std::max(wire[k - 1], wire[k]), static_cast<int>(n)});
    }
    if (const std::string fault = PieceFaults(layout, pieces); !fault.empty()) return fault;

    for (const Piece& p : pieces)
        for (std::size_t g = 0; g < layout.gates.size(); ++g)
            if (!ClearOfGate(p, layout.gates[g], circuit.gates[g], layout.nets[p.net].signal))
                return "net " + SignalText(layout.nets[p.net].signal) + " " + Text(p) + " through G" +
                       std::to_string(g + 1);

    // Each signal from its source to every pin it feeds.
    std::map<int, LayoutPoint> inputAt;
    std::map<int, LayoutPoint> outputAt;
    // Inputs and outputs are numbered separately, so input 0 and output 0 need maps of their own.
    for (const LayoutTerminal& t : layout.terminals) (t.input ? inputAt : outputAt)[t.index] = t.at;
    std::map<Signal, std::vector<LayoutPoint>> reaches;
    for (std::size_t g = 0; g < circuit.gates.size(); ++g)
        for (std::size_t k = 0; k < circuit.gates[g].inputs.size(); ++k)
            reaches[circuit.gates[g].inputs[k]].push_back(layout.gates[g].inputs[k]);
    for (std::size_t o = 0; o < circuit.outputs.size(); ++o) {
        if (!outputAt.contains(static_cast<int>(o))) return "no terminal for output " + std::to_string(o);
        // An output tied to a constant has no source pin to trace from, so it is not added here
        // and enters only into the final count of nets.
        const Signal& driver = circuit.outputs[o];
        if (driver.source == SignalSource::Input || driver.source == SignalSource::Gate)
            reaches[driver].push_back(outputAt[static_cast<int>(o)]);
    }
    for (const auto& [signal, sinks] : reaches) {
        // Constants are not in netOf, so a gate fed by one is reported here too.
        if (!netOf.contains(signal)) return "no wire for " + SignalText(signal);
        const LayoutNet& net = layout.nets[netOf[signal]];
        std::vector<LayoutPoint> points{
            signal.source == SignalSource::Gate ? layout.gates[signal.index].output : inputAt[signal.index]};
        points.insert(points.end(), sinks.begin(), sinks.end());
        std::vector<Piece> own;
        for (const Piece& p : pieces)
            if (layout.nets[p.net].signal == signal) own.push_back(p);
        if (!Joined(own, points)) return "the wires of " + SignalText(signal) + " do not join all its pins";
        // Comparing sets catches a missing dot as well as one too many, whatever their order.
        if (Branches(own) != std::set<LayoutPoint>(net.junctions.begin(), net.junctions.end()))
            return "the dots of " + SignalText(signal) + " are not where its wires branch";
        // Wires of different signals may cross, but a dot at the crossing would read as a
        // connection.
        for (const LayoutPoint& dot : net.junctions)
            for (const Piece& p : pieces)
                if (p.net != netOf[signal] && OnPiece(dot, p))
                    return "a dot of " + SignalText(signal) + " on " + SignalText(layout.nets[p.net].signal);
    }
    // One net is expected for each signal that feeds something and one for each constant output:
    // 15 such signals and 1 constant output make 16 nets. As the signals have their nets by now, a
    // surplus net has nothing to feed.
    if (reaches.size() + std::ranges::count_if(circuit.outputs,
                                               [](const Signal& s) {
                                                   return s.source == SignalSource::Zero ||
                                                          s.source == SignalSource::One;
                                               }) !=
        layout.nets.size())
        return "a net that carries nothing";
    return "";
}

}  // namespace kalvorin::test
