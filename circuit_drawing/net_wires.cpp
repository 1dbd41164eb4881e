// SPDX-License-Identifier: MIT
// A signal's pieces of wire made into polylines: split where another piece
// of it ends, joined through the points where only two meet.
#include <algorithm>
#include <map>
#include <set>

#include "layout_planner_p.h"

namespace kalvorin::drawing {
namespace {

bool StrictlyWithin(const LayoutPoint& p, const LayoutPoint& a, const LayoutPoint& b)
{
    if (a.x == b.x && p.x == a.x) return p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
    if (a.y == b.y && p.y == a.y) return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
    return false;
}

using Edge = std::pair<LayoutPoint, LayoutPoint>;  // the lesser point first

// The pieces cut at every end of another piece that lies inside them.
std::set<Edge> ElementaryEdges(const std::vector<Segment>& segments)
{
    std::set<LayoutPoint> ends;
    for (const Segment& s : segments) {
        ends.insert(s.from);
        ends.insert(s.to);
    }
    std::set<Edge> edges;
    for (const Segment& s : segments) {
        if (s.from == s.to) continue;
        std::vector<LayoutPoint> cuts{s.from, s.to};
        for (const LayoutPoint& p : ends)
            if (StrictlyWithin(p, s.from, s.to)) cuts.push_back(p);
        std::ranges::sort(cuts);
        for (std::size_t k = 1; k < cuts.size(); ++k) edges.emplace(cuts[k - 1], cuts[k]);
    }
    return edges;
}

// Drops the points of a polyline where it goes straight on.
std::vector<LayoutPoint> WithoutStraightPoints(const std::vector<LayoutPoint>& points)
{
    std::vector<LayoutPoint> kept;
    for (const LayoutPoint& p : points) {
        if (kept.size() >= 2) {
            const LayoutPoint& a = kept[kept.size() - 2];
            const LayoutPoint& b = kept.back();
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y)) kept.pop_back();
        }
        kept.push_back(p);
    }
    return kept;
}

}  // namespace

LayoutNet NetOfSegments(const Signal& signal, const std::vector<Segment>& segments)
{
    LayoutNet net{signal, {}, {}};
    const std::set<Edge> edges = ElementaryEdges(segments);
    std::map<LayoutPoint, std::vector<LayoutPoint>> neighbours;
    for (const auto& [a, b] : edges) {
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
    for (const auto& [point, next] : neighbours)
        if (next.size() >= 3) net.junctions.push_back(point);

    std::set<Edge> walked;
    const auto edge = [](LayoutPoint a, LayoutPoint b) { return a < b ? Edge{a, b} : Edge{b, a}; };
    // From each end or branch, along the points where just two pieces meet.
    const auto walkFrom = [&](LayoutPoint start, LayoutPoint next) {
        std::vector<LayoutPoint> points{start};
        LayoutPoint previous = start;
        LayoutPoint current = next;
        walked.insert(edge(start, next));
        points.push_back(current);
        while (neighbours[current].size() == 2) {
            const std::vector<LayoutPoint>& around = neighbours[current];
            const LayoutPoint following = around[0] == previous ? around[1] : around[0];
            if (!walked.insert(edge(current, following)).second) break;
            previous = current;
            current = following;
            points.push_back(current);
        }
        net.wires.push_back(WithoutStraightPoints(points));
    };
    for (const auto& [point, next] : neighbours)
        if (next.size() != 2)
            for (const LayoutPoint& n : next)
                if (!walked.contains(edge(point, n))) walkFrom(point, n);
    // A loop has no end; none is drawn, but none is lost either.
    for (const auto& [a, b] : edges)
        if (!walked.contains(Edge{a, b})) walkFrom(a, b);
    return net;
}

}  // namespace kalvorin::drawing
