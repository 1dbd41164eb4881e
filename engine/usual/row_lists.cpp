// SPDX-License-Identifier: MIT
#include "row_lists_p.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kalvorin::usual {

namespace {

// Reads a right side given as numbers of table rows and turns it into a truth function.
// ListWordLength decides whether the text is such a list at all. ReadRowLists then looks the word
// up again for the value it gives, reads the list and, after a "+", the don't-care list, and gives
// the remaining rows the opposite value. One RowListReader serves both lists, because it remembers
// the rows already taken. A fault is stored in the shared Reading, and false is passed up.
struct ListWord {
    std::u32string_view word;
    bool ones;  // the rows listed give 1; else 0
};

// Longer words first, so that Σm is not read as Σ.
constexpr std::array<ListWord, 10> ListWords{{{U"Σm", true},
                                              {U"∑m", true},
                                              {U"ΠM", false},
                                              {U"∏M", false},
                                              {U"m", true},
                                              {U"Σ", true},
                                              {U"∑", true},
                                              {U"M", false},
                                              {U"Π", false},
                                              {U"∏", false}}};

// The first match wins, so the order of the table matters. The length test comes before View, so
// that a word cut off by `end` is not compared past it.
const ListWord* WordAt(const Reading& reading, std::size_t at, std::size_t end)
{
    for (const ListWord& w : ListWords)
        if (at + w.word.size() <= end && reading.View(at, at + w.word.size()) == w.word) return &w;
    return nullptr;
}

// Rows past this are out of any table; larger numbers stop growing here.
constexpr std::uint32_t NumberCeiling = 1000000;

class RowListReader {
public:
    // The table has 2^inputs rows, 8 for 3 inputs. `chars_` refers into `reading`, which must
    // outlive this object.
    RowListReader(Reading& reading, std::size_t end, int inputs)
        : reading_(reading), chars_(reading.chars), end_(end), rows_(1u << inputs)
    {
    }

    // The list whose "(" stands at `i`, into `listed`; `i` ends past its ")".
    bool List(std::size_t& i, RowSet& listed)
    {
        ++i;
        for (;;) {
            std::size_t first = 0;
            if (!Row(i, first)) return false;
            std::size_t last = first;
            std::size_t itemEnd = i;
            i = reading_.SkipBlanks(i, end_);
            if (i < end_ && chars_[i] == U'-') {
                i = reading_.SkipBlanks(i + 1, end_);
                const std::size_t lastAt = i;
                // The last number is checked against the table only after the order of the two
                // ends. Equal ends are allowed: 3-3 is row 3 alone.
                if (!Row(i, last, false)) return false;
                itemEnd = i;
                if (Value(last) < Value(first))
                    return reading_.Fail(UsualFault::RangeReversed, first, reading_.Text(first, itemEnd));
                if (!InTable(last, lastAt)) return false;
                i = reading_.SkipBlanks(i, end_);
            }
            // Both ends are in the table (at most 255) by now.
            const RowSet rows = RowSet::FirstRows(static_cast<int>(Value(last)) + 1) -
                                RowSet::FirstRows(static_cast<int>(Value(first)));
            // A row may be named once over both lists. In m(1-3, 2) the second item meets row 2 in
            // `listed`; in m(1) + d(1) the second list meets row 1 in `taken_`. The fault stands
            // at the item's first digit, even when the repeated row is further inside its range.
            const RowSet twice = rows & (listed | taken_);
            if (!twice.Empty())
                return reading_.Fail(UsualFault::RowTwice, first,
                                     Decimal(static_cast<std::uint32_t>(twice.First())));
            listed |= rows;
            if (i == end_) return reading_.Fail(UsualFault::ListUnclosed, i);
            if (chars_[i] == U')') {
                ++i;
                taken_ |= listed;
                return true;
            }
            if (chars_[i] != U',') return reading_.Fail(UsualFault::ListCharacter, i, Encoded(chars_[i]));
            // After a comma the loop wants another number, so m(1,) fails at the ")".
            ++i;
        }
    }

private:
    // A row number at `i` (blanks before it passed over): `at` is where its
    // digits start, `i` ends past them. Checked against the table unless the
    // caller checks it later.
    bool Row(std::size_t& i, std::size_t& at, bool check = true)
    {
        i = reading_.SkipBlanks(i, end_);
        at = i;
        if (i == end_ || !IsDigit(chars_[i])) {
            // A list mark or the end here means that a number is missing; another character does
            // not belong in a list.
            const bool listMark = i == end_ || chars_[i] == U',' || chars_[i] == U')' || chars_[i] == U'-';
            return reading_.Fail(listMark ? UsualFault::RowNumberExpected : UsualFault::ListCharacter, i,
                                 i == end_ ? std::u16string() : Encoded(chars_[i]));
        }
        while (i < end_ && IsDigit(chars_[i])) ++i;
        return !check || InTable(at, at);
    }

    // The value of the number whose digits start at `at`.
    std::uint32_t Value(std::size_t at) const
    {
        // The cap keeps a long number from wrapping round: without it 4294967297 would come out as
        // 1 and pass as a row. With it the next value before the cap is at most 10000009, which
        // fits 32 bits.
        std::uint32_t value = 0;
        for (std::size_t k = at; k < end_ && IsDigit(chars_[k]); ++k)
            value = std::min<std::uint32_t>(NumberCeiling, value * 10 + (chars_[k] - U'0'));
        return value;
    }

    bool InTable(std::size_t at, std::size_t faultAt)
    {
        if (Value(at) < rows_) return true;
        std::size_t digitsEnd = at;
        while (digitsEnd < end_ && IsDigit(chars_[digitsEnd])) ++digitsEnd;
        return reading_.Fail(UsualFault::RowOutOfRange, faultAt, reading_.Text(at, digitsEnd),
                             Decimal(rows_ - 1));
    }

    Reading& reading_;
    const std::vector<char32_t>& chars_;
    std::size_t end_;
    std::uint32_t rows_;
    RowSet taken_;  // the rows of the lists read before
};

}  // namespace

std::size_t ListWordLength(const Reading& reading, std::size_t begin, std::size_t end)
{
    const ListWord* word = WordAt(reading, begin, end);
    if (word == nullptr) return 0;
    const std::size_t bracket = begin + word->word.size();
    if (bracket >= end || reading.chars[bracket] != U'(') return 0;
    const std::size_t first = reading.SkipBlanks(bracket + 1, end);
    // The digit decides: m(1, 2) is a list, while m(a + b) gives 0 and is left to the expression
    // reader.
    return first < end && IsDigit(reading.chars[first]) ? word->word.size() : 0;
}

bool ReadRowLists(Reading& reading, std::size_t begin, std::size_t wordLength, std::size_t end, int inputs,
                  TruthFunction& function)
{
    // The result of WordAt is used directly, so `begin` must be a place where ListWordLength gave
    // a length above 0.
    const bool ones = WordAt(reading, begin, end)->ones;
    RowListReader lists(reading, end, inputs);
    std::size_t i = begin + wordLength;
    RowSet listed;
    RowSet dontCares;
    if (!lists.List(i, listed)) return false;
    i = reading.SkipBlanks(i, end);
    if (i < end) {
        if (reading.chars[i] != U'+') return reading.Fail(UsualFault::AfterList, i);
        i = reading.SkipBlanks(i + 1, end);
        if (i + 1 >= end || (reading.chars[i] != U'd' && reading.chars[i] != U'x') ||
            reading.chars[i + 1] != U'(')
            return reading.Fail(UsualFault::AfterList, i);
        ++i;
        if (!lists.List(i, dontCares)) return false;
        i = reading.SkipBlanks(i, end);
        if (i < end) return reading.Fail(UsualFault::AfterList, i);
    }
    const RowSet all = RowSet::FirstRows(1 << inputs);
    // The three sets share no row and cover the table. For M(0, 2) + d(3) with 2 inputs, `listed`
    // is {0, 2} and `rest` is {1}; M gives 0 to the listed rows, so row 1 alone gives 1.
    const RowSet rest = all - listed - dontCares;
    function = *TruthFunction::FromRows(inputs, ones ? listed : rest, ones ? rest : listed, dontCares);
    return true;
}

}  // namespace kalvorin::usual
