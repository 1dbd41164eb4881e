// SPDX-License-Identifier: MIT
// One deadline for exact searches: all those of one input under the command
// line's --time-limit, or a save of the analysis window. A timer thread
// requests the stop when the time is up; the searches look at the token and
// answer with the best they have found.
#pragma once

#include <optional>
#include <stop_token>
#include <thread>

namespace kalvorin {

class SearchDeadline {
public:
    // No limit: a token that is never stopped, and no thread.
    explicit SearchDeadline(std::optional<double> seconds);
    ~SearchDeadline();
    SearchDeadline(const SearchDeadline&) = delete;
    SearchDeadline& operator=(const SearchDeadline&) = delete;

    std::stop_token Token() const { return source_.get_token(); }

private:
    std::stop_source source_;
    std::jthread timer_;  // declared last: it stops and joins before source_ goes
};

}  // namespace kalvorin
