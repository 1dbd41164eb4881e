// SPDX-License-Identifier: MIT
// --compare: two equations as functions over the union of their variables,
// each checked as a single run checks it; whole outputs.
#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"

namespace kalvorin::test {
namespace {

struct CompareCase {
    const char* rule;
    std::string first;
    std::string second;
    int code;
    std::string out;
    std::string err;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.rule; }

class CompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, PrintsExactly)
{
    const CompareCase& c = GetParam();
    const CliRun run = RunCli({"--compare", c.first, c.second});
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

const std::string TooMany = "Trop de variables dans l'équation à tester ! ( 8 maxi )\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareTest,
    ::testing::Values(
        CompareCase{"same_function_other_writing", "X=(a./b)+(/a.b)", "Y=(a+b)./(a.b)", 0, "Équivalentes\n",
                    ""},
        CompareCase{"left_to_right_reading", "X=a+b.c", "Y=(a+b).c", 0, "Équivalentes\n", ""},
        CompareCase{"variables_in_another_order", "X=d./a", "X=/a.d+0", 0, "Équivalentes\n", ""},
        CompareCase{"equation_against_its_constant", "X=a+/a", "Y=1", 0, "Équivalentes\n", ""},
        // Each differing row: the variables' values, equation 1's value,
        // equation 2's, and the row's product term.
        CompareCase{"not_equivalent", "X=a+b.c", "Y=a+(b.c)", 4,
                    "Non équivalentes\n"
                    " 1 | 0 | 0 | 0 | 1 ---> a./b./c\n"
                    " 1 | 1 | 0 | 0 | 1 ---> a.b./c\n",
                    ""},
        CompareCase{"over_the_union_of_the_variables", "X=a+b", "Y=a.b+c", 4,
                    "Non équivalentes\n"
                    " 0 | 0 | 1 | 0 | 1 ---> /a./b.c\n"
                    " 0 | 1 | 0 | 1 | 0 ---> /a.b./c\n"
                    " 1 | 0 | 0 | 1 | 0 ---> a./b./c\n",
                    ""},
        CompareCase{"two_different_constants", "X=1", "X=0", 4, "Non équivalentes\n 1 | 0\n", ""},
        CompareCase{"fault_in_the_first", "X=a+X", "Y=(", 1, "",
                    "Équation 1 :\nErreur en position 5\nX=a+X\n    ^\n"},
        CompareCase{"fault_in_the_second", "X=a", "Y = a + Y", 1, "",
                    "Équation 2 :\nErreur en position 5\nY=a+Y\n    ^\n"},
        CompareCase{"too_long_second", "X=a",
                    "Y=a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a+a", 1, "",
                    "Équation 2 :\nEquation à tester trop longue ! ( maxi 60 caractères )\n"},
        CompareCase{"usage_fault_in_the_second", "X=a", "Y=\xff", 2, "",
                    "Équation 2 :\nkalvorin-cli : l'équation n'est pas un texte UTF-8 valide.\n"
                    "Essayez « kalvorin-cli --help ».\n"},
        CompareCase{
            "button_disabled_for_the_first", "X=", "X=a", 2, "",
            "Équation 1 :\nkalvorin-cli : « Résoudre » reste inactif : l'équation doit commencer par le "
            "nom du résultat, une seule lettre suivie de « = » et de l'expression (Ex : X=a+b).\n"
            "Essayez « kalvorin-cli --help ».\n"},
        CompareCase{"too_many_variables_in_one", "X=a+b+c+d+e+f+g+h+i", "Y=a", 1, "",
                    "Équation 1 :\n" + TooMany},
        // Each has at most 8; together they have 9.
        CompareCase{"too_many_variables_together", "X=a+b+c+d+e", "Y=f+g+h+i", 1, "", TooMany}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(Compare, EveryRowOfEightVariablesCanDiffer)
{
    const CliRun run = RunCli({"-e", "X=a.b.c.d.e.f.g.h", "Y=/(a.b.c.d.e.f.g.h)"});
    EXPECT_EQ(run.code, ExitNotEquivalent);
    std::size_t lines = 0;
    for (char c : run.out) lines += c == '\n';
    EXPECT_EQ(lines, 257u);
    EXPECT_TRUE(run.out.ends_with(" 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 0 ---> a.b.c.d.e.f.g.h\n"));
}

}  // namespace
}  // namespace kalvorin::test
