// SPDX-License-Identifier: MIT
#include "row_texts_p.h"

#include <bit>

#include "ascii_case.h"

namespace kalvorin {

void RowTexts::Start(const VariableTable& variables, std::uint8_t n, std::uint16_t row)
{
    n_ = n;
    row_ = row;
    for (std::uint8_t k = 1; k <= n; ++k) {
        names_[k] = AsciiLower(variables[k].name);
        columns_[4 * k - 4] = u' ';
        columns_[4 * k - 2] = u' ';
        columns_[4 * k - 1] = u'|';
    }
    term_[0] = '(';
    pieceStart_[1] = 1;
    Rewrite(1);
}

void RowTexts::Next()
{
    // Counting up turns the lowest 0 bit of row - 1 into 1 and the ones below
    // it into 0: the variables from that bit's on change, the others keep
    // their pieces.
    const int ones = std::countr_one(static_cast<unsigned>(row_ - 1u));
    ++row_;
    Rewrite(static_cast<std::uint8_t>(ones < n_ ? n_ - ones : 1));
}

void RowTexts::Rewrite(std::uint8_t k)
{
    std::size_t size = pieceStart_[k];
    for (; k <= n_; ++k) {
        const std::uint8_t value = Value(k);
        columns_[4 * k - 3] = static_cast<char16_t>(u'0' + value);
        pieceStart_[k] = static_cast<std::uint8_t>(size);
        if (k > 1) term_[size++] = '.';
        if (value == 0) term_[size++] = '/';
        term_[size++] = names_[k];
    }
    term_[size++] = ')';
    termSize_ = size;
}

}  // namespace kalvorin
