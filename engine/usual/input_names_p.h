// SPDX-License-Identifier: MIT
// The inputs of a design in the usual notation: declared, or met one by one
// on the right sides; their columns, and how each was written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "usual_text_p.h"

namespace kalvorin::usual {

class InputNames {
public:
    static constexpr int Capacity = 8;

    // The inputs are these names, in this order (at most 8, none twice).
    void Declare(std::vector<std::u32string> names);
    bool Declared() const { return declared_; }
    int Count() const { return static_cast<int>(inputs_.size()); }

    // Without a declaration: the number of the input `name` (case ignored),
    // numbered by first meeting; -1 when it is new and would be the ninth.
    int Meet(std::u32string_view name)
    {
        if (name.size() == 1 && byLetter_[LetterOf(name[0])] >= 0) return byLetter_[LetterOf(name[0])];
        return MeetNew(name);
    }

    // With a declaration: the longest declared name that `rest` starts with
    // (case ignored): its number and length, or a length of 0.
    struct Prefix {
        int input = -1;
        std::size_t length = 0;
    };
    Prefix LongestDeclaredPrefix(std::u32string_view rest) const;

    // Input `input` was written `text` somewhere.
    void NoteWritten(int input, std::u32string_view text)
    {
        if (text.size() == 1)
            letterCases_[LetterOf(text[0])] |= text[0] >= U'a' ? 1 : 2;
        else
            NoteLongerWritten(input, text);
    }
    // Some input was written exactly `text` (case included).
    bool WrittenAs(std::u32string_view text) const;

    // The column of each input number: the declared order, or else by
    // letter (case ignored), then by the number after it, numerically.
    std::vector<int> Columns() const;
    // The names in column order: declared, or as first met.
    std::vector<std::u16string> NamesInColumnOrder() const;
    // "a, b, cin": the declared names, for the reasons.
    std::u16string DeclaredList() const;

private:
    struct Input {
        std::u32string name;
        std::vector<std::u32string> written;
    };
    int MeetNew(std::u32string_view name);
    void NoteLongerWritten(int input, std::u32string_view text);

    // The letter of a one-letter name, 0 to 25.
    static int LetterOf(char32_t c) { return static_cast<int>(AsciiFolded(c) - U'A'); }

    bool declared_ = false;
    std::vector<Input> inputs_;
    // One-letter names, the most common, found without a search: the input
    // of each letter (-1 for none), and the cases it was written in (1 for
    // small, 2 for capital); `written` holds the longer names only.
    std::array<std::int8_t, 26> byLetter_ = [] {
        std::array<std::int8_t, 26> none{};
        none.fill(-1);
        return none;
    }();
    std::array<std::uint8_t, 26> letterCases_{};
};

// Two names equal when case is ignored.
inline bool SameName(std::u32string_view a, std::u32string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiFolded(a[i]) != AsciiFolded(b[i])) return false;
    return true;
}

}  // namespace kalvorin::usual
