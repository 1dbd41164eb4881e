// SPDX-License-Identifier: MIT
// "Résoudre ce tableau": the program's own table-mode run on a column of
// values given in advance, as the command line's --table --column runs it;
// so the listing is the command line's, byte for byte, don't-care rows
// listed with x, and no value box opens.
#pragma once

#include <string>
#include <string_view>

#include "engine.h"

namespace kalvorin {

// The table heading of a function: the result name, "=", the variables in
// table order ("X=abc").
std::u16string TableHeading(std::u16string_view resultName, std::string_view variables);

class ColumnTableRun {
public:
    // Runs the heading in table mode on the column ('0', '1' and 'x', one per
    // row).
    SolveOutcome Solve(std::u16string_view heading, std::string_view column);

    const SolveRun& Run() const { return run_; }
    const MemoryListingHost& Listing() const { return host_; }

private:
    // The values come with the column: no row's value is ever asked for.
    class ListingHost final : public MemoryListingHost {
    public:
        std::u16string AskRowValue(std::u16string_view) override { return {}; }
    };

    ListingHost host_;
    SolveRun run_;
};

}  // namespace kalvorin
