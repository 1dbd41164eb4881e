// SPDX-License-Identifier: MIT
#include "reference_evaluator.h"

namespace kalvorin::test {

namespace {

// Computes an expression's value by recursive descent. ExpressionValues turns each row of the
// truth table into a bit mask for ReferenceValue, whose Reader walks the text once: Whole calls
// Group, Group calls Operand, and Operand calls itself after a NOT and Group after an opening
// bracket. They share the position at_, which only moves forward, so a Reader serves one
// evaluation. An empty optional means malformed text and is passed up to the caller.
bool IsOpening(char16_t c) { return c == u'(' || c == u'[' || c == u'{'; }
bool IsClosing(char16_t c) { return c == u')' || c == u']' || c == u'}'; }

class Reader {
public:
    Reader(std::u16string_view text, std::uint32_t values) : text_(text), values_(values) {}

    std::optional<bool> Whole()
    {
        const std::optional<bool> value = Group();
        // Group stops at a closing bracket, so a leftover one at the top level, as in "A)", makes
        // the text malformed.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // Folds from the left: A+B.C with A=1, B=0, C=0 is (1+0).0 = 0, where AND before OR would give
    // 1.
    std::optional<bool> Group()
    {
        std::optional<bool> value = Operand();
        while (value && at_ < text_.size() && !IsClosing(text_[at_])) {
            const char16_t op = text_[at_++];
            const std::optional<bool> right = Operand();
            if (!right) return std::nullopt;
            if (op == u'+') {
                value = *value || *right;
            } else if (op == u'.' || op == u'*') {
                value = *value && *right;
            } else {
                return std::nullopt;
            }
        }
        return value;
    }

    std::optional<bool> Operand()
    {
        if (at_ >= text_.size()) return std::nullopt;
        const char16_t c = text_[at_++];
        if (c == u'/' || c == u'!') {
            const std::optional<bool> inner = Operand();
            return inner ? std::optional<bool>(!*inner) : std::nullopt;
        }
        if (IsOpening(c)) {
            const std::optional<bool> inner = Group();
            if (!inner || at_ >= text_.size() || !IsClosing(text_[at_])) return std::nullopt;
            ++at_;
            return inner;
        }
        if (c == u'0' || c == u'1') return c == u'1';
        if (c >= u'A' && c <= u'Z') return ((values_ >> (c - u'A')) & 1u) != 0;
        if (c >= u'a' && c <= u'z') return ((values_ >> (c - u'a')) & 1u) != 0;
        return std::nullopt;
    }

    std::u16string_view text_;
    std::uint32_t values_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<bool> ReferenceValue(std::u16string_view expression, std::uint32_t values)
{
    return Reader(expression, values).Whole();
}

std::string ExpressionValues(std::u16string_view expression, std::string_view variables)
{
    const std::size_t n = variables.size();
    std::string values;
    // The shift needs fewer than 32 variables.
    for (std::uint32_t row = 0; row < (std::uint32_t{1} << n); ++row) {
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const char letter = variables[k];
            const int bit = letter >= 'a' ? letter - 'a' : letter - 'A';
            // For "AB", row 1 is binary 01: A takes the high bit 0 and B the low bit 1, so only
            // mask bit 1 is set.
            if ((row >> (n - 1 - k)) & 1u) bits |= std::uint32_t{1} << bit;
        }
        const std::optional<bool> value = ReferenceValue(expression, bits);
        values += value ? (*value ? '1' : '0') : '?';
    }
    return values;
}

}  // namespace kalvorin::test
