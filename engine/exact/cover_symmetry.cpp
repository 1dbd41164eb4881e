// SPDX-License-Identifier: MIT
// Orbital branching for the cover search. A map of the function's
// symmetries that keeps a node (its rows left to cover, its columns in
// play) sends each cover of the node to a cover of the same cost. Once the
// node's branch that takes column c has found the best cover holding c, no
// cover holding the image of c does better: the images are left out with
// c. The maps need not form a group: each one is checked on the node.
#include <algorithm>
#include <bit>
#include <numeric>

#include "cover_search_p.h"

namespace kalvorin::minimal {
namespace {

bool Less(const RowSet& a, const RowSet& b)
{
    for (int w = 0; w < 4; ++w)
        if (a.Word(w) != b.Word(w)) return a.Word(w) < b.Word(w);
    return false;
}

RowSet Image(const RowSet& rows, const RowMap& map)
{
    RowSet image;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            image.Set(map[64 * w + std::countr_zero(bits)]);
    return image;
}

}  // namespace

// The maps that send the core to itself, as maps of its columns; none when
// the search has no symmetries or the function has too many.
void CoverSearch::PrepareSymmetry()
{
    columnMaps_.clear();
    rowMapOf_.clear();
    for (std::vector<std::uint16_t>& keep : keeps_) keep.clear();
    if (symmetries_ == nullptr) return;
    // Finding the maps takes up to tens of milliseconds: a stop ends it.
    const std::vector<RowMap>& maps = symmetries_->Maps([this] { LookAtStop(); });
    if (maps.size() < 2) return;
    std::vector<std::uint16_t> byRows(coreColumns_);
    std::iota(byRows.begin(), byRows.end(), std::uint16_t{0});
    std::sort(byRows.begin(), byRows.end(), [&](int a, int b) { return Less(coreRows_[a], coreRows_[b]); });
    std::vector<std::uint16_t> columns(coreColumns_);
    for (std::size_t g = 1; g < maps.size(); ++g) {  // the first is the identity
        CheckStop();
        if (Image(coreRowSet_, maps[g]) != coreRowSet_) continue;
        bool kept = true;
        for (int c = 0; c < coreColumns_ && kept; ++c) {
            const RowSet image = Image(coreRows_[c], maps[g]);
            const auto at = std::lower_bound(byRows.begin(), byRows.end(), image,
                                             [&](int column, const RowSet& rows) { return Less(coreRows_[column], rows); });
            kept = at != byRows.end() && coreRows_[*at] == image && coreLiterals_[*at] == coreLiterals_[c];
            if (kept) columns[c] = *at;
        }
        if (!kept) continue;
        columnMaps_.push_back(columns);
        rowMapOf_.push_back(static_cast<std::uint16_t>(g));
    }
}

// Fills keeps_[depth] with the maps, among `from` (all when null), that
// keep the node: its rows left go to rows left, its columns in play to
// columns in play.
void CoverSearch::KeepSymmetries(int depth, const RowSet& uncovered, const std::vector<std::uint16_t>* from)
{
    std::vector<std::uint16_t>& keep = keeps_[depth];
    if (columnMaps_.empty()) {
        keep.clear();
        return;
    }
    const std::vector<RowMap>& maps = symmetries_->Maps();
    const std::uint64_t* available = Available(depth);
    auto keeps = [&](int e) {
        const RowMap& map = maps[rowMapOf_[e]];
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = uncovered.Word(w); bits != 0; bits &= bits - 1)
                if (!uncovered.Test(map[64 * w + std::countr_zero(bits)])) return false;
        const std::vector<std::uint16_t>& columns = columnMaps_[e];
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
                const int image = columns[64 * w + std::countr_zero(bits)];
                if (((available[image >> 6] >> (image & 63)) & 1) == 0) return false;
            }
        return true;
    };
    if (from == &keep) {
        std::erase_if(keep, [&](std::uint16_t e) { return !keeps(e); });
        return;
    }
    keep.clear();
    if (from == nullptr) {
        for (std::size_t e = 0; e < columnMaps_.size(); ++e)
            if (keeps(static_cast<int>(e))) keep.push_back(static_cast<std::uint16_t>(e));
    } else {
        for (std::uint16_t e : *from)
            if (keeps(e)) keep.push_back(e);
    }
}

// Leaves out the images of a column the node has tried, under the maps
// that keep it.
void CoverSearch::LeaveOutImages(int depth, int column)
{
    std::uint64_t* available = Available(depth);
    for (std::uint16_t e : keeps_[depth]) {
        const int image = columnMaps_[e][column];
        available[image >> 6] &= ~(std::uint64_t{1} << (image & 63));
    }
}

}  // namespace kalvorin::minimal
