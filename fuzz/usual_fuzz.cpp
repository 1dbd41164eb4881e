// SPDX-License-Identifier: MIT
// The usual notation on arbitrary text, and on designs written from random
// trees; the notes on the program's notation on the same text.
//
// Input: the bytes, read twice. As text (LenientText): whatever they say.
// As choices: each byte, taken in turn, picks among the options of the
// tests' tree writer (value modulo the number of options; 0 once the bytes
// run out), which writes a design in the usual notation whose columns it
// knows from its own trees.
//
// What must hold for every input:
// - the text ends in a design or a fault: a fault has a kind, a reason, a
//   position from 1 to the text's length plus 1 (in characters, a pair of
//   surrogates being one), and no design; a design has at most 8 inputs,
//   1 to 64 outputs, each a function of one variable per input;
// - the notes on the text, if any, each have a text, and asking for the
//   reason of a fault of the program's notation at any position ends;
// - the written design reads back: the same inputs in the same columns,
//   and each output's column equals its tree's.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "usual_notation.h"
#include "usual_tree.h"

namespace kalvorin::fuzz {
namespace {

std::size_t CharacterCount(std::u16string_view text)
{
    std::size_t count = text.size();
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            --count;
            ++i;
        }
    }
    return count;
}

void CheckAnyText(std::u16string_view text)
{
    const UsualParse parse = ParseUsualNotation(text);
    if (parse.end == UsualParseEnd::Fault) {
        FUZZ_REQUIRE(parse.position >= 1 && parse.position <= CharacterCount(text) + 1,
                     "fault position within the text: " + std::to_string(parse.position));
        FUZZ_REQUIRE(parse.fault != UsualFault::None, "fault with a kind");
        FUZZ_REQUIRE(!parse.reason.empty(), "fault with a reason");
        FUZZ_REQUIRE(parse.design == Design{}, "nothing half read");
    } else {
        FUZZ_REQUIRE(parse.fault == UsualFault::None && parse.reason.empty(), "a design without a fault");
        FUZZ_REQUIRE(parse.design.inputs.size() <= 8, "at most 8 inputs");
        FUZZ_REQUIRE(!parse.design.outputs.empty() && parse.design.outputs.size() <= 64, "1 to 64 outputs");
        for (const DesignOutput& output : parse.design.outputs)
            FUZZ_REQUIRE(output.function.Variables() == static_cast<int>(parse.design.inputs.size()),
                         "one variable per input");
    }
    for (const ProgramNote& note : ProgramNotationNotes(text))
        FUZZ_REQUIRE(!note.text.empty(), "a note says something");
    if (text.size() <= 64)
        for (std::uint32_t position = 0; position <= text.size() + 2; ++position)
            ProgramNotationFaultReason(text, position);
}

// ASCII in lower case; the names written are ASCII.
template <typename Text>
std::string Lower(const Text& name)
{
    std::string lower;
    for (auto c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}

std::string Column(const TruthFunction& f)
{
    std::string column;
    for (int r = 0; r < (1 << f.Variables()); ++r)
        column += f.Ones().Test(r) ? '1' : f.DontCares().Test(r) ? 'x' : '0';
    return column;
}

void CheckWrittenTree(const std::uint8_t* data, std::size_t size)
{
    std::size_t next = 0;
    test::TreeWriter writer([&](int n) { return next < size ? data[next++] % n : 0; });
    const test::WrittenDesign written = writer.Design();
    const UsualParse parse = ParseUsualNotation(written.text);
    FUZZ_REQUIRE(parse.end == UsualParseEnd::Parsed, "a written tree reads: " + Shown(written.text) + " -> " +
                                                         std::to_string(parse.position) + " " +
                                                         Shown(parse.reason));
    FUZZ_REQUIRE(parse.design.inputs.size() == written.inputs.size(),
                 "the inputs written: " + Shown(written.text));
    for (std::size_t i = 0; i < written.inputs.size(); ++i)
        FUZZ_REQUIRE(Lower(parse.design.inputs[i]) == Lower(written.inputs[i]),
                     "the columns written: " + Shown(written.text));
    FUZZ_REQUIRE(parse.design.outputs.size() == written.columns.size(),
                 "the outputs written: " + Shown(written.text));
    for (std::size_t j = 0; j < written.columns.size(); ++j) {
        const DesignOutput& output = parse.design.outputs[j];
        FUZZ_REQUIRE(Lower(output.name) + "=" + Column(output.function) == Lower(written.columns[j]),
                     "the tree's own column: " + Shown(written.text));
    }
}

}  // namespace
}  // namespace kalvorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvorin::fuzz;
    CheckAnyText(LenientText(std::string_view(reinterpret_cast<const char*>(data), size)));
    CheckWrittenTree(data, size);
    return 0;
}
