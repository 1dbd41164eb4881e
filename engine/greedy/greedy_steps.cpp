// SPDX-License-Identifier: MIT
// The laws' names and rules, and the steps as French text.
#include "greedy_steps.h"

namespace kalvorin {

// The views point at string literals, so they never dangle; a value outside the six cases gives an
// empty view.
std::u16string_view GreedyLawName(GreedyLaw law)
{
    switch (law) {
    case GreedyLaw::Merge: return u"Fusion";
    case GreedyLaw::Absorption: return u"Absorption";
    case GreedyLaw::Duplicate: return u"Doublon";
    case GreedyLaw::Factoring: return u"Mise en facteur";
    case GreedyLaw::Opposite: return u"Simplification";
    case GreedyLaw::DeMorgan: return u"De Morgan";
    }
    return {};
}

// Needs the same cases as GreedyLawName: GreedyStepsText prints both for each step, and a law
// absent here would show empty brackets.
std::u16string_view GreedyLawRule(GreedyLaw law)
{
    switch (law) {
    case GreedyLaw::Merge: return u"X./Y+X.Y=X";
    case GreedyLaw::Absorption: return u"X+X.Y=X";
    case GreedyLaw::Duplicate: return u"X+X=X";
    case GreedyLaw::Factoring: return u"X.Y+X.Z=X.(Y+Z)";
    case GreedyLaw::Opposite: return u"X+/X.Y=X+Y";
    case GreedyLaw::DeMorgan: return u"/(X+Y)=/X./Y et /(X.Y)=/X+/Y";
    }
    return {};
}

// Builds a heading with the starting sum, then two lines per step; with no steps only the heading
// comes back.
std::u16string GreedyStepsText(const GreedySteps& steps, std::u16string_view resultName)
{
    const std::u16string name(resultName);
    const std::u16string complement = u"/" + name;
    std::u16string text = steps.complement
                              ? u"Somme des lignes à 0 (elle donne " + complement + u") :\n  " + complement +
                                    u"=" + steps.start + u"\n"
                              : u"Somme des lignes à 1 :\n  " + name + u"=" + steps.start + u"\n";
    for (std::size_t k = 0; k < steps.steps.size(); ++k) {
        const GreedyStep& step = steps.steps[k];
        std::u16string number;
        // Digits come out last first, so each goes in at the front: k = 11 gives 12, then "2",
        // then "12".
        for (std::size_t n = k + 1; n != 0; n /= 10)
            number.insert(number.begin(), static_cast<char16_t>(u'0' + n % 10));
        text += number + u". " + std::u16string(GreedyLawName(step.law)) + u" (" +
                std::u16string(GreedyLawRule(step.law)) + u") : " + step.change + u"\n";
        // A De Morgan step is labelled with the plain name even when flagged ofComplement:
        // negating both sides of /S=X+Y gives S=/X./Y.
        const bool ofComplement = step.ofComplement && step.law != GreedyLaw::DeMorgan;
        text += u"  " + (ofComplement ? complement : name) + u"=" + step.after + u"\n";
    }
    return text;
}

}  // namespace kalvorin
