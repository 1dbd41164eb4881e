// SPDX-License-Identifier: MIT
// A host for the engine tests: keeps the listing, records every report and
// answers the value prompts from a script (Cancel once the script is spent).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_state.h"
#include "solve.h"
#include "solve_host.h"

namespace kalvorin::test {

class RecordingHost : public MemoryListingHost {
public:
    void ShowErrorBox(std::u16string_view message) override { errorBoxes.emplace_back(message); }
    void ShowErrorPosition(std::uint32_t position) override { errorPositions.push_back(position); }
    void ShowResults() override { ++resultsShown; }
    std::u16string AskRowValue(std::u16string_view prompt) override
    {
        prompts.emplace_back(prompt);
        if (answers.empty()) return {};
        std::u16string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::u16string> errorBoxes;
    std::vector<std::uint32_t> errorPositions;
    std::vector<std::u16string> prompts;
    std::deque<std::u16string> answers;
    int resultsShown = 0;
};

// The values of an expression over every combination of the variables
// (letters in alphabetical order), row 1 first: "0111" for A+B. Uses the
// engine's own evaluator and leaves the run state changed.
std::string ExpressionValues(std::u16string_view expression, std::string_view variables);

// Every engine test starts from the program-start state.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(); }

    // The "Résoudre" entry on an input line as the user typed it.
    void Solve(std::u16string_view typed, bool equationMode = true);

    RecordingHost host;
};

}  // namespace kalvorin::test
