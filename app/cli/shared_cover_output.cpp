// SPDX-License-Identifier: MIT
#include "shared_cover_output.h"

#include "additions_text.h"
#include "derivation.h"
#include "output.h"
#include "shared_cover_text.h"
#include "utf8.h"

namespace kalvorin {

void WriteSharedCover(OutputBuffer& out, const Design& design, const SharedMinimum& shared)
{
    // The lines are built as UTF-16 by the shared text functions, and WriteUtf16 takes them as
    // they are.
    out.WriteUtf16(SharedCoverHeading(shared) + u"\n");
    for (std::size_t t = 0; t < shared.cover.terms.size(); ++t) {
        out.WriteUtf16(SharedTermLine(design, shared.cover, t) + u"\n");
    }
}

Json SharedCoverJson(const Design& design, const SharedMinimum& shared)
{
    Json terms = Json::array();
    for (std::size_t t = 0; t < shared.cover.terms.size(); ++t) {
        Json outputs = Json::array();
        // FedOutputs gives indices into design.outputs, so the design must be the one the cover
        // was found for.
        for (std::size_t o : FedOutputs(shared.cover, t)) outputs.push_back(Utf16ToUtf8(design.outputs[o].name));
        terms.push_back({{"cube", Utf16ToUtf8(CubeText(shared.cover.terms[t], shared.cover.variables))},
                         {"outputs", std::move(outputs)}});
    }
    Json object = {{"terms", std::move(terms)},
                   {"term_count", shared.cost.terms},
                   {"literal_count", shared.cost.literals},
                   {"proven", shared.proof.proven}};
    // The key is present only for an unproven cover, so a reader should test "proven" before
    // looking for it.
    if (!shared.proof.proven) object["lower_bound"] = shared.proof.lowerBoundTerms;
    return object;
}

}  // namespace kalvorin
