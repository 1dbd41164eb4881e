// SPDX-License-Identifier: MIT
// How long the usual notation takes to read: an input of 4096 characters
// over 8 inputs, parsed and evaluated (the goal: 50 µs at most); the same
// length as 16 outputs, and as lists of rows; a full adder; and the notes
// on a 60-character equation in the program's notation.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "usual_notation.h"

namespace kalvorin {
namespace {

// Products of 2 to 4 literals over a..h, each spelling of the operators,
// joined by OR and XOR, filling `length` characters (blanks at the end
// make up the last few). `outputs` equations share the length.
std::u16string EightInputText(std::size_t length, int outputs, unsigned seed)
{
    std::mt19937 random(seed);
    const std::u16string ands[] = {u" ", u".", u"*", u"&", u"", u"·"};
    const std::u16string nots[] = {u"/", u"!", u"~", u"¬"};
    std::u16string text;
    for (int j = 0; j < outputs; ++j) {
        const std::size_t end = length * (j + 1) / outputs - (j + 1 < outputs ? 1 : 0);
        std::u16string equation = u"Y";
        equation += static_cast<char16_t>(u'A' + j);
        equation += u" = ";
        for (bool first = true;; first = false) {
            std::u16string term = u"(";
            const int literals = 2 + static_cast<int>(random() % 3);
            for (int k = 0; k < literals; ++k) {
                if (k > 0) term += ands[random() % 6];
                const char16_t name = static_cast<char16_t>(u'a' + random() % 8);
                switch (random() % 3) {
                case 0: term += nots[random() % 4] + std::u16string(1, name); break;
                case 1: term += std::u16string(1, name) + u"'"; break;
                default: term += name;
                }
            }
            term += u")";
            const std::u16string joined = (first ? u"" : random() % 4 == 0 ? u" ^ " : u" + ") + term;
            if (text.size() + equation.size() + joined.size() > end) break;
            equation += joined;
        }
        text += equation;
        text.resize(end, u' ');
        if (j + 1 < outputs) text += u';';
    }
    return text;
}

// Lists of rows over the 8 declared inputs: 64 equations, blanks after them.
std::u16string ListText(std::size_t length)
{
    std::u16string text = u"Y0(a, b, c, d, e, f, g, h) = m(0-9, 20, 33-40, 77, 100-120) + d(200-255)";
    for (int j = 1; j < MaxDesignOutputs && text.size() + 60 < length; ++j) {
        text += u"\nY";
        text += static_cast<char16_t>(u'0' + j % 10);
        text += static_cast<char16_t>(u'a' + j / 10);
        text += u" = ΠM(1, 3, 5-30, 64-90, 128, 130-140) + x(250-255)";
    }
    text.resize(length, u' ');
    return text;
}

void Parse(benchmark::State& state, const std::u16string& text)
{
    if (ParseUsualNotation(text).end != UsualParseEnd::Parsed) {
        state.SkipWithError("the input does not read");
        return;
    }
    for (auto _ : state) {
        UsualParse parse = ParseUsualNotation(text);
        benchmark::DoNotOptimize(parse);
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

void BM_UsualNotation4096CharactersEightInputs(benchmark::State& state)
{
    Parse(state, EightInputText(MaxUsualNotationLength, 1, 4096));
}
BENCHMARK(BM_UsualNotation4096CharactersEightInputs)->Unit(benchmark::kMicrosecond);

void BM_UsualNotation4096CharactersSixteenOutputs(benchmark::State& state)
{
    Parse(state, EightInputText(MaxUsualNotationLength, 16, 16));
}
BENCHMARK(BM_UsualNotation4096CharactersSixteenOutputs)->Unit(benchmark::kMicrosecond);

void BM_UsualNotation4096CharactersOfLists(benchmark::State& state)
{
    Parse(state, ListText(MaxUsualNotationLength));
}
BENCHMARK(BM_UsualNotation4096CharactersOfLists)->Unit(benchmark::kMicrosecond);

void BM_UsualNotationFullAdder(benchmark::State& state)
{
    Parse(state, u"S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)");
}
BENCHMARK(BM_UsualNotationFullAdder)->Unit(benchmark::kMicrosecond);

void BM_ProgramNotationNotes60Characters(benchmark::State& state)
{
    const std::u16string equation = u"X=~a+b.c+/d.e+f./g+h.(a+b.c)+/(d+e.f)+g.h+a./b+c.d+e.f+/g.h";
    for (auto _ : state) {
        std::vector<ProgramNote> notes = ProgramNotationNotes(equation);
        benchmark::DoNotOptimize(notes);
    }
}
BENCHMARK(BM_ProgramNotationNotes60Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
