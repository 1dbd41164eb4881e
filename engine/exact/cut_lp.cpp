// SPDX-License-Identifier: MIT
#include "cut_lp_p.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kalvorin::minimal {
namespace {

constexpr double Tolerance = 1e-9;
// The perturbation of column c's cost, against cycling on these very
// degenerate problems: Perturbation * (c + 1) / columns.
constexpr double Perturbation = 1e-7;
// Rows of larger numbers are left out: the tableau would lose them in its
// rounding.
constexpr std::int64_t MaxNumber = 1'000'000'000;
// Multipliers are rounded to fractions of at most this denominator, and
// must lie this close to them.
constexpr std::int64_t MaxDenominator = 1000;
constexpr double FractionSlack = 1e-7;
// A row of the basis gives a cut when its value is at least this far from
// a whole number; a cut comes when the solution breaks it by this much.
constexpr double MinFraction = 0.01;
constexpr double MinBreak = 1e-6;
constexpr int PollInterval = 4;

__extension__ typedef __int128 Wide;

Wide Mod(Wide v, std::int64_t d)
{
    const Wide r = v % d;
    return r < 0 ? r + d : r;
}

Wide Gcd(Wide a, Wide b)
{
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a;
}

}  // namespace

void CutLp::Load(int rows, const std::vector<std::vector<int>>& columnRows, const std::vector<int>& cost,
                 int extra)
{
    columns_ = static_cast<int>(columnRows.size());
    width_ = columns_ + rows + extra;
    cost_ = cost;
    rows_.clear();
    scale_.clear();
    columnEntries_.assign(columns_, {});
    const std::size_t cells = static_cast<std::size_t>(columns_) * width_;
    if (cells > cells_) {
        tableau_ = std::make_unique_for_overwrite<double[]>(cells);
        cells_ = cells;
    }
    rhs_.assign(columns_, 0.0);
    objective_.assign(width_, 0.0);
    basis_.resize(columns_);
    value_ = 0;
    ray_ = -1;
    for (int c = 0; c < columns_; ++c) {
        std::fill_n(Line(c), columns_, 0.0);
        Line(c)[c] = 1.0;
        rhs_[c] = cost[c] + Perturbation * (c + 1) / columns_;
        basis_[c] = c;
    }
    std::vector<IntegerRow> own(rows, IntegerRow{std::vector<std::int64_t>(columns_, 0), 1});
    for (int c = 0; c < columns_; ++c)
        for (int r : columnRows[c]) own[r].coef[c] = 1;
    for (const IntegerRow& row : own) AddRow(row);
}

bool CutLp::AddRow(const IntegerRow& row)
{
    if (Used() == width_) return false;
    double scale = std::max<double>(1.0, std::abs(static_cast<double>(row.rhs)));
    for (std::int64_t a : row.coef) {
        if (a > MaxNumber || a < -MaxNumber) return false;
        scale = std::max(scale, std::abs(static_cast<double>(a)));
    }
    if (row.rhs > MaxNumber || row.rhs < -MaxNumber) return false;
    const int k = static_cast<int>(rows_.size());
    const int v = columns_ + k;
    rows_.push_back(row);
    scale_.push_back(scale);
    // The new variable's column: the basis inverse (the slacks' columns)
    // times the row's coefficients.
    double gain = -static_cast<double>(row.rhs) / scale;
    entries_.clear();
    for (int c = 0; c < columns_; ++c) {
        if (row.coef[c] == 0) continue;
        columnEntries_[c].emplace_back(k, row.coef[c]);
        const double a = static_cast<double>(row.coef[c]) / scale;
        entries_.emplace_back(c, a);
        gain += objective_[c] * a;
    }
    for (int j = 0; j < columns_; ++j) {
        double* t = Line(j);
        double sum = 0;
        for (const auto& [c, a] : entries_) sum += t[c] * a;
        t[v] = sum;
    }
    objective_[v] = gain;
    return true;
}

void CutLp::Pivot(int line, int enter)
{
    double* pivotLine = Line(line);
    const double pivot = pivotLine[enter];
    const int used = Used();
    nonzero_.clear();
    for (int j = 0; j < used; ++j) {
        if (pivotLine[j] == 0) continue;
        pivotLine[j] /= pivot;
        nonzero_.push_back(j);
    }
    rhs_[line] /= pivot;
    const bool dense = 4 * static_cast<int>(nonzero_.size()) > used;
    for (int i = 0; i < columns_; ++i) {
        if (i == line) continue;
        double* t = Line(i);
        const double factor = t[enter];
        if (factor == 0) continue;
        // A pivot line filled in more than a quarter: all of it, which vectorises.
        if (dense) {
            for (int j = 0; j < used; ++j) t[j] -= factor * pivotLine[j];
        } else {
            for (int j : nonzero_) t[j] -= factor * pivotLine[j];
        }
        t[enter] = 0;
        rhs_[i] -= factor * rhs_[line];
    }
    const double factor = objective_[enter];
    if (factor != 0) {
        for (int j : nonzero_) objective_[j] -= factor * pivotLine[j];
        objective_[enter] = 0;
        value_ -= factor * rhs_[line];
    }
    basis_[line] = enter;
}

CutLp::Outcome CutLp::Solve(const std::function<void()>& poll)
{
    ray_ = -1;
    const int used = Used();
    const int maxPivots = 50 * used + 1000;
    for (int pivots = 0;; ++pivots) {
        if (pivots % PollInterval == 0 && poll) poll();
        if (pivots == maxPivots) return Outcome::Stalled;
        int enter = -1;
        double most = -Tolerance;
        for (int j = 0; j < used; ++j)
            if (objective_[j] < most) {
                most = objective_[j];
                enter = j;
            }
        if (enter < 0) break;
        int leave = -1;
        double ratio = 0;
        for (int i = 0; i < columns_; ++i) {
            const double a = Line(i)[enter];
            if (a <= Tolerance) continue;
            const double r = rhs_[i] / a;
            if (leave < 0 || r < ratio) {
                leave = i;
                ratio = r;
            }
        }
        if (leave < 0) {
            ray_ = enter;
            return Outcome::Infeasible;
        }
        Pivot(leave, enter);
    }
    values_.resize(columns_);
    for (int c = 0; c < columns_; ++c) values_[c] = std::max(0.0, objective_[c]);
    return Outcome::Optimal;
}

std::vector<double> CutLp::Multipliers() const
{
    std::vector<double> multipliers(rows_.size(), 0.0);
    for (int j = 0; j < columns_; ++j)
        if (basis_[j] >= columns_) multipliers[basis_[j] - columns_] = std::max(0.0, rhs_[j]);
    return multipliers;
}

// L(u) = sum of u(k) rhs(k) + sum over columns of min(0, cost - sum of u(k) coef(k)),
// rows scaled as in the tableau; each column is 0 or 1.
double CutLp::BoundOf(const std::vector<double>& multipliers) const
{
    double bound = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k)
        bound += multipliers[k] * (static_cast<double>(rows_[k].rhs) / scale_[k]);
    for (int c = 0; c < columns_; ++c) {
        double reduced = cost_[c];
        for (const auto& [k, a] : columnEntries_[c]) reduced -= multipliers[k] * (static_cast<double>(a) / scale_[k]);
        bound += std::min(0.0, reduced);
    }
    return bound;
}

double CutLp::Bound() const { return BoundOf(Multipliers()); }

double CutLp::ReducedCosts(std::vector<double>& reduced) const
{
    const std::vector<double> multipliers = Multipliers();
    reduced.resize(columns_);
    for (int c = 0; c < columns_; ++c) {
        double r = cost_[c];
        for (const auto& [k, a] : columnEntries_[c]) r -= multipliers[k] * (static_cast<double>(a) / scale_[k]);
        reduced[c] = r;
    }
    return BoundOf(multipliers);
}

// Along the ray, the entering variable grows by s and each basic one
// changes by minus its entry times s: the bound grows without end when no
// point meets the rows. A few lengths of the ray are tried.
bool CutLp::InfeasibleAbove(double cost) const
{
    if (ray_ < 0) return false;
    const std::vector<double> base = Multipliers();
    std::vector<double> direction(rows_.size(), 0.0);
    if (ray_ >= columns_) direction[ray_ - columns_] = 1.0;
    for (int j = 0; j < columns_; ++j)
        if (basis_[j] >= columns_) direction[basis_[j] - columns_] -= Line(j)[ray_];
    std::vector<double> u(rows_.size());
    for (double s = 1; s <= 1e9; s *= 8) {
        for (std::size_t k = 0; k < u.size(); ++k) u[k] = std::max(0.0, base[k] + s * direction[k]);
        if (BoundOf(u) > cost) return true;
    }
    return false;
}

// The row of the optimal basis in which `variable` (non-basic in the dual,
// basic in the covering problem) is basic: its multipliers on the rows are
// the variable's entries in the lines of the rows' basic variables.
bool CutLp::GomoryCut(int variable, IntegerRow& cut) const
{
    const int rows = static_cast<int>(rows_.size());
    std::vector<double> lambda(rows, 0.0);
    std::vector<int> used;
    for (int j = 0; j < columns_; ++j) {
        if (basis_[j] < columns_) continue;
        const int k = basis_[j] - columns_;
        const double a = Line(j)[variable];
        if (std::abs(a) < Tolerance) continue;
        lambda[k] = a / scale_[k];
        used.push_back(k);
    }
    std::int64_t d = 0;
    for (std::int64_t q = 1; q <= MaxDenominator && d == 0; ++q) {
        bool whole = true;
        for (int k : used) {
            const double v = lambda[k] * static_cast<double>(q);
            if (std::abs(v - std::round(v)) > FractionSlack * static_cast<double>(q)) {
                whole = false;
                break;
            }
        }
        if (whole) d = q;
    }
    if (d == 0) return false;
    // The combination, times d: sum of a(c) x(c) - sum of p(k) s(k) = beta,
    // where s(k) >= 0 is row k's surplus, a whole number at every cover.
    std::vector<Wide> a(columns_, 0);
    Wide beta = 0;
    std::vector<std::int64_t> p(rows, 0);
    for (int k : used) {
        p[k] = static_cast<std::int64_t>(std::llround(lambda[k] * static_cast<double>(d)));
        if (p[k] == 0) continue;
        for (int c = 0; c < columns_; ++c)
            if (rows_[k].coef[c] != 0) a[c] += static_cast<Wide>(p[k]) * rows_[k].coef[c];
        beta += static_cast<Wide>(p[k]) * rows_[k].rhs;
    }
    const Wide f0 = Mod(beta, d);
    if (f0 == 0) return false;
    // Gomory's coefficient of a whole-number variable, times f0 (d - f0) / d.
    auto coefficient = [&](Wide v) {
        const Wide f = Mod(v, d);
        return f <= f0 ? f * (d - f0) : (d - f) * f0;
    };
    std::vector<Wide> g(columns_);
    for (int c = 0; c < columns_; ++c) g[c] = coefficient(a[c]);
    Wide rhs = f0 * (d - f0);
    // The surpluses, written back in the columns: s(k) = row k's left side - rhs(k).
    for (int k : used) {
        if (p[k] == 0) continue;
        const Wide h = coefficient(-static_cast<Wide>(p[k]));
        if (h == 0) continue;
        for (int c = 0; c < columns_; ++c)
            if (rows_[k].coef[c] != 0) g[c] += h * rows_[k].coef[c];
        rhs += h * rows_[k].rhs;
    }
    if (rhs <= 0) return false;
    for (Wide& x : g) x = std::min(x, rhs);
    Wide common = rhs;
    for (Wide x : g) common = Gcd(common, x);
    cut.coef.resize(columns_);
    for (int c = 0; c < columns_; ++c) {
        const Wide x = g[c] / common;
        if (x > MaxNumber || x < -MaxNumber) return false;
        cut.coef[c] = static_cast<std::int64_t>(x);
    }
    if (rhs / common > MaxNumber) return false;
    cut.rhs = static_cast<std::int64_t>(rhs / common);
    return true;
}

void CutLp::DropSlackRows(int from)
{
    const int used = Used();
    std::vector<char> basic(used, 0);
    for (int b : basis_) basic[b] = 1;
    std::vector<int> newIndex(used, -1);
    int next = 0;
    for (int v = 0; v < used; ++v)
        if (v < columns_ + from || basic[v]) newIndex[v] = next++;
    if (next == used) return;
    for (int j = 0; j < columns_; ++j) {
        double* t = Line(j);
        for (int v = 0; v < used; ++v)
            if (newIndex[v] >= 0) t[newIndex[v]] = t[v];
        std::fill(t + next, t + used, 0.0);
    }
    for (int v = 0; v < used; ++v)
        if (newIndex[v] >= 0) objective_[newIndex[v]] = objective_[v];
    std::fill(objective_.begin() + next, objective_.begin() + used, 0.0);
    for (int& b : basis_) b = newIndex[b];
    int k = 0;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        if (newIndex[columns_ + r] < 0) continue;
        if (k != r) {
            rows_[k] = std::move(rows_[r]);
            scale_[k] = scale_[r];
        }
        ++k;
    }
    rows_.resize(k);
    scale_.resize(k);
    for (auto& entries : columnEntries_) entries.clear();
    for (int r = 0; r < k; ++r)
        for (int c = 0; c < columns_; ++c)
            if (rows_[r].coef[c] != 0) columnEntries_[c].emplace_back(r, rows_[r].coef[c]);
}

int CutLp::AddGomoryCuts(int most, const std::function<void()>& poll)
{
    // Basic in the covering problem: the dual's non-basic variables; a
    // column's value, or a row's surplus.
    std::vector<char> basic(Used(), 0);
    for (int b : basis_) basic[b] = 1;
    std::vector<std::pair<double, int>> candidates;
    for (int q = 0; q < Used(); ++q) {
        if (basic[q]) continue;
        const double v = std::max(0.0, objective_[q]);
        const double f = v - std::floor(v);
        const double distance = std::min(f, 1 - f);
        if (distance >= MinFraction) candidates.emplace_back(-distance, q);
    }
    std::sort(candidates.begin(), candidates.end());
    int added = 0;
    IntegerRow cut;
    for (const auto& [distance, q] : candidates) {
        if (added == most) break;
        if (poll) poll();
        if (!GomoryCut(q, cut)) continue;
        double left = 0;
        for (int c = 0; c < columns_; ++c) left += static_cast<double>(cut.coef[c]) * values_[c];
        if (left >= static_cast<double>(cut.rhs) * (1 - MinBreak) - MinBreak) continue;
        if (!AddRow(cut)) break;
        ++added;
    }
    return added;
}

void CutLp::Save(Snapshot& to) const
{
    const int used = Used();
    to.tableau.resize(static_cast<std::size_t>(columns_) * used);
    for (int j = 0; j < columns_; ++j) std::copy_n(Line(j), used, to.tableau.begin() + static_cast<std::ptrdiff_t>(j) * used);
    to.rhs = rhs_;
    to.objective.assign(objective_.begin(), objective_.begin() + used);
    to.basis = basis_;
    to.value = value_;
    to.rows = static_cast<int>(rows_.size());
    to.ray = ray_;
    to.values = values_;
}

void CutLp::Restore(const Snapshot& from)
{
    const int used = columns_ + from.rows;
    for (int k = static_cast<int>(rows_.size()) - 1; k >= from.rows; --k)
        for (int c = 0; c < columns_; ++c)
            if (rows_[k].coef[c] != 0) columnEntries_[c].pop_back();
    const int before = Used();
    rows_.resize(from.rows);
    scale_.resize(from.rows);
    for (int j = 0; j < columns_; ++j) {
        double* t = Line(j);
        std::copy_n(from.tableau.begin() + static_cast<std::ptrdiff_t>(j) * used, used, t);
        std::fill(t + used, t + before, 0.0);
    }
    rhs_ = from.rhs;
    std::copy(from.objective.begin(), from.objective.end(), objective_.begin());
    std::fill(objective_.begin() + used, objective_.begin() + before, 0.0);
    basis_ = from.basis;
    value_ = from.value;
    ray_ = from.ray;
    values_ = from.values;
}

}  // namespace kalvorin::minimal
