// SPDX-License-Identifier: MIT
// --compare: two equations as functions over the union of their variables,
// each checked as a single run checks it; whole outputs.
#include <cctype>
#include <sstream>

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
        // A heading over the columns, then each differing row: the variables'
        // values, equation 1's value, equation 2's, and the row's product term.
        CompareCase{"not_equivalent", "X=a+b.c", "Y=a+(b.c)", 4,
                    "Non équivalentes\n"
                    " a | b | c | X | Y\n"
                    " 1 | 0 | 0 | 0 | 1 ---> a./b./c\n"
                    " 1 | 1 | 0 | 0 | 1 ---> a.b./c\n",
                    ""},
        CompareCase{"over_the_union_of_the_variables", "X=a+b", "Y=a.b+c", 4,
                    "Non équivalentes\n"
                    " a | b | c | X | Y\n"
                    " 0 | 0 | 1 | 0 | 1 ---> /a./b.c\n"
                    " 0 | 1 | 0 | 1 | 0 ---> /a.b./c\n"
                    " 1 | 0 | 0 | 1 | 0 ---> a./b./c\n",
                    ""},
        // Two equal result names (the listing writes them in capitals) are
        // told apart by the equation's number, the letter over its column.
        CompareCase{"same_result_names", "x=a", "X=/a", 4,
                    "Non équivalentes\n"
                    " a | X1| X2\n"
                    " 0 | 0 | 1 ---> /a\n"
                    " 1 | 1 | 0 ---> a\n",
                    ""},
        CompareCase{"two_different_constants", "X=1", "X=0", 4, "Non équivalentes\n X1| X2\n 1 | 0\n", ""},
        CompareCase{"constants_of_two_names", "X=1", "Y=0", 4, "Non équivalentes\n X | Y\n 1 | 0\n", ""},
        CompareCase{"fault_in_the_first", "X=a+X", "Y=(", 1, "",
                    "Équation 1 :\nErreur en position 5\nX=a+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n"},
        CompareCase{"fault_in_the_second", "X=a", "Y = a + Y", 1, "",
                    "Équation 2 :\nErreur en position 5\nY=a+Y\n    ^\nLe résultat « Y » ne peut pas être aussi une variable.\n"},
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
    EXPECT_EQ(lines, 258u);
    EXPECT_TRUE(run.out.starts_with("Non équivalentes\n a | b | c | d | e | f | g | h | X | Y\n"));
    EXPECT_TRUE(run.out.ends_with(" 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 1 | 0 ---> a.b.c.d.e.f.g.h\n"));
}

// Each name of the heading stands over its column: its bars are a row's bars,
// and a row's value stands under a letter of the heading.
TEST(Compare, HeadingSitsOverTheColumns)
{
    for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
             {"X=a", "Y=/a"}, {"X=a", "X=/a"}, {"F=a.b+c", "G=a+e./h"}, {"Z=1", "Z=a.b.c.d.e.f.g.h"}}) {
        const CliRun run = RunCli({"-e", first, second});
        std::istringstream lines(run.out);
        std::string heading;
        std::string row;
        std::getline(lines, heading);  // Non équivalentes
        std::getline(lines, heading);
        ASSERT_TRUE(std::getline(lines, row)) << run.out;
        const std::size_t columns = std::min(row.find(" ---> "), row.size());
        const std::string shown = first + " " + second + "\n" + heading + "\n" + row;
        ASSERT_GE(heading.size(), columns) << shown;
        EXPECT_LE(heading.size(), columns + 1) << shown;  // a number after the last name at most
        for (std::size_t i = 0; i < columns; ++i) {
            EXPECT_EQ(heading[i] == '|', row[i] == '|') << shown;
            if (row[i] == '0' || row[i] == '1') {
                EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(heading[i]))) << shown;
            }
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
