// SPDX-License-Identifier: MIT
// The exact minimal forms found on a thread of their own, as
// background_search.h says: for some functions of 8 variables the search
// takes seconds or minutes, and a window must not wait for it.
#pragma once

#include "background_search.h"
#include "minimal_forms.h"

namespace kalvorin {

class BackgroundFormFinder final : public BackgroundSearch<TruthFunction, BoundedForms> {
public:
    explicit BackgroundFormFinder(Delivery deliver);
};

}  // namespace kalvorin
