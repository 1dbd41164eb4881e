// SPDX-License-Identifier: MIT
// The merge passes for a run that records its steps. The fast passes leave
// out pairs that cannot act, so the pairs that act, and their order, are
// those of the plain passes here, which name the law each change applies.
#include "merge_passes_p.h"
#include "step_recorder_p.h"

namespace kalvorin {

namespace {

// The law a pair applied, read off what became of its two entries.
void NoteChange(const TermTable& terms, const CompactTerm& a, const CompactTerm& b, std::size_t i,
                std::size_t j, StepRecorder& recorder)
{
    const CompactTerm& nowA = terms[i];
    const CompactTerm& nowB = terms[j];
    if (nowA == a && nowB == b) return;
    std::string change = StepRecorder::TermText(a) + "+" + StepRecorder::TermText(b) + "=";
    GreedyLaw law = GreedyLaw::Absorption;
    if (nowA.Empty()) {
        change += StepRecorder::TermText(b);  // X.Y + X = X
    } else if (nowA == a) {
        law = a == b ? GreedyLaw::Duplicate : GreedyLaw::Absorption;
        change += StepRecorder::TermText(a);
    } else {
        law = GreedyLaw::Merge;
        change += StepRecorder::TermText(nowA);
    }
    recorder.Step(law, change, StepRecorder::SumText(terms));
}

}  // namespace

void RunNotedMergePasses(TermTable& terms, StepRecorder& recorder)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 1; i <= terms.count; ++i) {
            for (std::size_t j = 1; j <= terms.count && !terms[i].Empty(); ++j) {
                if (j == i || terms[j].Empty()) continue;
                const CompactTerm a = terms[i];
                const CompactTerm b = terms[j];
                changed = MergeTermPair(terms, i, j, changed);
                NoteChange(terms, a, b, i, j, recorder);
            }
        }
    }
}

}  // namespace kalvorin
