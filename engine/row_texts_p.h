// SPDX-License-Identifier: MIT
// The texts of one truth-table row that depend only on the variables and the
// row number: the value columns " 0 | 1 |" and the row term "(/a.b)". Rows
// are listed in order, and from one row to the next only the last variables
// change (on average two), so the texts are kept and only their tails
// rewritten, instead of being built anew for each of 256 rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "variable_table_p.h"

namespace kalvorin {

class RowTexts {
public:
    // Makes the texts of `row` (from 1) for variables 1..n of the table; only
    // the names are read.
    void Start(const VariableTable& variables, std::uint8_t n, std::uint16_t row);
    // Makes the texts of the row after the current one. The names are those
    // read by Start: a run does not change them while it lists its rows.
    void Next();

    std::uint16_t Row() const { return row_; }
    // The value of variable k (from 1) in the current row, 0 or 1.
    std::uint8_t Value(std::uint8_t k) const { return static_cast<std::uint8_t>(((row_ - 1u) >> (n_ - k)) & 1u); }
    // " 0 | 1 |"
    std::u16string_view Columns() const { return {columns_.data(), 4u * n_}; }
    // "(/a.b)" in 8-bit cells, brackets included.
    std::string_view Term() const { return {term_.data(), termSize_}; }

private:
    // Rewrites the columns and the term from variable k (from 1) to the end.
    void Rewrite(std::uint8_t k);

    std::array<char, MaxVariables + 1> names_{};  // lower case, slot 0 unused
    std::uint8_t n_ = 0;
    std::uint16_t row_ = 0;
    std::array<char16_t, 4 * MaxVariables> columns_{};
    // "(" + at most 3n - 1 characters + ")"; the piece of variable k starts
    // at pieceStart_[k].
    std::array<char, 3 * MaxVariables + 1> term_{};
    std::array<std::uint8_t, MaxVariables + 2> pieceStart_{};
    std::size_t termSize_ = 0;
};

}  // namespace kalvorin
