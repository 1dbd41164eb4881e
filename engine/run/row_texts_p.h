// SPDX-License-Identifier: MIT
// The texts of one truth-table row that depend only on the variables and the
// row number: the value columns " 0 | 1 |" and the end of the row line for
// either value, its row term included (" 1 ---> /a.b"). Rows are listed in
// order, and from one row to the next only the last variables change (on
// average two), so the texts are kept and only their tails rewritten,
// instead of being built anew for each of 256 rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "variable_table_p.h"

namespace kalvorin {

class RowTexts {
public:
    // Makes the texts of `row` (from 1) for the variables of the table; only
    // their names are read.
    void Start(const VariableTable& variables, std::uint16_t row);
    // Makes the texts of the row after the current one. The names are those
    // read by Start: a run does not change them while it lists its rows.
    void Next();

    std::uint16_t Row() const { return row_; }
    std::uint8_t Count() const { return n_; }
    // The first variable (from 1) whose value the last Start or Next set anew.
    std::uint8_t FirstChanged() const { return firstChanged_; }
    // The value of variable k (from 1) in the current row, 0 or 1.
    std::uint8_t Value(std::uint8_t k) const
    {
        return static_cast<std::uint8_t>(((row_ - 1u) >> (n_ - k)) & 1u);
    }
    // " 0 | 1 |"
    std::u16string_view Columns() const { return {columns_.data(), 4u * n_}; }
    // What follows the value columns when the row's value is `one`:
    // " 1 ---> /a.b" or " 0 ------------------------> /a.b".
    std::u16string_view LineEnd(bool one) const;

private:
    // Rewrites the columns and the line ends' terms from variable k (from 1) on.
    void Rewrite(std::uint8_t k);

    static constexpr std::u16string_view OneStart = u" 1 ---> ";
    static constexpr std::u16string_view ZeroStart = u" 0 ------------------------> ";
    static constexpr std::size_t TermLength = 3 * MaxVariables - 1;  // "/a." per variable but the last "."
    // Both line ends in one array, the end for 0 first: the end for a value
    // is found by indexing, not by a branch on a value as likely 0 as 1.
    static constexpr std::size_t OneAt = ZeroStart.size() + TermLength;
    static constexpr std::array<std::size_t, 2> EndAt = {0, OneAt};
    static constexpr std::array<std::size_t, 2> StartSize = {ZeroStart.size(), OneStart.size()};

    std::array<char16_t, MaxVariables + 1> names_{};  // lower case, slot 0 unused
    std::uint8_t n_ = 0;
    std::uint16_t row_ = 0;
    std::uint8_t firstChanged_ = 1;
    std::array<char16_t, 4 * MaxVariables> columns_{};
    // The line ends, each its start and then the row term; in the term, the
    // piece of variable k (".", "/" and the name) starts at pieceStart_[k].
    std::array<std::uint8_t, MaxVariables + 2> pieceStart_{};
    std::size_t termLength_ = 0;
    std::array<char16_t, OneAt + OneStart.size() + TermLength> ends_{};
};

}  // namespace kalvorin
