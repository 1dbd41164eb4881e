// SPDX-License-Identifier: MIT
#include "result_listing.h"

namespace kalvorin {

void ResultListing::Clear()
{
    lines_.clear();
    emit Cleared();
}

void ResultListing::AppendLine(const QString& text)
{
    // No check for an empty list here, so a line must have been appended first.
    lines_.append(text);
    // Listeners get the whole extended line, not just the added text.
    emit LineAppended(text);
}

void ResultListing::ExtendLastLine(const QString& text)
{
    lines_.last() += text;
    emit LastLineChanged(lines_.last());
}

void ResultListing::Replace(const QStringList& lines, const SolveRun& run)
{
    lines_ = lines;
    // Only the address is kept, so the run must outlive its use here.
    run_ = &run;
    emit Replaced(lines_);
}

}  // namespace kalvorin
