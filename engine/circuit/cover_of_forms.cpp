// SPDX-License-Identifier: MIT
// One form per output merged into a shared cover.
#include <algorithm>

#include "circuit.h"

namespace kalvorin {
namespace {

// The term order of minimal_forms.h: variable by variable in table order
// (the most significant bit first), fixed to 0, then to 1, then free.
bool TermBefore(const Cube& a, const Cube& b)
{
    for (int bit = MaxFormVariables - 1; bit >= 0; --bit) {
        const auto key = [bit](const Cube& cube) {
            return !((cube.fixed >> bit) & 1) ? 2 : (cube.values >> bit) & 1;
        };
        if (key(a) != key(b)) return key(a) < key(b);
    }
    return false;
}

}  // namespace

std::optional<SharedCover> CoverOfForms(int variables, std::span<const TwoLevelForm> forms)
{
    if (variables < 0 || variables > MaxFormVariables) return std::nullopt;
    SharedCover cover;
    cover.variables = variables;
    cover.kind = forms.empty() ? FormKind::SumOfProducts : forms.front().kind;
    const unsigned mask = (1u << variables) - 1;
    for (const TwoLevelForm& form : forms) {
        if (form.kind != cover.kind) return std::nullopt;
        for (const Cube& term : form.terms) {
            if ((term.fixed & ~mask) != 0 || (term.values & ~term.fixed) != 0) return std::nullopt;
            cover.terms.push_back(term);
        }
    }
    std::ranges::sort(cover.terms, TermBefore);
    cover.terms.erase(std::unique(cover.terms.begin(), cover.terms.end()), cover.terms.end());
    for (const TwoLevelForm& form : forms) {
        std::vector<int> indices;
        for (const Cube& term : form.terms) {
            const auto at = std::ranges::lower_bound(cover.terms, term, TermBefore);
            indices.push_back(static_cast<int>(at - cover.terms.begin()));
        }
        std::ranges::sort(indices);
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        cover.outputTerms.push_back(std::move(indices));
    }
    return cover;
}

}  // namespace kalvorin
