// SPDX-License-Identifier: MIT
// A word on stderr when --minimal's exact search runs long. Most searches
// end within a millisecond, but a few functions of 8 variables take minutes,
// and a person at a terminal would see nothing happen: past a second, the
// note says that the search goes on and that Ctrl+C stops it. Scripts,
// files and pipes never see it: it is written only on a terminal.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace kalvorin {

class OutputBuffer;

class SearchNotice {
public:
    static const std::string_view Text;  // with its line end

    // `terminal`: whether `err` shows on a terminal (the program asks isatty).
    SearchNotice(OutputBuffer& err, bool terminal, std::chrono::milliseconds delay = std::chrono::seconds(1));

    // Runs `search` on this thread. On a terminal, a watch thread writes the
    // note on `err` and flushes it once the search has run for the delay; a
    // search that ends sooner leaves nothing, and its end ends the watch at
    // once. Nothing else may write to `err` meanwhile.
    void Watch(const std::function<void()>& search);

private:
    OutputBuffer& err_;
    bool terminal_;
    std::chrono::milliseconds delay_;
};

}  // namespace kalvorin
