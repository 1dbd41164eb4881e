// SPDX-License-Identifier: MIT
#include "row_texts_p.h"

#include <algorithm>
#include <bit>

#include "ascii_case.h"

namespace kalvorin {

void RowTexts::Start(const VariableTable& variables, std::uint16_t row)
{
    n_ = variables.Count();
    row_ = row;
    for (std::uint8_t k = 1; k <= n_; ++k) {
        names_[k] = AsciiLower(variables[k].name);
        columns_[4 * k - 4] = u' ';
        columns_[4 * k - 2] = u' ';
        columns_[4 * k - 1] = u'|';
    }
    term_[0] = '(';
    pieceStart_[1] = 1;
    std::copy(OneStart.begin(), OneStart.end(), oneEnd_.begin());
    std::copy(ZeroStart.begin(), ZeroStart.end(), zeroEnd_.begin());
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

std::u16string_view RowTexts::LineEnd(bool one) const
{
    const std::size_t termLength = termSize_ - 2;  // without the brackets
    return one ? std::u16string_view(oneEnd_.data(), OneStart.size() + termLength)
               : std::u16string_view(zeroEnd_.data(), ZeroStart.size() + termLength);
}

void RowTexts::Rewrite(std::uint8_t k)
{
    firstChanged_ = k;
    const std::size_t from = pieceStart_[k];
    std::size_t size = from;
    for (; k <= n_; ++k) {
        const std::uint8_t value = Value(k);
        columns_[4 * k - 3] = static_cast<char16_t>(u'0' + value);
        pieceStart_[k] = static_cast<std::uint8_t>(size);
        if (k > 1) term_[size++] = '.';
        if (value == 0) term_[size++] = '/';
        term_[size++] = names_[k];
    }
    term_[size] = ')';
    termSize_ = size + 1;
    // The line ends hold term cell c (from 1) at their start's length + c - 1.
    for (std::size_t c = from; c < size; ++c) {
        const auto widened = static_cast<char16_t>(static_cast<unsigned char>(term_[c]));
        oneEnd_[OneStart.size() + c - 1] = widened;
        zeroEnd_[ZeroStart.size() + c - 1] = widened;
    }
}

}  // namespace kalvorin
