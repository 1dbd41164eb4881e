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
    // Hands a new line still held back to the host; due at the end of a run.
    void Flush();

private:
    SolveHost& host_;
    bool empty_ = true;
    // A new line is held back until its first text, so that the host gets
    // one call for both (a table row's line starts with its value columns).
    bool newLineHeld_ = false;
};

}  // namespace kalvorin
