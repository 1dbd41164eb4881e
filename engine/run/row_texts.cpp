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
        names_[k] = static_cast<unsigned char>(AsciiLower(variables[k].name));
        columns_[4 * k - 4] = u' ';
        columns_[4 * k - 2] = u' ';
        columns_[4 * k - 1] = u'|';
    }
    pieceStart_[1] = 0;
    std::copy(ZeroStart.begin(), ZeroStart.end(), ends_.begin());
    std::copy(OneStart.begin(), OneStart.end(), ends_.begin() + OneAt);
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
    return {ends_.data() + EndAt[one], StartSize[one] + termLength_};
}

void RowTexts::Rewrite(std::uint8_t k)
{
    firstChanged_ = k;
    // Each character goes to both ends at once: copying the term over from
    // one end to the other just after writing it would read what is still
    // being stored, which stalls the processor.
    char16_t* const one = ends_.data() + OneAt + OneStart.size();
    char16_t* const zero = ends_.data() + ZeroStart.size();
    const auto put = [one, zero](std::size_t at, char16_t c) {
        one[at] = c;
        zero[at] = c;
    };
    std::size_t size = pieceStart_[k];
    for (; k <= n_; ++k) {
        const std::uint8_t value = Value(k);
        columns_[4 * k - 3] = static_cast<char16_t>(u'0' + value);
        pieceStart_[k] = static_cast<std::uint8_t>(size);
        if (k > 1) put(size++, u'.');
        put(size, u'/');  // kept for a 0 only, without a branch on a value as likely 1
        size += value ^ 1u;
        put(size++, names_[k]);
    }
    termLength_ = size;
}

}  // namespace kalvorin
