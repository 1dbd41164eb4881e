// SPDX-License-Identifier: MIT
// The exact shared sum of products of a design found on a thread of its own,
// as background_search.h says, for the analysis window's « Couverture
// commune » view: a design of 8 inputs and several outputs may take seconds.
#pragma once

#include "background_search.h"
#include "design.h"
#include "multi_output.h"

namespace kalvorin {

class BackgroundSharedCover final : public BackgroundSearch<Design, SharedMinimum> {
public:
    explicit BackgroundSharedCover(Delivery deliver);
};

}  // namespace kalvorin
