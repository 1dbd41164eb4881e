// SPDX-License-Identifier: MIT
// The SVG documents: librsvg (rsvg-convert, found when the build is
// configured; tools/ensure-deps test installs it) renders the drawings of
// every named design at their own size; names are escaped and in UTF-8;
// every gate, inversion circle, dot and name is drawn.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "circuit_samples.h"
#include "circuit_svg.h"
#include "command_line_runs.h"
#include "gate_shapes.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

namespace fs = std::filesystem;

// The search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa". The parts searched for below cannot overlap themselves.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The width and height of a PNG file, from its header.
std::pair<int, int> PngSize(const std::string& png)
{
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. Anything shorter or without the signature gives 0 x 0,
    // which no expected size equals.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
        // PNG stores its numbers with the highest byte first, so 00 00 01 2C is 300. The casts
        // keep bytes above 7F from being extended with their sign.
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

::testing::AssertionResult Renders(const std::string& svg, int width, int height)
{
    // A missing renderer is a failure rather than a skip, so the rendering checks cannot drop out
    // unnoticed.
    if (!fs::exists(KALVORIN_RSVG_CONVERT))
        return ::testing::AssertionFailure()
               << "rsvg-convert: install librsvg2-bin with tools/ensure-deps test";
    TemporaryFolder folder;
    const fs::path source = folder.Path() / "circuit.svg";
    const fs::path picture = folder.Path() / "circuit.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the renderer reads it.
    std::ofstream(source, std::ios::binary) << svg;
    const CliRun run = RunProcess(KALVORIN_RSVG_CONVERT, {"-o", picture.string(), source.string()}, "");
    // Any message on stderr counts as a failure, even with exit code 0, so a mere warning about
    // the document is caught as well.
    if (run.code != 0 || !run.err.empty())
        return ::testing::AssertionFailure() << "rsvg-convert ended with " << run.code << ": " << run.err;
    const std::pair<int, int> size = PngSize(ReadFile(picture));
    if (size != std::pair{width, height})
        return ::testing::AssertionFailure() << "a picture of " << size.first << " x " << size.second;
    return ::testing::AssertionSuccess();
}

struct Drawing {
    CircuitVariant variant;
    int fanIn;
    GateStyle style;
};

// The parameter is an index into SampleDesigns().
class SvgRendering : public ::testing::TestWithParam<int> {};

TEST_P(SvgRendering, LibrsvgDrawsEveryVariant)
{
    const SampleDesign sample = SampleDesigns()[GetParam()];
    // Not the full product of the choices: the four variants appear once each and both styles
    // twice, with and without a fan-in limit, which keeps the number of renderer runs down to four
    // for a design.
    const Drawing drawings[] = {{CircuitVariant::AndOr, NoFanInLimit, GateStyle::Distinctive},
                                {CircuitVariant::Nand, 2, GateStyle::Rectangular},
                                {CircuitVariant::OrAnd, 3, GateStyle::Rectangular},
                                {CircuitVariant::Nor, NoFanInLimit, GateStyle::Distinctive}};
    for (const Drawing& drawing : drawings) {
        // A variant can be built only from the cover of its own form, so the form picks between
        // the sum and the product of the sample.
        const SharedCover& cover =
            VariantForm(drawing.variant) == FormKind::SumOfProducts ? sample.sum : sample.product;
        const CircuitLayout layout = LayOutCircuit(
            BuildCircuit(cover, drawing.variant, drawing.fanIn).circuit, sample.design, drawing.style);
        EXPECT_TRUE(Renders(CircuitSvg(layout), layout.width, layout.height))
            << VariantName(drawing.variant) << " fan-in " << drawing.fanIn;
    }
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores, so the
// names of the sample designs must keep to that.
std::string SampleName(const ::testing::TestParamInfo<int>& info) { return SampleDesigns()[info.param].name; }

// The range stops before its end value, and its size comes from the list, so a design added there
// is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Designs, SvgRendering, ::testing::Range(0, static_cast<int>(SampleDesigns().size())),
                         SampleName);

// Names with the characters XML reserves, and letters beyond ASCII.
TEST(CircuitSvg, NamesEscapedInUtf8)
{
    Design design;
    design.inputs = {u"a<b", u"x&y"};
    // The column 0110 is 1 where exactly one of the two inputs is 1, so its minimal sum has two
    // products and uses both names.
    design.outputs = {{u"\"é\u2265\"", *TruthFunction::FromColumn("0110")}};
    const SharedCover cover =
        *CoverOfForms(2, std::vector{MinimalFormFinder().Find(design.outputs[0].function).sum});
    const CircuitLayout layout = LayOutCircuit(BuildCircuit(cover, CircuitVariant::Nand).circuit, design);
    const std::string svg = CircuitSvg(layout);
    // The enclosing > and </text> make the match cover the whole text, so a name that is cut short
    // or escaped twice does not pass.
    EXPECT_NE(svg.find(">a&lt;b</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">x&amp;y</text>"), std::string::npos);
    // The bytes are the UTF-8 forms of U+00E9 (C3 A9) and U+2265 (E2 89 A5).
    EXPECT_NE(svg.find(">&quot;\xC3\xA9\xE2\x89\xA5&quot;</text>"), std::string::npos);
    EXPECT_TRUE(Renders(svg, layout.width, layout.height));
}

// The full adder in NAND gates of 2 inputs, rectangular: 25 boxes marked &,
// each with its circle; a dot wherever a wire branches; every name.
TEST(CircuitSvg, EveryPartDrawn)
{
    const SampleDesign adder = SampleDesigns().front();
    const Circuit circuit = BuildCircuit(adder.sum, CircuitVariant::Nand, 2).circuit;
    const CircuitLayout layout = LayOutCircuit(circuit, adder.design, GateStyle::Rectangular);
    const std::string svg = CircuitSvg(layout);
    EXPECT_EQ(Occurrences(svg, "<path class=\"gate\""), 25);
    // The circles of the gates begin with their class and the plain ones with cx, so this count
    // and the one for the terminals and dots do not mix.
    EXPECT_EQ(Occurrences(svg, "<circle class=\"gate\""), 25);
    EXPECT_EQ(Occurrences(svg, ">&amp;</text>"), 25);
    std::size_t dots = 0;
    for (const LayoutNet& net : layout.nets) dots += net.junctions.size();
    // Without a single branch, the count of plain circles below would hold even if dots were not
    // drawn at all.
    EXPECT_GT(dots, 0u);
    // The terminals' circles, then the dots, are the plain circles.
    EXPECT_EQ(Occurrences(svg, "<circle cx="), static_cast<int>(layout.terminals.size() + dots));
    // The & signs are texts too but are not among the layout's labels, hence the 25 added.
    EXPECT_EQ(Occurrences(svg, "<text "), static_cast<int>(layout.labels.size()) + 25);
    for (const char* name : {">a</text>", ">cin</text>", ">Cout</text>", ">G25</text>"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    // The same NAND gate in the other style keeps its circle but carries no symbol, as its outline
    // alone tells its kind.
    const GateShape distinctive = ShapeOf(layout.gates.back(), GateStyle::Distinctive);
    EXPECT_TRUE(distinctive.bubble);
    EXPECT_TRUE(distinctive.symbol.empty());
}

}  // namespace
}  // namespace kalvorin::test
