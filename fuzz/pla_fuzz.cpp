// SPDX-License-Identifier: MIT
// The PLA reader on arbitrary bytes, and the round trip of what it accepts.
//
// Input: the bytes are the file.
//
// What must hold for every input:
// - a fault gives a line from 1 to the number of lines of the text, a
//   reason, and no design;
// - an accepted file gives at most 8 inputs and 1 to 64 outputs, each a
//   function of one variable per input;
// - its shared cover, found within a small step limit, is right on every
//   care row of every output;
// - the writer writes that cover with the names read, and reading the text
//   it wrote gives the same names and, on every care row of the first
//   reading, the same values.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "multi_output.h"
#include "pla_file.h"

namespace kalvorin::fuzz {
namespace {

// Few steps: one input must stay well under a second, and a search ended
// by its limit still gives a right cover.
constexpr std::uint64_t SearchSteps = 50;

int LineCount(std::string_view text)
{
    const int feeds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() == '\n' ? std::max(feeds, 1) : feeds + 1;
}

void CheckCover(const Design& design, const SharedCover& cover)
{
    FUZZ_REQUIRE(cover.outputTerms.size() == design.outputs.size(), "one term list per output");
    for (std::size_t j = 0; j < design.outputs.size(); ++j) {
        RowSet held;
        for (int t : cover.outputTerms[j]) {
            FUZZ_REQUIRE(t >= 0 && static_cast<std::size_t>(t) < cover.terms.size(),
                         "term index in the cover");
            held |= cover.terms[t].Rows(cover.variables);
        }
        const TruthFunction& f = design.outputs[j].function;
        FUZZ_REQUIRE(f.Ones().IsSubsetOf(held), "the cover holds every one");
        FUZZ_REQUIRE((held & f.Zeros()).Empty(), "the cover holds no zero");
    }
}

}  // namespace
}  // namespace kalvorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvorin;
    using namespace kalvorin::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlaRead read = ReadPla(text);
    if (read.end == PlaReadEnd::Fault) {
        FUZZ_REQUIRE(read.line >= 1 && read.line <= LineCount(text), "fault line within the text");
        FUZZ_REQUIRE(!read.reason.empty(), "fault with a reason");
        FUZZ_REQUIRE(read.design == Design{}, "nothing half read");
        return 0;
    }
    const Design& design = read.design;
    FUZZ_REQUIRE(design.inputs.size() <= 8, "at most 8 inputs");
    FUZZ_REQUIRE(!design.outputs.empty() && design.outputs.size() <= 64, "1 to 64 outputs");
    for (const DesignOutput& output : design.outputs)
        FUZZ_REQUIRE(output.function.Variables() == static_cast<int>(design.inputs.size()),
                     "one variable per input");

    SearchLimits limits;
    limits.maxSteps = SearchSteps;
    const SharedMinimum sum = SharedCoverFinder{}.Find(design, FormKind::SumOfProducts, limits);
    FUZZ_REQUIRE(sum.end == SharedCoverEnd::Found, "a design read is one the finder takes");
    CheckCover(design, sum.cover);

    const PlaWrite written = WritePla(design, sum.cover);
    FUZZ_REQUIRE(written.written, "names read can be written: " + Shown(written.reason));
    const PlaRead again = ReadPla(written.text);
    FUZZ_REQUIRE(again.end == PlaReadEnd::Read, "the text written reads: " + Shown(again.reason));
    FUZZ_REQUIRE(again.design.inputs == design.inputs, "input names kept");
    FUZZ_REQUIRE(again.design.outputs.size() == design.outputs.size(), "outputs kept");
    for (std::size_t j = 0; j < design.outputs.size(); ++j) {
        FUZZ_REQUIRE(again.design.outputs[j].name == design.outputs[j].name, "output names kept");
        FUZZ_REQUIRE(DifferingRows(design.outputs[j].function, again.design.outputs[j].function)->Empty(),
                     "the same value on every care row");
    }
    return 0;
}
