// SPDX-License-Identifier: MIT
#include "side_words_p.h"

namespace kalvorin::derivation {

SideWords WordsOf(FormKind kind)
{
    // The views point at string literals, so they outlive any copy of the struct.
    if (kind == FormKind::SumOfProducts) return {u"Somme minimale", u"1", u"+", u"Sommes minimales"};
    return {u"Produit minimal", u"0", u".", u"Produits minimaux"};
}

std::u16string Number(std::uint64_t value)
{
    std::u16string digits;
    // Runs at least once, so that 0 gives "0". Digits come out last first, hence the insertion in
    // front: 205 grows as 5, 05, 205.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

std::u16string RowList(const RowSet& rows, std::u16string_view separator)
{
    std::u16string text;
    for (int row : rows.Rows()) {
        if (!text.empty()) text += separator;
        text += Number(row);
    }
    return text;
}

std::u16string RowsPhrase(const RowSet& rows)
{
    // The singular is for exactly one row.
    return (rows.Count() == 1 ? u"la ligne " : u"les lignes ") + RowList(rows);
}

std::u16string PrimeList(const std::vector<int>& primes, std::u16string_view join)
{
    std::u16string text;
    // Primes are numbered from 0 but named from 1: {0, 3, 5} joined by "+" gives "P1+P4+P6".
    for (int p : primes) {
        if (!text.empty()) text += join;
        text += PrimeName(p);
    }
    return text;
}

std::u16string CostText(const FormCost& cost)
{
    // French keeps the singular for 0 as well as 1, hence the tests for more than 1: "1 terme, 0
    // littéral".
    return Number(cost.terms) + (cost.terms > 1 ? u" termes, " : u" terme, ") + Number(cost.literals) +
           (cost.literals > 1 ? u" littéraux" : u" littéral");
}

std::u16string SolutionText(const DerivationSide& side, const std::vector<int>& solution,
                            std::u16string_view resultName, std::u16string_view variableNames)
{
    // Only the kind and the terms are filled. The solution's numbers index this side's primes, so
    // it must come from the same side.
    TwoLevelForm form;
    form.kind = side.kind;
    for (int p : solution) form.terms.push_back(side.primes[p].cube);
    return FormText(resultName, variableNames, form);
}

}  // namespace kalvorin::derivation
