// SPDX-License-Identifier: MIT
// The listing of one run, written like a text stream onto its last line.
#pragma once

#include <string_view>

#include "engine.h"

namespace kalvorin {

class Listing {
public:
    // Empties the host's listing: a run's listing starts empty.
    explicit Listing(SolveHost& host);

    // Extends the last line (or starts the first one); an empty text does nothing.
    void Write(std::u16string_view text);
    // Write, then a new empty line.
    void WriteLn(std::u16string_view text);
    void NewLine();

private:
    SolveHost& host_;
    bool empty_ = true;
};

}  // namespace kalvorin
