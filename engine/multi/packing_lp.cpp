// SPDX-License-Identifier: MIT
#include "packing_lp_p.h"

#include <algorithm>
#include <cmath>

namespace kalvorin::multi {
namespace {

constexpr double Tolerance = 1e-9;
// The perturbation of column c's cost: Perturbation * (c + 1) / columns.
constexpr double Perturbation = 1e-7;

}  // namespace

// Devex's reference weights after a pivot: each variable's weight grows to
// that of the entering one times the square of its ratio in the pivot
// line; the leaving variable takes the entering one's, divided by the
// pivot's square.
void PackingLp::UpdateWeights(const double* pivotLine, double pivot, int enter, int leaving, int variables)
{
    const double entering = weights_[enter];
    for (int j = 0; j < variables; ++j) {
        if (pivotLine[j] == 0 || j == enter) continue;
        const double ratio = pivotLine[j] / pivot;
        weights_[j] = std::max(weights_[j], ratio * ratio * entering);
    }
    weights_[leaving] = std::max(entering / (pivot * pivot), 1.0);
}

bool PackingLp::Solve(int rows, const std::vector<std::uint32_t>& columnStart,
                      const std::vector<std::uint32_t>& columnRows, const double* cost, int columns,
                      int terms)
{
    // Variables: u(0..rows-1), then mu when the count is bounded; then one
    // slack per column; the last cell of a line is its right-hand side.
    const bool counted = terms > 0;
    const int variables = rows + (counted ? 1 : 0);
    const int width = variables + columns + 1;
    const std::int64_t cells = static_cast<std::int64_t>(columns + 1) * width;
    if (cells > MaxCells) return false;
    // Room for the count's variable too: the bound of the literals solves
    // the same problem with it next, in the same memory (fresh memory
    // costs a page fault per page on first use, which is most of a solve's
    // time on the smaller problems).
    tableau_.reserve(static_cast<std::size_t>(columns + 1) * (width + (counted ? 0 : 1)));
    tableau_.assign(static_cast<std::size_t>(cells), 0.0);
    basis_.resize(columns);
    auto line = [&](int i) { return tableau_.data() + static_cast<std::size_t>(i) * width; };
    for (int c = 0; c < columns; ++c) {
        double* t = line(c);
        for (std::uint32_t k = columnStart[c]; k < columnStart[c + 1]; ++k) t[columnRows[k]] = 1.0;
        if (counted) t[rows] = -1.0;
        t[variables + c] = 1.0;
        t[width - 1] = cost[c] + Perturbation * (c + 1) / columns;
        basis_[c] = variables + c;
    }
    // The objective line holds minus the gains: the simplex raises a
    // variable whose entry is negative.
    double* objective = line(columns);
    for (int r = 0; r < rows; ++r) objective[r] = -1.0;
    if (counted) objective[rows] = terms;

    const int maxPivots = 50 * (columns + variables) + 1000;
    weights_.assign(width - 1, 1.0);
    for (int pivots = 0;; ++pivots) {
        if (pivots == maxPivots) return false;
        int enter = -1;
        double most = 0;
        for (int j = 0; j < width - 1; ++j)
            if (objective[j] < -Tolerance) {
                const double score = objective[j] * objective[j] / weights_[j];
                if (score > most) {
                    most = score;
                    enter = j;
                }
            }
        if (enter < 0) break;  // optimal
        int leave = -1;
        double ratio = 0;
        for (int c = 0; c < columns; ++c) {
            const double a = line(c)[enter];
            if (a <= Tolerance) continue;
            const double r = line(c)[width - 1] / a;
            if (leave < 0 || r < ratio) {
                leave = c;
                ratio = r;
            }
        }
        if (leave < 0) return false;  // unbounded: not a covering problem's dual
        double* pivotLine = line(leave);
        const double pivot = pivotLine[enter];
        UpdateWeights(pivotLine, pivot, enter, basis_[leave], width - 1);
        nonzero_.clear();
        for (int j = 0; j < width; ++j) {
            if (pivotLine[j] == 0) continue;
            pivotLine[j] /= pivot;
            nonzero_.push_back(j);
        }
        for (int i = 0; i <= columns; ++i) {
            if (i == leave) continue;
            double* t = line(i);
            const double factor = t[enter];
            if (factor == 0) continue;
            // A pivot line filled in more than a quarter: all of it, which vectorises.
            if (4 * nonzero_.size() > static_cast<std::size_t>(width)) {
                for (int j = 0; j < width; ++j) t[j] -= factor * pivotLine[j];
            } else {
                for (int j : nonzero_) t[j] -= factor * pivotLine[j];
            }
        }
        basis_[leave] = enter;
    }
    prices_.assign(rows, 0.0);
    countPrice_ = 0;
    // The primal values: the columns' shares in the covering relaxation.
    shares_.resize(columns);
    for (int c = 0; c < columns; ++c) shares_[c] = std::max(0.0, objective[variables + c]);
    for (int c = 0; c < columns; ++c) {
        const double value = std::max(0.0, line(c)[width - 1]);
        if (basis_[c] < rows)
            prices_[basis_[c]] = value;
        else if (counted && basis_[c] == rows)
            countPrice_ = value;
    }
    return true;
}

}  // namespace kalvorin::multi
