// SPDX-License-Identifier: MIT
// The program's notation read two ways, AND and OR from left to right as the
// program reads them, and AND before OR as the usual notation does; and the
// characters that the program passes over right after "=".
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "alphabet/character_class_p.h"
#include "engine.h"
#include "row_program_p.h"
#include "run/equation_text_p.h"
#include "run/syntax_check_p.h"
#include "string_functions.h"
#include "usual_notation.h"

namespace kalvorin {

namespace {

// An operand's rows under both readings.
struct Readings {
    RowSet leftToRight;
    RowSet usual;
};

// One operand of a group as written: its text, or "0" for the value that a
// group opening with an operator starts from.
struct Item {
    char16_t op = 0;  // the operator before it; 0 for the first
    std::u16string text;
};

// The first place where the readings part: its text and both readings.
struct Place {
    std::u16string text;
    std::u16string leftToRight;
    std::u16string usual;
};

// a+b.c.d read from left to right, bracketed wherever the operator changes:
// ((a+b).c).d is written (a+b).c.d.
std::u16string LeftToRightText(const std::vector<Item>& items)
{
    std::u16string text = items[0].text;
    char16_t top = 0;
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (top != 0 && top != items[k].op) text = u"(" + text + u")";
        text += items[k].op;
        text += items[k].text;
        top = items[k].op;
    }
    return text;
}

// AND before OR: a+(b.c.d). A place always holds a "+" before a ".", so
// there are two products or more.
std::u16string UsualText(const std::vector<Item>& items)
{
    std::vector<std::u16string> products{items[0].text};
    std::vector<int> factors{1};
    for (std::size_t k = 1; k < items.size(); ++k) {
        if (items[k].op == u'+') {
            products.push_back(items[k].text);
            factors.push_back(1);
        } else {
            products.back() += u'.';
            products.back() += items[k].text;
            ++factors.back();
        }
    }
    std::u16string text;
    for (std::size_t p = 0; p < products.size(); ++p) {
        if (p > 0) text += u'+';
        text += factors[p] > 1 ? u"(" + products[p] + u")" : products[p];
    }
    return text;
}

// Walks a sound, folded right side once, with both readings; the first
// place where they part is the first start of a group, in the order the
// starts end, whose two readings differ.
class TwoReadings {
public:
    TwoReadings(std::u16string_view folded, std::u16string_view shown, const std::string& variables)
        : text_(folded),
          shown_(shown),
          variables_(variables),
          all_(RowSet::FirstRows(1 << static_cast<int>(variables.size())))
    {
    }

    // The group that starts at `i`; `i` ends on its closing bracket or at the end.
    Readings Group(std::size_t& i)
    {
        const std::size_t start = i;
        std::vector<Item> items;
        Readings value;
        if (i < text_.size() && ClassOf(text_[i]) == CharClass::BinaryOperator) {
            items.push_back({0, u"0"});  // the accumulator the program starts from
        } else if (i < text_.size() && ClassOf(text_[i]) != CharClass::ClosingBracket) {
            const std::size_t begin = i;
            value = Operand(i);
            items.push_back({0, std::u16string(shown_.substr(begin, i - begin))});
        }
        RowSet sum;                    // the usual reading: the products closed so far
        RowSet product = value.usual;  // and the one still open
        while (i < text_.size() && ClassOf(text_[i]) == CharClass::BinaryOperator) {
            const char16_t op = text_[i] == u'+' ? u'+' : u'.';
            const std::size_t begin = ++i;
            const Readings operand = Operand(i);
            items.push_back({op, std::u16string(shown_.substr(begin, i - begin))});
            if (op == u'+') {
                value.leftToRight |= operand.leftToRight;
                sum |= product;
                product = operand.usual;
            } else {
                value.leftToRight &= operand.leftToRight;
                product &= operand.usual;
            }
            value.usual = sum | product;
            if (!place_ && value.leftToRight != value.usual)
                place_ = Place{std::u16string(shown_.substr(start, i - start)), LeftToRightText(items),
                               UsualText(items)};
        }
        return value;
    }

    const std::optional<Place>& FirstPlace() const { return place_; }

private:
    Readings Operand(std::size_t& i)
    {
        if (i >= text_.size()) return {};
        const char16_t c = text_[i++];
        switch (ClassOf(c)) {
        case CharClass::Negation: {
            const Readings inner = Operand(i);
            return {all_ - inner.leftToRight, all_ - inner.usual};
        }
        case CharClass::OpeningBracket: {
            const Readings inner = Group(i);
            if (i < text_.size()) ++i;  // its closing bracket
            return inner;
        }
        case CharClass::Operand: {
            if (c == u'0') return {};
            if (c == u'1') return {all_, all_};
            const int column = static_cast<int>(variables_.find(static_cast<char>(c)));
            const RowSet rows = usual::InputRows(column, static_cast<int>(variables_.size()));
            return {rows, rows};
        }
        default: return {};  // not in a sound equation
        }
    }

    std::u16string_view text_;
    std::u16string_view shown_;
    const std::string& variables_;
    RowSet all_;
    std::optional<Place> place_;
};

// The distinct letters of the right side, in alphabetical order.
std::string Variables(std::u16string_view rightSide)
{
    std::string letters;
    for (char16_t c : rightSide)
        if (c >= u'A' && c <= u'Z' && letters.find(static_cast<char>(c)) == std::string::npos)
            letters += static_cast<char>(c);
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::optional<ProgramNote> LeftToRightNote(std::u16string_view folded, std::size_t start)
{
    const std::string variables = Variables(folded.substr(start));
    if (variables.size() > MaxVariables) return std::nullopt;
    const std::u16string shown = LowerLetters(folded);
    TwoReadings readings(folded, shown, variables);
    std::size_t i = start;
    const Readings whole = readings.Group(i);
    if (whole.leftToRight == whole.usual || !readings.FirstPlace()) return std::nullopt;
    const Place& place = *readings.FirstPlace();
    return ProgramNote{ProgramNoteKind::LeftToRight, u"lue de gauche à droite, " + place.text + u" vaut " +
                                                         place.leftToRight +
                                                         u" ; en notation usuelle ce serait " + place.usual};
}

ProgramNote SkippedNote(std::u16string_view typed, std::u16string_view folded, std::size_t equals,
                        std::size_t start)
{
    const std::u16string skipped(typed.substr(equals, start - equals));
    const std::u16string read = std::u16string(folded.substr(0, equals)) + LowerLetters(folded.substr(start));
    const bool one = skipped.size() == 1;
    return ProgramNote{ProgramNoteKind::SkippedCharacters, (one ? u"le caractère « " : u"les caractères « ") +
                                                               skipped + u" » juste après « = » " +
                                                               (one ? u"n'est pas lu" : u"ne sont pas lus") +
                                                               u" : l'équation se lit " + read};
}

}  // namespace

std::vector<ProgramNote> ProgramNotationNotes(std::u16string_view equation)
{
    std::vector<ProgramNote> notes;
    const std::u16string typed = RemoveSpaces(equation);
    if (typed.size() > MaxEquationLength) return notes;
    const std::u16string folded = NormalizeEquation(typed);
    const std::size_t equals = EqualsPosition(folded);  // the index just after "="
    if (equals < 2 || CheckSyntax(folded) != 0) return notes;
    std::size_t start = equals;
    while (start < folded.size() && ClassOf(folded[start]) == CharClass::Unclassified) ++start;
    if (std::optional<ProgramNote> note = LeftToRightNote(folded, start)) notes.push_back(std::move(*note));
    if (start > equals) notes.push_back(SkippedNote(typed, folded, equals, start));
    return notes;
}

}  // namespace kalvorin
