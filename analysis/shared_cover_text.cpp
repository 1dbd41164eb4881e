// SPDX-License-Identifier: MIT
#include "shared_cover_text.h"

#include <algorithm>

#include "form_summary.h"

namespace kalvorin {

namespace {

// Writes a shared cover as French text: a heading with its cost, then a line for a term and the
// outputs that use it. SharedTermLine builds on SharedTermText for the term and on FedOutputs for
// the outputs. A term is passed to both as its index or cube from cover.terms, and nothing is kept
// between calls.
std::u16string Number(int count)
{
    const std::string digits = std::to_string(count);
    return {digits.begin(), digits.end()};
}

}  // namespace

std::u16string SharedCoverHeading(const SharedMinimum& shared)
{
    const int terms = shared.cost.terms;
    const int literals = shared.cost.literals;
    // French keeps the singular for 0 and 1, so the plural starts at 2: one term and two literals
    // give "1 terme, 2 littéraux".
    return u"Couverture commune : " + Number(terms) + (terms > 1 ? u" termes, " : u" terme, ") + Number(literals) +
           (literals > 1 ? u" littéraux" : u" littéral") + UnprovenNote(shared.proof);
}

std::u16string SharedTermText(const Design& design, const Cube& term, FormKind kind)
{
    const TwoLevelForm form{kind, {}, {}, {term}};
    // substr(1) throws on an empty string, so this relies on FormText writing its "=" even when
    // the name is empty.
    return FormText(u"", design.inputs, form).substr(1);  // after the "="
}

std::u16string SharedTermLine(const Design& design, const SharedCover& cover, std::size_t term)
{
    std::u16string line = u"  " + SharedTermText(design, cover.terms[term], cover.kind) + u" :";
    bool first = true;
    for (std::size_t o : FedOutputs(cover, term)) {
        line += (first ? u" " : u", ") + design.outputs[o].name;
        first = false;
    }
    return line;
}

std::vector<std::size_t> FedOutputs(const SharedCover& cover, std::size_t term)
{
    std::vector<std::size_t> fed;
    for (std::size_t o = 0; o < cover.outputTerms.size(); ++o) {
        const std::vector<int>& terms = cover.outputTerms[o];
        // outputTerms holds int indexes, hence the cast. A term that no output takes gives an
        // empty list.
        if (std::find(terms.begin(), terms.end(), static_cast<int>(term)) != terms.end()) fed.push_back(o);
    }
    return fed;
}

}  // namespace kalvorin
