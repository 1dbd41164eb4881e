// SPDX-License-Identifier: MIT
// A shared cover as --pla and the usual notation write it:
//
//   Couverture commune : 7 termes, 18 littéraux
//     /a./b.cin : S
//     a.b : Cout
//
// the heading (with the time limit's note when the search was stopped),
// then each term with the outputs it feeds; and as JSON, "shared":
// {"terms": [{"cube": "11-", "outputs": ["Cout"]}], "term_count",
// "literal_count", "proven"} with "lower_bound" when not proven.
#pragma once

#include "additions_json.h"
#include "design.h"
#include "multi_output.h"

namespace kalvorin {

class OutputBuffer;

void WriteSharedCover(OutputBuffer& out, const Design& design, const SharedMinimum& shared);
Json SharedCoverJson(const Design& design, const SharedMinimum& shared);

}  // namespace kalvorin
