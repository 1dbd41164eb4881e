// SPDX-License-Identifier: MIT
// The PLA written is read by Berkeley ABC as the cover it is: on the care
// rows, it holds every one of the design and lies within its ones and
// don't-cares. Two implication miters per design, each proven by ABC's SAT
// solver (Debian's berkeley-abc 1.01):
//
//   berkeley-abc -c "miter -i ones.pla cover.pla; dsat"      ones => cover
//   berkeley-abc -c "miter -i cover.pla allowed.pla; dsat"   cover => ones or don't-cares
//
// "UNSATISFIABLE" proves the implication for every output; ones.pla and
// allowed.pla are written here, minterm by minterm.
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "multi_output.h"
#include "pla_file.h"
#include "pla_test_support.h"

namespace kalvorin::test {
namespace {

class PlaAbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string abc = KALVORIN_ABC;
        ASSERT_TRUE(std::filesystem::exists(abc))
            << "berkeley-abc is missing: tools/ensure-deps test installs it";
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvorin-pla-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    // ABC's answer to "miter -i A B; dsat": whether A implies B.
    std::string Implies(const std::filesystem::path& a, const std::filesystem::path& b)
    {
        const std::string command =
            std::string(KALVORIN_ABC) + " -c \"miter -i " + a.string() + " " + b.string() + "; dsat\" 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[256];
        while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        if (pipe != nullptr) pclose(pipe);
        if (output.find("UNSATISFIABLE") != std::string::npos) return "implies";
        if (output.find("SATISFIABLE") != std::string::npos) return "does not imply";
        return "ABC failed: " + output;
    }

    std::filesystem::path folder_;
};

// A PLA of type f listing, minterm by minterm, the rows where each output
// is 1 (or, with the don't-cares, 1 or x).
std::string Minterms(const Design& design, bool withDontCares)
{
    const int n = static_cast<int>(design.inputs.size());
    std::string text = ".i " + std::to_string(n) + "\n.o " + std::to_string(design.outputs.size()) + "\n.ilb";
    for (const std::u16string& input : design.inputs) text += " " + std::string(input.begin(), input.end());
    text += "\n.ob";
    for (const DesignOutput& output : design.outputs)
        text += " " + std::string(output.name.begin(), output.name.end());
    text += "\n.type f\n";
    for (int r = 0; r < (1 << n); ++r) {
        std::string outputs;
        for (const DesignOutput& output : design.outputs) {
            const bool on =
                output.function.Ones().Test(r) || (withDontCares && output.function.DontCares().Test(r));
            outputs += on ? '1' : '0';
        }
        if (outputs.find('1') == std::string::npos) continue;
        for (int i = 0; i < n; ++i) text += ((r >> (n - 1 - i)) & 1) ? '1' : '0';
        text += " " + outputs + "\n";
    }
    return text + ".e\n";
}

TEST_F(PlaAbcTest, TheCoverWrittenHoldsTheOnesWithinTheDontCares)
{
    std::vector<Design> designs = {
        DesignOf(4, {u"a1", u"b1", u"c1", u"d1", u"e1", u"f1", u"g1"},
                 {"1011011111xxxxxx", "1111100111xxxxxx", "1101111111xxxxxx", "1011011011xxxxxx",
                  "1010001010xxxxxx", "1000111011xxxxxx", "0011111011xxxxxx"}),
        DesignOf(3, {u"S", u"Cout"}, {"01101001", "00010111"}),
    };
    std::mt19937 random(99);
    for (auto [inputs, outputs] : {std::pair{5, 3}, {6, 4}, {8, 2}})
        designs.push_back(RandomDesign(random, inputs, outputs));
    SharedCoverFinder finder;
    for (const Design& design : designs) {
        const PlaWrite written = WritePla(design, finder.Find(design, FormKind::SumOfProducts).cover);
        ASSERT_TRUE(written.written);
        const auto cover = Write("cover.pla", written.text);
        const auto ones = Write("ones.pla", Minterms(design, false));
        const auto allowed = Write("allowed.pla", Minterms(design, true));
        SCOPED_TRACE(written.text);
        EXPECT_EQ(Implies(ones, cover), "implies");
        EXPECT_EQ(Implies(cover, allowed), "implies");
    }
}

// The check can fail: a cover that misses a one, and one that takes a zero.
TEST_F(PlaAbcTest, AWrongCoverIsCaught)
{
    const Design adder = DesignOf(3, {u"S", u"Cout"}, {"01101001", "00010111"});
    SharedCover cover = SharedCoverFinder{}.Find(adder, FormKind::SumOfProducts).cover;
    cover.outputTerms[0].pop_back();  // S loses a.b.cin
    const auto ones = Write("ones.pla", Minterms(adder, false));
    const auto allowed = Write("allowed.pla", Minterms(adder, true));
    EXPECT_EQ(Implies(ones, Write("missing.pla", WritePla(adder, cover).text)), "does not imply");
    cover.outputTerms[0].push_back(4);  // S takes a.b
    EXPECT_EQ(Implies(Write("extra.pla", WritePla(adder, cover).text), allowed), "does not imply");
}

}  // namespace
}  // namespace kalvorin::test
