// SPDX-License-Identifier: MIT
// The forms as the command line writes them.
#include "minimal_forms.h"

namespace kalvorin {
namespace {

char16_t LowerLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// One term: its literals in table order, negated where the term needs the
// variable at 0 (a product) or at 1 (a sum, which is 0 on its cube).
template <typename Names>
void AppendTerm(std::u16string& text, const Names& names, const Cube& term, bool product, bool bracketed)
{
    const int n = static_cast<int>(names.size());
    if (bracketed) text += u'(';
    bool first = true;
    for (int i = 0; i < n; ++i) {
        const int bit = n - 1 - i;
        if (!((term.fixed >> bit) & 1)) continue;
        if (!first) text += product ? u'.' : u'+';
        first = false;
        const bool one = (term.values >> bit) & 1;
        if (one != product) text += u'/';
        text += names[i];
    }
    if (bracketed) text += u')';
}

template <typename Names>
std::u16string WriteForm(std::u16string_view resultName, const Names& names, const TwoLevelForm& form)
{
    const bool sum = form.kind == FormKind::SumOfProducts;
    std::u16string text(resultName);
    text += u'=';
    if (form.terms.empty()) {
        text += sum ? u'0' : u'1';  // no product is 0, no sum is 1
        return text;
    }
    if (form.terms.size() == 1 && form.terms[0].fixed == 0) {
        text += sum ? u'1' : u'0';  // the product, or the sum, of no literal
        return text;
    }
    const bool several = form.terms.size() > 1;
    for (std::size_t k = 0; k < form.terms.size(); ++k) {
        if (k > 0) text += sum ? u'+' : u'.';
        AppendTerm(text, names, form.terms[k], sum, several && form.terms[k].Literals() >= 2);
    }
    return text;
}

}  // namespace

std::u16string FormText(std::u16string_view resultName, std::u16string_view variableNames,
                        const TwoLevelForm& form)
{
    std::u16string lower(variableNames);
    for (char16_t& c : lower) c = LowerLetter(c);
    return WriteForm(resultName, lower, form);
}

std::u16string FormText(std::u16string_view resultName, std::span<const std::u16string> variableNames,
                        const TwoLevelForm& form)
{
    return WriteForm(resultName, variableNames, form);
}

std::u16string MinimalSumLine(std::u16string_view resultName, std::u16string_view variableNames,
                              const MinimalForms& forms)
{
    return u"Somme minimale : " + FormText(resultName, variableNames, forms.sum);
}

std::u16string MinimalProductLine(std::u16string_view resultName, std::u16string_view variableNames,
                                  const MinimalForms& forms)
{
    return u"Produit minimal : " + FormText(resultName, variableNames, forms.product);
}

}  // namespace kalvorin
