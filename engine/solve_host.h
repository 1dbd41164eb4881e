// SPDX-License-Identifier: MIT
// The engine's only window onto the outside world. The desktop windows, the
// command line and the tests each implement it; the engine never includes a
// toolkit or a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

class SolveHost {
public:
    virtual ~SolveHost() = default;

    // The result listing: an ordered list of lines, the first at index 0.
    virtual std::size_t ListingLineCount() const = 0;
    virtual std::u16string ListingLine(std::size_t index) const = 0;
    virtual void ListingAppendLine(std::u16string_view text) = 0;
    virtual void ListingExtendLastLine(std::u16string_view text) = 0;  // listing not empty
    virtual void ListingClear() = 0;

    // A modal "ERREUR" box with an OK button; returns once it is closed.
    // A carriage return in the message separates its lines.
    virtual void ShowErrorBox(std::u16string_view message) = 0;
    // The red "Erreur en position N" label, the caret before character N.
    virtual void ShowErrorPosition(std::uint32_t position) = 0;
    // The modal table-mode input box "Saisie valeur binaire": the typed text,
    // or the empty text for Cancel.
    virtual std::u16string AskRowValue(std::u16string_view prompt) = 0;
    // The run has completed: bring the results window in front.
    virtual void ShowResults() = 0;
};

// A host whose listing is kept in memory, for the command line and the
// tests; the dialogs are left to the derived class. The lines share one
// buffer, so that a run of 256 rows does not allocate 256 times.
class MemoryListingHost : public SolveHost {
public:
    std::size_t ListingLineCount() const override { return starts_.size(); }
    std::u16string ListingLine(std::size_t index) const override;
    void ListingAppendLine(std::u16string_view text) override;
    void ListingExtendLastLine(std::u16string_view text) override { text_.append(text); }
    void ListingClear() override;

    // Line `index` without a copy; valid until the listing changes.
    std::u16string_view LineView(std::size_t index) const;
    std::vector<std::u16string> Lines() const;

private:
    std::u16string text_;
    std::vector<std::size_t> starts_;
};

// The host that the listing and report operations talk to while a run is on.
class HostScope {
public:
    explicit HostScope(SolveHost& host);
    ~HostScope();
    HostScope(const HostScope&) = delete;
    HostScope& operator=(const HostScope&) = delete;

private:
    SolveHost* previous_;
};

SolveHost& ActiveHost();

}  // namespace kalvorin
