// SPDX-License-Identifier: MIT
// The inputs of a design in the usual notation: declared, or met one by one
// on the right sides; their columns, and how each was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    int Meet(std::u32string_view name);

    // With a declaration: the longest declared name that `rest` starts with
    // (case ignored): its number and length, or a length of 0.
    struct Prefix {
        int input = -1;
        std::size_t length = 0;
    };
    Prefix LongestDeclaredPrefix(std::u32string_view rest) const;

    // Input `input` was written `text` somewhere.
    void NoteWritten(int input, std::u32string_view text);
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
    bool declared_ = false;
    std::vector<Input> inputs_;
};

// Two names equal when case is ignored.
bool SameName(std::u32string_view a, std::u32string_view b);

}  // namespace kalvorin::usual
