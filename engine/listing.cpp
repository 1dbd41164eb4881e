// SPDX-License-Identifier: MIT
#include "listing.h"

#include <cassert>

#include "solve_host.h"

namespace kalvorin {

namespace {
// Routes the engine's output to whichever host is current, and keeps a listing in memory for
// MemoryListingHost. HostScope sets this shared pointer and the free functions below reach the
// host through it, so they need a live scope. The in-memory listing is one string plus the offset
// at which each line starts.
SolveHost* activeHost = nullptr;
}

// Remembers the outer host so that scopes can nest; they must end in reverse order for the right
// one to return.
HostScope::HostScope(SolveHost& host) : previous_(activeHost) { activeHost = &host; }
HostScope::~HostScope() { activeHost = previous_; }

SolveHost& ActiveHost()
{
    assert(activeHost != nullptr && "engine used outside a HostScope");
    return *activeHost;
}

std::u16string_view MemoryListingHost::LineView(std::size_t index) const
{
    const std::size_t end = index + 1 < starts_.size() ? starts_.at(index + 1) : text_.size();
    return std::u16string_view(text_).substr(starts_.at(index), end - starts_.at(index));
}

std::u16string MemoryListingHost::ListingLine(std::size_t index) const
{
    return std::u16string(LineView(index));
}

void MemoryListingHost::ListingAppendLine(std::u16string_view text)
{
    // The offset is taken before appending, while the size is still the new line's start.
    starts_.push_back(text_.size());
    text_.append(text);
}

void MemoryListingHost::ListingClear()
{
    text_.clear();
    starts_.clear();
}

std::vector<std::u16string> MemoryListingHost::Lines() const
{
    std::vector<std::u16string> lines;
    lines.reserve(starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) lines.push_back(ListingLine(i));
    return lines;
}

void ResultWrite(std::u16string_view text)
{
    if (text.empty()) return;
    SolveHost& host = ActiveHost();
    // An empty listing has no last line to extend, so the first text opens one.
    if (host.ListingLineCount() == 0) {
        host.ListingAppendLine(text);
    } else {
        host.ListingExtendLastLine(text);
    }
}

void ResultWriteLn(std::u16string_view text)
{
    ResultWrite(text);
    ActiveHost().ListingAppendLine(u"");
}

void ResultNewLine() { ActiveHost().ListingAppendLine(u""); }

void ShowErrorBox(std::u16string_view message) { ActiveHost().ShowErrorBox(message); }

void ShowErrorPosition(std::uint32_t position) { ActiveHost().ShowErrorPosition(position); }

}  // namespace kalvorin
