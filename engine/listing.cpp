// SPDX-License-Identifier: MIT
#include "listing.h"

#include <cassert>

#include "solve_host.h"

namespace kalvorin {

namespace {
SolveHost* activeHost = nullptr;
}

HostScope::HostScope(SolveHost& host) : previous_(activeHost) { activeHost = &host; }
HostScope::~HostScope() { activeHost = previous_; }

SolveHost& ActiveHost()
{
    assert(activeHost != nullptr && "engine used outside a HostScope");
    return *activeHost;
}

void ResultWrite(std::u16string_view text)
{
    if (text.empty()) return;
    SolveHost& host = ActiveHost();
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
