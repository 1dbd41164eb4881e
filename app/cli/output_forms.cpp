// SPDX-License-Identifier: MIT
#include "output_forms.h"

#include "additions_text.h"
#include "utf8.h"

namespace kalvorin {

// Decides which minimal forms to search for one function, searches them, and words them as text
// lines or JSON. SidesToSearch may widen what was asked, and FindSides fills only the sides it is
// given. The two writers read just the forms that their own `sides` selects, so those must be
// among the sides searched: the others keep their default values.
MinimalSides SidesToSearch(MinimalSides asked, bool exports, std::optional<CircuitVariant> circuit)
{
    if (asked == MinimalSides::Both || exports) return MinimalSides::Both;
    if (circuit) {
        // A circuit is built from one form. If --minimal=sum is asked with a circuit drawn from
        // the product, both are searched: one to write, one to draw.
        const MinimalSides drawn =
            VariantForm(*circuit) == FormKind::SumOfProducts ? MinimalSides::Sum : MinimalSides::Product;
        if (drawn != asked) return MinimalSides::Both;
    }
    return asked;
}

BoundedForms FindSides(MinimalFormFinder& finder, const TruthFunction& function, MinimalSides sides,
                       const SearchLimits& limits)
{
    if (sides == MinimalSides::Both) return finder.Find(function, limits);
    BoundedForms found;
    // Set here because the result is assembled by hand, one side at a time, instead of coming
    // whole from Find.
    found.forms.variables = function.Variables();
    if (sides == MinimalSides::Sum) {
        BoundedForm sum = finder.FindSide(function, FormKind::SumOfProducts, limits);
        found.forms.sum = std::move(sum.form);
        found.sum = sum.proof;
    } else {
        BoundedForm product = finder.FindSide(function, FormKind::ProductOfSums, limits);
        found.forms.product = std::move(product.form);
        found.product = product.proof;
    }
    return found;
}

std::vector<std::u16string> OutputFormLines(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                                            const BoundedForms& found, MinimalSides sides)
{
    std::vector<std::u16string> lines;
    if (sides != MinimalSides::Product) {
        lines.push_back(u"Somme minimale : " + FormText(output.name, inputs, found.forms.sum) + UnprovenNote(found.sum));
    }
    if (sides != MinimalSides::Sum) {
        lines.push_back(u"Produit minimal : " + FormText(output.name, inputs, found.forms.product) +
                        UnprovenNote(found.product));
    }
    return lines;
}

Json OutputFormsJson(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                     const BoundedForms& found, MinimalSides sides)
{
    Json minimal = Json::object();
    Json unproven = Json::object();
    if (sides != MinimalSides::Product) {
        minimal["sop"] = Utf16ToUtf8(FormText(output.name, inputs, found.forms.sum));
        // The bound is given only for a form not proven minimal.
        if (!found.sum.proven) unproven["sop"] = {{"lower_bound", found.sum.lowerBoundTerms}};
    }
    if (sides != MinimalSides::Sum) {
        minimal["pos"] = Utf16ToUtf8(FormText(output.name, inputs, found.forms.product));
        if (!found.product.proven) unproven["pos"] = {{"lower_bound", found.product.lowerBoundTerms}};
    }
    Json entry = {{"name", Utf16ToUtf8(output.name)}, {"column", output.function.Column()}, {"minimal", minimal}};
    // The key is absent when every form written is proven, so its presence alone tells a reader
    // that a search stopped short.
    if (!unproven.empty()) entry["unproven"] = std::move(unproven);
    return entry;
}

}  // namespace kalvorin
