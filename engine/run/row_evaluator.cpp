// SPDX-License-Identifier: MIT
#include "row_evaluator_p.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"
#include "alphabet/character_class_p.h"
#include "equation_text_p.h"

namespace kalvorin {

namespace {

// Walks one group (the right side, or the inside of one pair of brackets)
// with a shared cursor; leaves the cursor on the group's closing bracket or
// past the end of the text.
class GroupEvaluator {
public:
    GroupEvaluator(std::u16string_view text, const VariableTable& variables)
        : text_(text), variables_(variables)
    {
    }

    std::uint8_t Group(std::size_t& cursor)
    {
        std::uint8_t accumulator = 0;
        do {
            Step(cursor, accumulator);
        } while (cursor <= text_.size() && ClassOf(At(cursor)) != CharClass::ClosingBracket);
        return accumulator;
    }

private:
    // Past the end of the text stands the character of code 0.
    char16_t At(std::size_t position) const
    {
        return position >= 1 && position <= text_.size() ? text_[position - 1] : u'\0';
    }

    // An operand, a bracketed group, or either behind a NOT sign; the cursor
    // stands on its first character and ends past it. False when there is
    // none there (only in a text the syntax check would refuse).
    bool Operand(std::size_t& cursor, std::uint8_t& value)
    {
        const CharClass cls = ClassOf(At(cursor));
        if (cls == CharClass::Operand) {
            value = variables_.Value(At(cursor));
            ++cursor;
            return true;
        }
        if (cls == CharClass::OpeningBracket) {
            ++cursor;
            value = Group(cursor);
            ++cursor;
            return true;
        }
        if (cls == CharClass::Negation) {
            const CharClass next = ClassOf(At(cursor + 1));
            if (next != CharClass::Operand && next != CharClass::OpeningBracket) return false;
            ++cursor;
            Operand(cursor, value);
            value = static_cast<std::uint8_t>(1 - value);
            return true;
        }
        return false;
    }

    void Step(std::size_t& cursor, std::uint8_t& accumulator)
    {
        if (cursor > text_.size()) return;
        const char16_t c = At(cursor);
        const CharClass cls = ClassOf(c);
        if (cls == CharClass::BinaryOperator) {
            std::size_t operandStart = cursor + 1;
            std::uint8_t x = 0;
            if (Operand(operandStart, x)) {
                cursor = operandStart;
                if (c == u'+') {
                    accumulator = accumulator + x > 1 ? 1 : static_cast<std::uint8_t>(accumulator + x);
                } else {
                    accumulator = static_cast<std::uint8_t>(accumulator * x);
                }
                return;
            }
        } else if (cls != CharClass::ClosingBracket && Operand(cursor, accumulator)) {
            return;
        }
        // A character that begins nothing: the unclassified run that the
        // syntax check lets stand right after the "=" (X=#A), or a fault of
        // a text that was never checked. Passing over it keeps the
        // evaluation finite.
        if (cls != CharClass::ClosingBracket) ++cursor;
    }

    std::u16string_view text_;
    const VariableTable& variables_;
};

constexpr std::u16string_view PromptBetween = u" >> ";
constexpr std::u16string_view PromptQuestion = u" --> Valeur (0,1) ?";

std::u16string_view ValuesOfColumns(std::u16string_view valueColumns)
{
    return valueColumns.size() >= 2 ? valueColumns.substr(1, valueColumns.size() - 2) : std::u16string_view{};
}

std::size_t PromptLength(std::u16string_view text, std::u16string_view valueColumns)
{
    return text.size() + PromptBetween.size() + ValuesOfColumns(valueColumns).size() + PromptQuestion.size();
}

// The row's values as the prompt shows them, at `out`: "0 | 1 " -> "0 , 1 ".
char16_t* WritePromptValues(std::u16string_view valueColumns, char16_t* out)
{
    for (char16_t c : ValuesOfColumns(valueColumns)) *out++ = c == u'|' ? u',' : c;
    return out;
}

// Writes the prompt at `out`, which has room for PromptLength characters.
void WritePrompt(std::u16string_view text, std::u16string_view valueColumns, char16_t* out)
{
    const std::size_t equals = text.find(u'=');
    const std::size_t split = equals == std::u16string_view::npos ? text.size() : equals + 1;
    out = std::copy(text.begin(), text.begin() + split, out);
    for (char16_t c : text.substr(split)) *out++ = AsciiLower(c);
    out = std::copy(PromptBetween.begin(), PromptBetween.end(), out);
    out = WritePromptValues(valueColumns, out);
    std::copy(PromptQuestion.begin(), PromptQuestion.end(), out);
}

}  // namespace

RowValue AskRowValue(SolveHost& host, std::u16string_view text, std::u16string_view valueColumns)
{
    // A usual prompt is built on the stack; an overlong table input gets the heap.
    std::array<char16_t, 128> shortPrompt;
    std::u16string longPrompt;
    const std::size_t length = PromptLength(text, valueColumns);
    char16_t* place = shortPrompt.data();
    if (length > shortPrompt.size()) {
        longPrompt.resize(length);
        place = longPrompt.data();
    }
    WritePrompt(text, valueColumns, place);
    return AskUntilValid(host, std::u16string_view(place, length));
}

RowValue AskUntilValid(SolveHost& host, std::u16string_view prompt)
{
    for (;;) {
        const std::u16string answer = host.AskRowValue(prompt);
        const char16_t first = answer.empty() ? u'2' : answer.front();
        if (first >= u'0' && first <= u'2') return static_cast<RowValue>(first - u'0');
    }
}

RowValue PromptedValues::ValueOf(const VariableTable&, std::u16string_view valueColumns)
{
    const std::size_t valuesSize = ValuesOfColumns(valueColumns).size();
    if (prompt_.empty() || valuesSize != valuesSize_) {
        prompt_ = RowValuePrompt(heading_, valueColumns);
        valuesAt_ = prompt_.size() - valuesSize - PromptQuestion.size();
        valuesSize_ = valuesSize;
    } else {
        // The value columns of one table differ only in their digits, one
        // every four characters.
        for (std::size_t i = 1; i < valueColumns.size(); i += 4) prompt_[valuesAt_ + i - 1] = valueColumns[i];
    }
    return AskUntilValid(host_, prompt_);
}

std::u16string RowValuePrompt(std::u16string_view text, std::u16string_view valueColumns)
{
    std::u16string prompt(PromptLength(text, valueColumns), u' ');
    WritePrompt(text, valueColumns, prompt.data());
    return prompt;
}

std::uint8_t EvaluateRow(std::u16string_view text, std::size_t& cursor, const VariableTable& variables)
{
    return GroupEvaluator(text, variables).Group(cursor);
}

EquationValues::EquationValues(std::u16string_view equation)
    : equation_(equation), start_(EqualsPosition(equation) + 1)
{
}

RowValue EquationValues::ValueOf(const VariableTable& variables, std::u16string_view)
{
    std::size_t cursor = start_;
    return static_cast<RowValue>(EvaluateRow(equation_, cursor, variables));
}

RowValue ColumnValues::ValueOf(const VariableTable&, std::u16string_view)
{
    if (next_ >= column_.size()) return RowValue::BrokenOff;
    switch (column_[next_++]) {
    case '0': return RowValue::Zero;
    case '1': return RowValue::One;
    case 'x':
    case '-': return RowValue::DontCare;
    default: return RowValue::BrokenOff;
    }
}

}  // namespace kalvorin
