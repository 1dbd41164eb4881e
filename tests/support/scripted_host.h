// SPDX-License-Identifier: MIT
// The host of the engine tests, the hostile-input test and the solve fuzz
// target: keeps the listing in memory and answers the value prompts from a
// script, Cancel once the script is spent. What it keeps of the prompts is
// the only thing its users choose.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine.h"

namespace kalvorin::test {

class ScriptedHost : public MemoryListingHost {
public:
    enum class Keep {
        AllPrompts,  // every prompt, in `prompts`
        LastPrompt,  // the last one only, in `lastPrompt` (a megabyte input makes each prompt a megabyte)
    };

    explicit ScriptedHost(Keep keep = Keep::AllPrompts) : keep_(keep) {}

    std::u16string AskRowValue(std::u16string_view prompt) override
    {
        ++promptCount;
        if (keep_ == Keep::AllPrompts) {
            prompts.emplace_back(prompt);
        } else {
            lastPrompt = prompt;
        }
        if (answers.empty()) return {};
        std::u16string answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::deque<std::u16string> answers;
    std::vector<std::u16string> prompts;
    std::u16string lastPrompt;
    std::size_t promptCount = 0;

private:
    Keep keep_;
};

}  // namespace kalvorin::test
