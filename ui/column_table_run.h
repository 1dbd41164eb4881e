// SPDX-License-Identifier: MIT
// "Résoudre ce tableau": the program's own table-mode run on a column of
// values, each value prompt answered from the column, as the command line's
// --table --column does; so the listing is the command line's, byte for
// byte, and no value box opens.
#pragma once

#include <optional>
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
    // row). Nothing when the column has don't-care rows and the engine's
    // don't-care entry is not connected (SolveWithDontCares).
    std::optional<SolveOutcome> Solve(std::u16string_view heading, std::string_view column);

    const SolveRun& Run() const { return run_; }
    const MemoryListingHost& Listing() const { return host_; }

private:
    // Answers row k's prompt with the column's k-th value; Cancel past its end.
    class ColumnHost final : public MemoryListingHost {
    public:
        void Answer(std::string_view column)
        {
            column_ = column;
            next_ = 0;
        }
        std::u16string AskRowValue(std::u16string_view) override
        {
            if (next_ >= column_.size()) return {};
            return std::u16string(1, static_cast<char16_t>(column_[next_++]));
        }

    private:
        std::string_view column_;
        std::size_t next_ = 0;
    };

    ColumnHost host_;
    SolveRun run_;
};

// The engine's entry for a table whose column has don't-care rows (listed
// with x, in neither sum); it comes with the command line's --column. The
// host answers each row's prompt with the column's value, "x" for a
// don't-care row, and keeps the listing.
// TO CONNECT: once that entry is in engine.h, call it here; until then this
// returns nothing and the window says that x rows cannot be solved yet.
std::optional<SolveOutcome> SolveWithDontCares(SolveRun& run, MemoryListingHost& host,
                                               std::u16string_view heading, std::string_view column);

}  // namespace kalvorin
