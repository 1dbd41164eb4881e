// SPDX-License-Identifier: MIT
// Random expression trees, written in every spelling the notation allows,
// read back to the columns the trees give themselves.
#include <algorithm>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "usual_notation.h"
#include "usual_test_support.h"
#include "usual_tree.h"

namespace kalvorin::test {
namespace {

// Writes 3000 random designs with TreeWriter, parses each text, and compares the inputs and output
// columns with those computed from the trees. Input names are compared through Lower, which folds
// ASCII letters only, because the writer varies their case at random.
std::string Lower(const std::u16string& name)
{
    std::string lower = Utf8(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return lower;
}

TEST(UsualRandomTreesTest, ColumnsAreTheTreesOwn)
{
    // The fixed seed repeats the same sequence of numbers on each run, and a failure prints the
    // text that caused it.
    std::mt19937 random(20);
    TreeWriter writer([&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); });
    for (int k = 0; k < 3000; ++k) {
        const WrittenDesign written = writer.Design();
        const UsualParse parse = ParseUsualNotation(written.text);
        ASSERT_EQ(parse.end, UsualParseEnd::Parsed) << Utf8(written.text) << "\n"
                                                    << parse.position << ": " << Utf8(parse.reason);
        // Stops here on a difference, since the loop below indexes both lists.
        ASSERT_EQ(parse.design.inputs.size(), written.inputs.size()) << Utf8(written.text);
        for (std::size_t i = 0; i < written.inputs.size(); ++i)
            EXPECT_EQ(Lower(parse.design.inputs[i]), Lower(written.inputs[i])) << Utf8(written.text);
        ASSERT_EQ(OutputColumns(parse.design), written.columns) << Utf8(written.text);
    }
}

}  // namespace
}  // namespace kalvorin::test
