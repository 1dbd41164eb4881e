// SPDX-License-Identifier: MIT
#include "row_symmetries_p.h"

namespace kalvorin::minimal {
namespace {

// Partial maps tried at most, about 70 ms: the multiples of 5 in 8
// variables take some 40000 (47 ms) for their 2304 maps; a function kept
// by many more maps, or by many partial ones, gives up.
constexpr int MaxTries = 60000;
// Tries between two calls of the poll: about a millisecond.
constexpr int PollTries = 512;

}  // namespace

const std::vector<RowMap>& RowSymmetries::Maps(const std::function<void()>& poll)
{
    if (found_) return maps_;
    maps_.clear();
    tooMany_ = false;
    tries_ = 0;
    used_ = 0;
    flips_ = 0;
    poll_ = poll ? &poll : nullptr;
    Extend(0);
    found_ = true;  // after the search: one ended by `poll` is looked for again
    poll_ = nullptr;
    if (tooMany_) maps_.clear();
    return maps_;
}

// Tries each image and complement for bit position `position`, the lower
// ones mapped already; a full map is kept.
void RowSymmetries::Extend(int position)
{
    const int n = function_.Variables();
    if (tooMany_) return;
    if (position == n) {
        if (maps_.size() == MaxMaps) {
            tooMany_ = true;
            return;
        }
        RowMap map{};
        for (int row = 0; row < (1 << n); ++row) {
            int image = 0;
            for (int p = 0; p < n; ++p) image |= (((row >> p) ^ (flips_ >> p)) & 1) << image_[p];
            map[row] = static_cast<std::uint8_t>(image);
        }
        // The identity comes first: it is tried first.
        maps_.push_back(map);
        return;
    }
    for (int target = 0; target < n; ++target) {
        if ((used_ >> target) & 1) continue;
        for (int flip = 0; flip < 2; ++flip) {
            if (++tries_ > MaxTries) {
                tooMany_ = true;
                return;
            }
            if (poll_ != nullptr && tries_ % PollTries == 0) (*poll_)();
            image_[position] = target;
            flips_ = (flips_ & ~(1 << position)) | (flip << position);
            used_ |= 1 << target;
            if (CofactorsAgree(position + 1)) Extend(position + 1);
            used_ &= ~(1 << target);
            if (tooMany_) return;
        }
    }
}

// Whether each cofactor of the first `positions` bit positions has as many
// ones and don't-cares as its image.
bool RowSymmetries::CofactorsAgree(int positions) const
{
    const int n = function_.Variables();
    const int mask = (1 << positions) - 1;
    std::array<int, 256> ones{};
    std::array<int, 256> cares{};
    const RowSet& on = function_.Ones();
    const RowSet& dc = function_.DontCares();
    for (int row = 0; row < (1 << n); ++row) {
        // The cofactor of the row, and the one its image lies in (read back
        // through the map: bit p of the key is the image's bit image_[p],
        // complemented as p is).
        const int key = row & mask;
        int pulled = 0;
        for (int p = 0; p < positions; ++p) pulled |= (((row >> image_[p]) ^ (flips_ >> p)) & 1) << p;
        ones[key] += on.Test(row);
        ones[pulled] -= on.Test(row);
        cares[key] += dc.Test(row);
        cares[pulled] -= dc.Test(row);
    }
    for (int key = 0; key <= mask; ++key)
        if (ones[key] != 0 || cares[key] != 0) return false;
    return true;
}

}  // namespace kalvorin::minimal
