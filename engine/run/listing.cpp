// SPDX-License-Identifier: MIT
#include "listing_p.h"

namespace kalvorin {

// Turns a stream of text pieces into line calls on the host, holding a new line back until text or
// a flush settles it; the in-memory host stores its lines in one string, split by start offsets.
Listing::Listing(SolveHost& host) : host_(host) { host_.ListingClear(); }

void Listing::Write(std::u16string_view text)
{
    if (text.empty()) return;
    if (empty_ || newLineHeld_) {
        host_.ListingAppendLine(text);
        empty_ = false;
        newLineHeld_ = false;
    } else {
        host_.ListingExtendLastLine(text);
    }
}

void Listing::WriteLn(std::u16string_view text)
{
    Write(text);
    NewLine();
}

void Listing::NewLine()
{
    // A new line already held goes out first as an empty line, so two in a row are not merged.
    Flush();
    newLineHeld_ = true;
}

void Listing::Flush()
{
    if (!newLineHeld_) return;
    host_.ListingAppendLine(u"");
    empty_ = false;
    newLineHeld_ = false;
}

void MemoryListingHost::ListingClear()
{
    text_.clear();
    starts_.clear();
}

void MemoryListingHost::ListingAppendLine(std::u16string_view text)
{
    // Taken before the append, while the size is still the new line's offset.
    starts_.push_back(text_.size());
    text_.append(text);
}

std::u16string_view MemoryListingHost::LineView(std::size_t index) const
{
    const std::size_t end = index + 1 < starts_.size() ? starts_.at(index + 1) : text_.size();
    return std::u16string_view(text_).substr(starts_.at(index), end - starts_.at(index));
}

std::vector<std::u16string> MemoryListingHost::Lines() const
{
    // Each line ends where the next starts; the indices need no checking here.
    std::vector<std::u16string> lines;
    lines.reserve(starts_.size());
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        lines.emplace_back(text_.data() + starts_[i], end - starts_[i]);
    }
    return lines;
}

}  // namespace kalvorin
