// SPDX-License-Identifier: MIT
#include "background_form_finder.h"

namespace kalvorin {

// One finder for the thread's whole life: its tables are kept between requests.
BackgroundFormFinder::BackgroundFormFinder(Delivery deliver)
    : BackgroundSearch([finder = std::make_shared<MinimalFormFinder>()](
                           const TruthFunction& function,
                           const SearchLimits& limits) { return finder->Find(function, limits); },
                       std::move(deliver))
{
}

}  // namespace kalvorin
