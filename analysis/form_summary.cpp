// SPDX-License-Identifier: MIT
#include "form_summary.h"

namespace kalvorin {

namespace {

std::u16string Counted(int count, std::u16string_view one, std::u16string_view many)
{
    // std::to_string gives narrow text only; its characters are ASCII, so copying them one by one
    // into UTF-16 changes nothing.
    const std::string digits = std::to_string(count);
    return std::u16string(digits.begin(), digits.end()) + u' ' + std::u16string(count <= 1 ? one : many);
}

const std::u16string Gap = u"   ";

}  // namespace

std::u16string CostText(const FormCost& cost)
{
    return Counted(cost.terms, u"terme", u"termes") + u", " +
           Counted(cost.literals, u"littéral", u"littéraux");
}

std::u16string UnprovenNote(const SearchProof& proof)
{
    if (proof.proven) return {};
    const std::string count = std::to_string(proof.lowerBoundTerms);
    // The plural follows the lower bound, not the number of terms in the form that was found.
    return u" (minimalité non prouvée, au moins " + std::u16string(count.begin(), count.end()) +
           (proof.lowerBoundTerms > 1 ? u" termes)" : u" terme)");
}

int ResultLiterals(const std::vector<std::u16string>& resultLines)
{
    // The lines are joined before the search because the last "=" may stand on an earlier line
    // than some of the letters to be counted.
    std::u16string joined;
    for (const std::u16string& line : resultLines) joined += line;
    const std::size_t equals = joined.rfind(u'=');
    int literals = 0;
    // Without any "=" the count covers the whole text.
    for (std::size_t i = equals == std::u16string::npos ? 0 : equals + 1; i < joined.size(); ++i) {
        // A variable counts each time it appears, so a.b+a gives 3; capitals, operators and
        // brackets count for nothing.
        if (joined[i] >= u'a' && joined[i] <= u'z') ++literals;
    }
    return literals;
}

std::vector<std::u16string> TermTexts(std::u16string_view variables, const TwoLevelForm& form)
{
    std::vector<std::u16string> texts;
    for (const Cube& term : form.terms) {
        // Wrapping the term in a form of its own lets FormText write it, so the notation stays
        // that of the whole form.
        const TwoLevelForm alone{form.kind, {}, {}, {term}};
        std::u16string text = FormText(u"", variables, alone).substr(1);  // after "="
        // A term written alone is taken to come without brackets, so they are added here, and only
        // where there are other terms and at least two literals to hold together.
        if (form.terms.size() > 1 && term.Literals() >= 2) text = u'(' + text + u')';
        texts.push_back(std::move(text));
    }
    return texts;
}

std::u16string FormSummary(std::u16string_view resultName, std::u16string_view variables,
                           const MinimalForms* forms, const std::vector<std::u16string>& resultLines,
                           const SearchProof& sumProof, const SearchProof& productProof)
{
    std::u16string text;
    // A null pointer means that the search is still running; both proofs are then ignored.
    if (forms) {
        text = MinimalSumLine(resultName, variables, *forms) + UnprovenNote(sumProof) + Gap + u'(' +
               CostText(forms->sum.Cost()) + u")\n" + MinimalProductLine(resultName, variables, *forms) +
               UnprovenNote(productProof) + Gap + u'(' + CostText(forms->product.Cost()) + u")\n";
    } else {
        text = u"Somme minimale : en cours de calcul…\nProduit minimal : en cours de calcul…\n";
    }
    if (resultLines.empty()) return text;
    std::u16string result;
    for (const std::u16string& line : resultLines) result += line;
    return text + u"Résultat du programme : " + result + Gap + u'(' +
           Counted(ResultLiterals(resultLines), u"littéral", u"littéraux") + u")\n";
}

}  // namespace kalvorin
