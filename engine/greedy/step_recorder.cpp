// SPDX-License-Identifier: MIT
#include "step_recorder_p.h"

#include "ascii_case.h"

namespace kalvorin {

namespace {

// Goes through unsigned char so that a cell above 127 keeps its code from 128 to 255 instead of
// being sign-extended into a char16_t near 0xFFFF.
std::u16string ListingText(std::string_view cells)
{
    std::u16string text;
    for (char c : cells) text += AsciiLower<char16_t>(static_cast<unsigned char>(c));
    return text;
}

}  // namespace

StepRecorder::StepRecorder(GreedySteps& steps, bool complement) : steps_(steps), ofComplement_(complement)
{
    // Empties the caller's object of an earlier run's steps. The recorder holds only a reference
    // to it, so it must outlive the recorder.
    steps_ = GreedySteps{};
    steps_.complement = complement;
}

void StepRecorder::Start(std::string_view expression) { steps_.start = ListingText(expression); }

void StepRecorder::Step(GreedyLaw law, std::string_view change, std::string_view after)
{
    GreedyStep step;
    step.law = law;
    step.change = ListingText(change);
    // Read before the push_back below, while the result is still the expression this step started
    // from.
    step.before = steps_.Result();
    step.after = ListingText(after);
    step.ofComplement = ofComplement_;
    steps_.steps.push_back(std::move(step));
    // Cleared only after the step is stored: the De Morgan step itself still carries the
    // complement mark, the steps after it don't.
    if (law == GreedyLaw::DeMorgan) ofComplement_ = false;
}

std::string StepRecorder::SumText(const TermTable& terms)
{
    std::string text;
    int count = 0;
    for (std::size_t i = 1; i <= terms.count; ++i) {
        if (terms[i].Empty()) continue;
        if (count++ > 0) text += '+';
        text += CompactToTerm(terms[i]);
    }
    // One term "(A.B)" becomes "A.B", while "(A.B)+(A.C)" keeps its brackets. A lone "/b" has none
    // to lose, and a table without live terms gives the empty text.
    if (count == 1 && text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace kalvorin
