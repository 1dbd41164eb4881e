// SPDX-License-Identifier: MIT
#include "truth_table_p.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"
#include "equation_text_p.h"
#include "string_functions.h"

namespace kalvorin {

namespace {

constexpr std::u16string_view OneArrow = u" ---> ";
constexpr std::u16string_view ZeroArrow = u" ------------------------> ";

// A short text built in place: the end of a row line never needs more than
// 2 + 26 + 3n characters.
template <std::size_t Capacity>
struct ShortText {
    std::array<char16_t, Capacity> chars;  // only the first `size` are meant
    std::size_t size = 0;

    void Append(std::u16string_view text)
    {
        std::copy(text.begin(), text.end(), chars.begin() + size);
        size += text.size();
    }
    void Append(char16_t c) { chars[size++] = c; }
    // 8-bit cells, each widened to its Latin-1 character.
    void AppendCells(std::string_view cells)
    {
        char16_t* out = chars.data() + size;
        for (const char c : cells) *out++ = static_cast<unsigned char>(c);
        size += cells.size();
    }
    std::u16string_view View() const { return {chars.data(), size}; }
};

using RowText = ShortText<64>;

void WriteTableHead(const RunState& run, Listing& listing, std::uint8_t n)
{
    const std::u16string resultName = ResultName(run.text, false);
    std::u16string header;
    for (std::uint8_t k = 1; k <= n; ++k) {
        header += u' ';
        header += static_cast<unsigned char>(AsciiLower(run.variables[k].name));
        header += u" |";
    }
    header += u' ';
    header += resultName;
    header += RepeatString(n / 2 + 27, u" ");
    header += u"NON ";
    header += resultName;

    std::u16string rule = RepeatString(n, u"---+");
    rule += RepeatString(static_cast<std::int32_t>(EqualsPosition(run.text) + 1), u"-");

    listing.NewLine();
    listing.WriteLn(header);
    listing.WriteLn(rule);
}

// The end of the row line (digit, arrow, term) onto `rest`, and the bracketed
// term into the buffer of that result.
void CollectRowTerm(RunState& run, std::string_view term, char16_t digit, RowText& rest)
{
    const bool one = digit == u'1';
    TermBuffer& buffer = one ? run.onesTerms : run.zerosTerms;
    std::uint16_t& count = one ? run.onesCount : run.zerosCount;
    if (count != 0) TermBufAppendCells(buffer, "+", count);
    TermBufAppendCells(buffer, term, count);

    rest.Append(digit);
    rest.Append(one ? OneArrow : ZeroArrow);
    rest.AppendCells(term.substr(1, term.size() - 2));  // the term without its brackets
}

// The row's texts, from those of the row before when that was the last one made.
const RowTexts& TextsOfRow(RunState& run, std::uint8_t n, std::uint16_t row)
{
    RowTexts& texts = run.rowTexts;
    if (row != 1 && texts.Row() + 1 == row) {
        texts.Next();
    } else {
        texts.Start(run.variables, n, row);
    }
    return texts;
}

}  // namespace

bool ListTruthTableRow(RunState& run, Listing& listing, RowValueSource& values, std::uint16_t row)
{
    const std::uint8_t n = run.variables.Count();
    if (row == 1) WriteTableHead(run, listing, n);

    const RowTexts& texts = TextsOfRow(run, n, row);
    for (std::uint8_t k = 1; k <= n; ++k) run.variables[k].value = texts.Value(k);
    const std::u16string_view columns = texts.Columns();
    listing.Write(columns);

    const RowValue value = values.ValueOf(run.variables, columns);
    if (value == RowValue::BrokenOff) return false;
    if (value == RowValue::DontCare) {
        run.rowValues.push_back('x');
        listing.WriteLn(u" x");
        return true;
    }
    const auto digit = static_cast<char16_t>(u'0' + static_cast<int>(value));
    run.rowValues.push_back(static_cast<char>(digit));
    RowText rest;
    rest.Append(u' ');
    CollectRowTerm(run, texts.Term(), digit, rest);
    listing.WriteLn(rest.View());
    return true;
}

}  // namespace kalvorin
