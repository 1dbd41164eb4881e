// SPDX-License-Identifier: MIT
// Why a run ended at a position: the checks that give a position are the
// syntax check (equation mode) and the result letter among the variables;
// the reason is read back from the line and the position, so that the run
// itself stays as it is.
#include "engine.h"
#include "syntax_check_p.h"

namespace kalvorin {

namespace {

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool HighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character that starts at `index` (both halves of a surrogate pair),
// quoted; a control character by its code, which a terminal would not show.
std::u16string Quoted(std::u16string_view line, std::size_t index)
{
    const char16_t c = line[index];
    if (c < 0x20 || c == 0x7F) {
        constexpr std::u16string_view Digits = u"0123456789ABCDEF";
        return std::u16string(u"le caractère U+00") + Digits[c >> 4] + Digits[c & 15];
    }
    const std::size_t length = HighSurrogate(c) && index + 1 < line.size() && LowSurrogate(line[index + 1]) ? 2 : 1;
    return u"« " + std::u16string(line.substr(index, length)) + u" »";
}

// The index of the character that ends just before `index`.
std::size_t Previous(std::u16string_view line, std::size_t index)
{
    return index >= 2 && LowSurrogate(line[index - 1]) && HighSurrogate(line[index - 2]) ? index - 2 : index - 1;
}

// Why the character at `at` may not follow the one before it.
std::u16string PairReason(std::u16string_view line, std::size_t at)
{
    const std::size_t before = Previous(line, at);
    const std::u16string next = Quoted(line, at);
    const std::u16string previous = Quoted(line, before);
    switch (ClassOf(Upper(line[before]))) {
    case CharClass::Operand:
    case CharClass::ClosingBracket:
        return next + u" ne peut pas suivre " + previous +
               u" : après une variable, une constante ou une parenthèse fermante viennent « . », « + », une "
               u"parenthèse fermante ou la fin.";
    case CharClass::Negation:
        return previous + u" doit être suivi d'une variable, d'une constante ou d'une parenthèse ouvrante, pas de " +
               next + u".";
    case CharClass::BinaryOperator:
    case CharClass::OpeningBracket:
        return next + u" ne peut pas suivre " + previous +
               u" : il faut une variable, une constante, une négation ou une parenthèse ouvrante.";
    case CharClass::Unclassified: break;
    }
    return u"caractère inattendu.";
}

std::u16string SyntaxReason(std::u16string_view line, std::uint32_t position)
{
    if (position == 1) return u"le nom du résultat doit commencer par une lettre.";
    if (position == line.size() + 1) {
        const CharClass last = ClassOf(Upper(line.back()));
        if (last == CharClass::Operand || last == CharClass::ClosingBracket) {
            return u"une parenthèse ouverte n'est pas refermée.";
        }
        return u"l'équation ne peut pas finir par " + Quoted(line, Previous(line, line.size())) +
               u" : il manque un opérande.";
    }
    const std::size_t at = position - 1;
    const char16_t before = line[Previous(line, at)];
    // A closing bracket is its own fault only when it closes nothing; after
    // something it may not follow, the pair is the fault.
    if (ClassOf(line[at]) == CharClass::ClosingBracket) {
        const CharClass previous = ClassOf(Upper(before));
        if (previous == CharClass::Operand || previous == CharClass::ClosingBracket ||
            previous == CharClass::Unclassified || before == u'=') {
            return Quoted(line, at) + u" ne ferme aucune parenthèse ouverte.";
        }
    }
    return PairReason(line, at);
}

}  // namespace

std::u16string PositionFaultReason(std::u16string_view line, std::uint32_t position, bool tableMode)
{
    if (position == 0 || position > line.size() + 1) return {};
    std::u16string folded(line);
    for (char16_t& c : folded) c = Upper(c);
    const std::size_t equals = folded.find(u'=');
    // The result letter among the variables: the check after the syntax.
    if (position <= line.size() && equals != std::u16string::npos && equals == 1 && position > equals + 1 &&
        folded[position - 1] == folded[0] && (tableMode || CheckSyntax(folded) == 0)) {
        return u"le résultat " + std::u16string(1, folded[0]) + u" ne peut pas être une de ses propres variables.";
    }
    if (tableMode) return {};
    return SyntaxReason(line, position);
}

}  // namespace kalvorin
