// SPDX-License-Identifier: MIT
// The order of the tracks between two columns. Each signal that turns has a
// track of its own, so signals never share a piece of wire whatever the
// order; the order only decides how often they cross.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <numeric>

#include "layout_planner_p.h"

namespace kalvorin::drawing {
namespace {

struct Span {
    int low = 0;
    int high = 0;
    bool Within(int y) const { return y > low && y < high; }
};

Span SpanOf(const ChannelNet& net)
{
    return {std::min(net.left, net.rights.front()), std::max(net.left, net.rights.back())};
}

// The crossings of a and b when a's track is left of b's: b's wire in from
// the left crosses a's track, a's wires out to the right cross b's.
int Crossings(const ChannelNet& a, const ChannelNet& b)
{
    const Span spanA = SpanOf(a);
    const Span spanB = SpanOf(b);
    int count = spanA.Within(b.left) ? 1 : 0;
    for (int y : a.rights) count += spanB.Within(y) ? 1 : 0;
    return count;
}

}  // namespace

bool HasCycle(const std::set<std::pair<Signal, Signal>>& before)
{
    std::map<Signal, std::vector<Signal>> next;
    for (const auto& [a, b] : before) next[a].push_back(b);
    // Depth first: 1 on the current path, 2 done.
    std::map<Signal, int> state;
    const std::function<bool(const Signal&)> reaches = [&](const Signal& node) {
        state[node] = 1;
        for (const Signal& following : next[node]) {
            const int seen = state[following];
            if (seen == 1 || (seen == 0 && reaches(following))) return true;
        }
        state[node] = 2;
        return false;
    };
    for (const auto& [node, ignored] : next)
        if (state[node] == 0 && reaches(node)) return true;
    return false;
}

void OrderTracks(Channel& channel)
{
    std::vector<int> turning;
    for (std::size_t k = 0; k < channel.nets.size(); ++k) {
        const ChannelNet& net = channel.nets[k];
        if (!(net.rights.size() == 1 && net.rights.front() == net.left))
            turning.push_back(static_cast<int>(k));
    }
    const std::size_t n = turning.size();
    std::map<Signal, int> position;
    for (std::size_t a = 0; a < n; ++a) position[channel.nets[turning[a]].signal] = static_cast<int>(a);
    std::vector<std::vector<int>> cost(n, std::vector<int>(n, 0));
    std::vector<std::vector<bool>> mustPrecede(n, std::vector<bool>(n, false));
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
            if (a != b) cost[a][b] = Crossings(channel.nets[turning[a]], channel.nets[turning[b]]);
    for (const auto& [a, b] : channel.before) mustPrecede[position.at(a)][position.at(b)] = true;

    // A first order: signals going down before those going up, each kind
    // nested so that its wires need not cross; then the first of them
    // whose predecessors are all placed, one after another.
    std::vector<int> wished(n);
    std::iota(wished.begin(), wished.end(), 0);
    const auto downward = [&](int a) {
        return channel.nets[turning[a]].rights.back() > channel.nets[turning[a]].left;
    };
    std::ranges::sort(wished, [&](int a, int b) {
        const int leftA = channel.nets[turning[a]].left;
        const int leftB = channel.nets[turning[b]].left;
        if (downward(a) != downward(b)) return downward(a);
        return downward(a) ? leftA > leftB : leftA < leftB;
    });
    std::vector<int> order;
    std::vector<bool> placed(n, false);
    // (The placement keeps the constraints free of cycles; should one slip
    // in, the rest follow in the wished order.)
    for (std::size_t round = 0; round < n; ++round) {
        const auto next = std::ranges::find_if(wished, [&](int candidate) {
            if (placed[candidate]) return false;
            for (std::size_t p = 0; p < n; ++p)
                if (!placed[p] && mustPrecede[p][candidate]) return false;
            return true;
        });
        const int chosen = next != wished.end()
                               ? *next
                               : static_cast<int>(std::ranges::find(placed, false) - placed.begin());
        placed[chosen] = true;
        order.push_back(chosen);
    }
    // Then each signal moved to its best place among those that keep the
    // order's constraints, while that helps.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            const int x = order[i];
            std::vector<int> others(order.begin(), order.end());
            others.erase(others.begin() + i);
            // x at position p: the others before it pay cost[y][x], those after cost[x][y].
            std::size_t earliest = 0;
            std::size_t latest = others.size();
            for (std::size_t p = 0; p < others.size(); ++p) {
                if (mustPrecede[others[p]][x]) earliest = p + 1;
                if (mustPrecede[x][others[p]] && latest == others.size()) latest = p;
            }
            int total = 0;
            for (int y : others) total += cost[x][y];
            int here = 0;
            int best = std::numeric_limits<int>::max();
            std::size_t bestAt = i;
            for (std::size_t p = 0; p <= others.size(); ++p) {
                if (p > 0) total += cost[others[p - 1]][x] - cost[x][others[p - 1]];
                if (p == i) here = total;
                if (p >= earliest && p <= latest && total < best) {
                    best = total;
                    bestAt = p;
                }
            }
            if (best < here) {
                others.insert(others.begin() + bestAt, x);
                order = std::move(others);
                moved = true;
            }
        }
    }
    for (std::size_t t = 0; t < n; ++t) channel.nets[turning[order[t]]].track = static_cast<int>(t);
    channel.tracks = static_cast<int>(n);
}

}  // namespace kalvorin::drawing
