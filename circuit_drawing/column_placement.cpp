// SPDX-License-Identifier: MIT
// A column's heights: the pool-adjacent-violators solution of an isotonic
// regression. Written out here: it is a dozen lines, and no Debian library
// of the standard library's kind offers it.
#include <cmath>
#include <limits>

#include "layout_planner_p.h"

namespace kalvorin::drawing {
namespace {

// A run of items pushed together: their wishes' sum and weight.
struct Block {
    double sum = 0;
    double weight = 0;
    std::size_t count = 0;
    double Mean() const { return weight == 0 ? -std::numeric_limits<double>::infinity() : sum / weight; }
};

}  // namespace

std::vector<int> PlaceInOrder(const std::vector<std::optional<double>>& wishes,
                              const std::vector<int>& heights, int top)
{
    // With z_i = y_i - (the heights and gaps above item i), the items keep
    // their order and gaps exactly when z does not decrease.
    std::vector<int> before(wishes.size(), 0);
    for (std::size_t i = 1; i < wishes.size(); ++i) before[i] = before[i - 1] + heights[i - 1] + ItemGap;
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        Block block{wishes[i] ? *wishes[i] - before[i] : 0, wishes[i] ? 1.0 : 0.0, 1};
        while (!blocks.empty() && blocks.back().Mean() > block.Mean()) {
            block.sum += blocks.back().sum;
            block.weight += blocks.back().weight;
            block.count += blocks.back().count;
            blocks.pop_back();
        }
        blocks.push_back(block);
    }
    std::vector<int> tops;
    for (const Block& block : blocks) {
        const double z = std::max(block.Mean(), static_cast<double>(top));
        const int onGrid = static_cast<int>(std::lround(z / LayoutGrid)) * LayoutGrid;
        for (std::size_t k = 0; k < block.count; ++k)
            tops.push_back(std::max(onGrid, top) + before[tops.size()]);
    }
    return tops;
}

}  // namespace kalvorin::drawing
