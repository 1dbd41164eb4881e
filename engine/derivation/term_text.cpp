// SPDX-License-Identifier: MIT
// The names of primes, cubes and terms, and the solutions as forms.
#include "side_words_p.h"

namespace kalvorin {

namespace {

char16_t LowerLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace

std::u16string PrimeName(int prime)
{
    std::u16string name(u"P");
    name += derivation::Number(prime + 1);
    return name;
}

std::u16string CubeText(const Cube& cube, int variables)
{
    std::u16string text;
    for (int i = 0; i < variables; ++i) {
        const int bit = variables - 1 - i;
        text += !((cube.fixed >> bit) & 1) ? u'-' : ((cube.values >> bit) & 1) ? u'1' : u'0';
    }
    return text;
}

// As FormText writes a term: a product is 1 on its cube, so a variable at 0
// is negated; a sum is 0 on its cube, so a variable at 1 is.
std::u16string TermText(const Cube& cube, FormKind kind, std::u16string_view variableNames)
{
    const bool product = kind == FormKind::SumOfProducts;
    const int n = static_cast<int>(variableNames.size());
    std::u16string text;
    for (int i = 0; i < n; ++i) {
        const int bit = n - 1 - i;
        if (!((cube.fixed >> bit) & 1)) continue;
        if (!text.empty()) text += product ? u'.' : u'+';
        const bool one = (cube.values >> bit) & 1;
        if (one != product) text += u'/';
        text += LowerLetter(variableNames[i]);
    }
    if (text.empty()) text = product ? u"1" : u"0";
    return text;
}

std::vector<TwoLevelForm> SolutionForms(const DerivationSide& side)
{
    // The one shown first, then the others in their order.
    std::vector<int> order;
    if (!side.solutions.empty()) order.push_back(side.shown);
    for (int k = 0; k < static_cast<int>(side.solutions.size()); ++k)
        if (k != side.shown) order.push_back(k);
    std::vector<TwoLevelForm> forms;
    for (int k : order) {
        TwoLevelForm form;
        form.kind = side.kind;
        for (const DerivedPrime& prime : side.primes) form.primes.push_back(prime.cube);
        for (const EssentialPrime& e : side.essentials) form.essentials.push_back(side.primes[e.prime].cube);
        for (int p : side.solutions[k]) form.terms.push_back(side.primes[p].cube);
        forms.push_back(std::move(form));
    }
    return forms;
}

}  // namespace kalvorin
