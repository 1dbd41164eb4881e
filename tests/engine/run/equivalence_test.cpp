// SPDX-License-Identifier: MIT
// The simplified equation always has the table it was made from: every
// function of 1 to 4 variables, and a seeded sample of 5 to 8, entered in
// table mode and read back through the tests' reference evaluator.
#include <random>

#include <gtest/gtest.h>

#include "engine_test.h"
#include "run/equation_text_p.h"
#include "run/syntax_check_p.h"

namespace kalvorin::test {
namespace {

const std::string Letters = "ABCDEFGH";

class EquivalenceTest : public EngineTest {
protected:
    // Enters the table (one '0'/'1' per row) and checks the printed result.
    void CheckFunction(const std::string& table, std::size_t n)
    {
        host = ScriptedHost{};
        for (char value : table) host.answers.emplace_back(1, static_cast<char16_t>(value));
        const std::string variables = Letters.substr(0, n);
        Solve(u"X=" + std::u16string(variables.begin(), variables.end()), false);
        ASSERT_EQ(outcome, CompletedRun) << "table " << table;
        ASSERT_EQ(run.RowValues(), table);

        const std::u16string expression = ResultExpression(table.size());
        std::u16string kept;
        for (const std::u16string& line : run.ResultLines()) kept += line;
        EXPECT_EQ(kept.substr(kept.rfind(u'=') + 1), expression) << "table " << table;
        ASSERT_EQ(CheckSyntax(u"X=" + NormalizeEquation(expression)), 0) << "table " << table;
        EXPECT_EQ(ExpressionValues(NormalizeEquation(expression), variables), table)
            << "table " << table << " gave " << std::string(expression.begin(), expression.end());
    }

    // The result lines joined (they are wrapped at "+"), after the last "=".
    std::u16string ResultExpression(std::size_t rows) const
    {
        const auto& lines = host.Lines();
        std::u16string joined;
        for (std::size_t i = 4 + rows + 1; i < lines.size(); ++i) joined += lines[i];
        return joined.substr(joined.rfind(u'=') + 1);
    }
};

TEST_F(EquivalenceTest, EveryFunctionOfOneToFourVariables)
{
    for (std::size_t n = 1; n <= 4; ++n) {
        const std::size_t rows = std::size_t{1} << n;
        for (std::uint32_t function = 0; function < (1u << rows); ++function) {
            std::string table;
            for (std::size_t row = 0; row < rows; ++row) table += (function >> row) & 1u ? '1' : '0';
            CheckFunction(table, n);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(EquivalenceTest, SeededSampleOfFiveToEightVariables)
{
    std::mt19937 random(20161101);
    const double densities[] = {0.05, 0.25, 0.5, 0.75, 0.95};
    for (std::size_t n = 5; n <= 8; ++n) {
        const std::size_t rows = std::size_t{1} << n;
        for (int sample = 0; sample < 1000; ++sample) {
            std::bernoulli_distribution one(densities[sample % 5]);
            std::string table;
            for (std::size_t row = 0; row < rows; ++row) table += one(random) ? '1' : '0';
            CheckFunction(table, n);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
