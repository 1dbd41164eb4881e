// SPDX-License-Identifier: MIT
// One parse's characters and its first fault, shared by the readers of the
// left sides, the expressions and the lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "usual_faults_p.h"
#include "usual_text_p.h"

namespace kalvorin::usual {

struct Reading {
    std::vector<char32_t> chars;
    std::optional<Fault> fault;

    // Records the fault at character `index` (from 0) and returns false.
    bool Fail(UsualFault kind, std::size_t index, std::u16string_view first = {},
              std::u16string_view second = {})
    {
        fault = Fault{kind, static_cast<std::uint32_t>(index + 1), FaultReason(kind, first, second)};
        return false;
    }

    // The first character at or after `i`, before `end`, that is not a blank.
    std::size_t SkipBlanks(std::size_t i, std::size_t end) const
    {
        while (i < end && IsBlank(chars[i])) ++i;
        return i;
    }

    std::u16string Text(std::size_t begin, std::size_t end) const
    {
        return Encoded(chars.data() + begin, chars.data() + end);
    }
    std::u32string_view View(std::size_t begin, std::size_t end) const
    {
        return std::u32string_view(chars.data() + begin, end - begin);
    }
};

}  // namespace kalvorin::usual
