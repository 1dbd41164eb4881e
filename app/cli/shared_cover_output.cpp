// SPDX-License-Identifier: MIT
#include "shared_cover_output.h"

#include <algorithm>

#include "additions_text.h"
#include "derivation.h"
#include "output.h"
#include "utf8.h"

namespace kalvorin {

namespace {

std::u16string CountOf(int count, std::u16string_view what)
{
    const std::string number = std::to_string(count);
    return std::u16string(number.begin(), number.end()) + u" " + std::u16string(what) + (count > 1 ? u"s" : u"");
}

// A term as a one-term form writes it, without the "=" that FormText puts first.
std::u16string TermText(const Design& design, const Cube& term, FormKind kind)
{
    TwoLevelForm form{kind, {}, {}, {term}};
    return FormText(u"", design.inputs, form).substr(1);
}

// "littéral" has the plural "littéraux".
std::u16string Literals(int count)
{
    const std::string number = std::to_string(count);
    return std::u16string(number.begin(), number.end()) + (count > 1 ? u" littéraux" : u" littéral");
}

// The outputs that take term t.
std::vector<std::size_t> FedOutputs(const SharedCover& cover, std::size_t t)
{
    std::vector<std::size_t> fed;
    for (std::size_t o = 0; o < cover.outputTerms.size(); ++o) {
        const std::vector<int>& terms = cover.outputTerms[o];
        if (std::find(terms.begin(), terms.end(), static_cast<int>(t)) != terms.end()) fed.push_back(o);
    }
    return fed;
}

}  // namespace

void WriteSharedCover(OutputBuffer& out, const Design& design, const SharedMinimum& shared)
{
    out.WriteUtf16(u"Couverture commune : " + CountOf(shared.cost.terms, u"terme") + u", " +
                   Literals(shared.cost.literals) + UnprovenNote(shared.proof) + u"\n");
    const SharedCover& cover = shared.cover;
    for (std::size_t t = 0; t < cover.terms.size(); ++t) {
        std::u16string line = u"  " + TermText(design, cover.terms[t], cover.kind) + u" :";
        bool first = true;
        for (std::size_t o : FedOutputs(cover, t)) {
            line += (first ? u" " : u", ") + design.outputs[o].name;
            first = false;
        }
        out.WriteUtf16(line + u"\n");
    }
}

Json SharedCoverJson(const Design& design, const SharedMinimum& shared)
{
    Json terms = Json::array();
    for (std::size_t t = 0; t < shared.cover.terms.size(); ++t) {
        Json outputs = Json::array();
        for (std::size_t o : FedOutputs(shared.cover, t)) outputs.push_back(Utf16ToUtf8(design.outputs[o].name));
        terms.push_back({{"cube", Utf16ToUtf8(CubeText(shared.cover.terms[t], shared.cover.variables))},
                         {"outputs", std::move(outputs)}});
    }
    Json object = {{"terms", std::move(terms)},
                   {"term_count", shared.cost.terms},
                   {"literal_count", shared.cost.literals},
                   {"proven", shared.proof.proven}};
    if (!shared.proof.proven) object["lower_bound"] = shared.proof.lowerBoundTerms;
    return object;
}

}  // namespace kalvorin
