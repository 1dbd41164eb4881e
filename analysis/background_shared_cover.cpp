// SPDX-License-Identifier: MIT
#include "background_shared_cover.h"

namespace kalvorin {

// One finder for the thread's whole life: its tables are kept between requests.
BackgroundSharedCover::BackgroundSharedCover(Delivery deliver)
    : BackgroundSearch([finder = std::make_shared<SharedCoverFinder>()](const Design& design,
                                                                       const SearchLimits& limits) {
          return finder->Find(design, FormKind::SumOfProducts, limits);
      },
                       std::move(deliver))
{
}

}  // namespace kalvorin
