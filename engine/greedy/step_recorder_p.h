// SPDX-License-Identifier: MIT
// StepRecorder: what the simplification's parts call, when a run asks for its
// steps, to note each rewrite. Each part hands over the whole expression as
// it stands after the rewrite, in the minimizer's cells (capitals, "/" for a
// negation); the recorder keeps the one before, and writes both in the
// listing's lower case.
#pragma once

#include <string>
#include <string_view>

#include "greedy_steps.h"
#include "minimizer_p.h"

namespace kalvorin {

class StepRecorder {
public:
    // `complement`: the sum simplified is that of the rows that give 0.
    StepRecorder(GreedySteps& steps, bool complement);

    void Start(std::string_view expression);
    void Step(GreedyLaw law, std::string_view change, std::string_view after);

    // The texts the parts build their changes and expressions from.
    static std::string TermText(const CompactTerm& term) { return CompactToTerm(term); }
    // The terms of the table joined by "+", the outer brackets left out of a
    // single product, as the result is written.
    static std::string SumText(const TermTable& terms);

private:
    GreedySteps& steps_;
    bool ofComplement_;
};

}  // namespace kalvorin
