// SPDX-License-Identifier: MIT
// --column (the rows' values given in advance, with don't-cares) and
// --minimal (the exact minimal forms after a completed listing): whole
// outputs, and every way a column can be wrong.
#include <deque>
#include <random>

#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"

namespace kalvorin::test {
namespace {

// The whole text of a usage fault: the program's name, the message and the hint about --help.
// Reports with a position, the limit on variables and the message about a missing variable are
// written out in their cases, as they have neither the name nor the hint.
std::string Fault(std::string_view message)
{
    return "kalvorin-cli : " + std::string(message) + "\nEssayez « kalvorin-cli --help ».\n";
}

// Gives the same random values twice, once as typed answers and once as a column, and expects the
// same standard output. The typed run serves as the reference, so no listing has to be written
// here.
TEST(Column, WithoutDontCaresPrintsWhatTheSameAnswersPrint)
{
    // A fixed seed, so the same columns are tried on every run.
    std::mt19937 random(99);
    // The headings go from one variable to eight, the most the program accepts, which makes 256
    // rows. They also cover blanks and variables that are not in alphabetical order.
    for (const std::string heading : {"X=a", "X=ab", "T = c b a", "X=abcd", "Q=hgfedcba"}) {
        std::size_t variables = 0;
        // Counts the small letters after the result's name. In "T = c b a" the part from the third
        // character is "= c b a"; the sign and the blanks do not count, which leaves 3. A heading
        // added to the list must use small letters and name each variable once, or the count will
        // not match the table.
        for (char c : heading.substr(2)) variables += c >= 'a' && c <= 'z';
        std::string column;
        std::deque<std::string> answers;
        // A table has two to the power of the number of variables as rows: 3 variables give 8, so
        // 8 values are drawn.
        for (std::size_t row = 0; row < (std::size_t{1} << variables); ++row) {
            // The & binds tighter than the ?:, so the lowest bit of the number chooses the
            // character. The same character is then stored as an answer, which keeps both inputs
            // equal row by row.
            column += random() & 1u ? '1' : '0';
            answers.emplace_back(1, column.back());
        }
        const CliRun asked = RunCli({"--table", heading}, answers);
        const CliRun given = RunCli({"--table", "--column", column, heading});
        // Stops the test when the reference itself fails: two failed runs could have equal, empty
        // outputs and the comparison below would prove nothing.
        ASSERT_EQ(asked.code, ExitCompleted) << heading;
        EXPECT_EQ(given.code, ExitCompleted) << heading;
        EXPECT_EQ(given.out, asked.out) << heading;
        EXPECT_EQ(given.err, "") << "no prompt when the values are given";
    }
}

// A command line and everything it must write to standard output. The views point to string
// literals, so they stay valid when GoogleTest copies the case. The rule also names the generated
// test and must be unique among the cases.
struct OutputCase {
    const char* rule;
    std::vector<std::string_view> arguments;
    std::string out;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// OutputCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.rule; }

// The fixture is empty because a case carries all that a run needs; it ties the test body to the
// list of cases by its name.
class WholeOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(WholeOutputTest, PrintsExactly)
{
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.out, GetParam().out);
    // a+b.c reads otherwise in the usual notation: the note is the one word on stderr.
    const bool noted = std::string_view(GetParam().arguments.back()) == "X=a+b.c";
    // Standard error is compared even when nothing is expected, so a stray message fails any case.
    // The remark matters because the two readings differ: with a=1, b=0 and c=0, (a+b).c is 0 but
    // a+(b.c) is 1.
    EXPECT_EQ(run.err, noted ? "Remarque : lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce "
                               "serait a+(b.c)\n"
                             : "");
}

// Shared by the cases that tabulate X=ab. The head shows the result's name twice and all the
// variables, so a case with another result, such as F=ab, has to write its own.
const std::string AbHead =
    "Table de vérité :\n"
    "\n"
    " a | b | X                            NON X\n"
    "---+---+---\n";

// Where --minimal is given, its two lines come after the usual result and an empty line, and may
// differ from it. For 01x1 the usual result is F=a+b, which makes the free row (1,0) a 1; the
// minimal form takes it as 0 and needs only b. A constant is judged on the rows that have a value:
// 1x11 gives 1, while xxxx, with no such row, gives 0 like 0000. A dash in the column is printed
// as x.
INSTANTIATE_TEST_SUITE_P(Outputs, WholeOutputTest,
                         ::testing::Values(
                             // An x row ends after its value and is in neither sum; the ones are
                             // 3 of 6 care rows, not more than half, so the ones are simplified.
                             OutputCase{"column_with_dont_cares",
                                        {"-t", "-c", "01x1x010", "X=abc"},
                                        "Table de vérité :\n"
                                        "\n"
                                        " a | b | c | X                            NON X\n"
                                        "---+---+---+---\n"
                                        " 0 | 0 | 0 | 0 ------------------------> /a./b./c\n"
                                        " 0 | 0 | 1 | 1 ---> /a./b.c\n"
                                        " 0 | 1 | 0 | x\n"
                                        " 0 | 1 | 1 | 1 ---> /a.b.c\n"
                                        " 1 | 0 | 0 | x\n"
                                        " 1 | 0 | 1 | 0 ------------------------> a./b.c\n"
                                        " 1 | 1 | 0 | 1 ---> a.b./c\n"
                                        " 1 | 1 | 1 | 0 ------------------------> a.b.c\n"
                                        "\n"
                                        "X=(/a.c)+(a.b./c)\n"},
                             OutputCase{"dash_is_a_dont_care_too",
                                        {"-t", "-c", "0-11", "X=ab"},
                                        AbHead + " 0 | 0 | 0 ------------------------> /a./b\n"
                                                 " 0 | 1 | x\n"
                                                 " 1 | 0 | 1 ---> a./b\n"
                                                 " 1 | 1 | 1 ---> a.b\n"
                                                 "\n"
                                                 "X=/(/X)=a+b\n"},
                             OutputCase{"minimal_after_an_equation",
                                        {"--minimal", "X=a+b.c"},
                                        "Equation à tester : X=a+b.c\n"
                                        "\n"
                                        " a | b | c | X                            NON X\n"
                                        "---+---+---+---\n"
                                        " 0 | 0 | 0 | 0 ------------------------> /a./b./c\n"
                                        " 0 | 0 | 1 | 0 ------------------------> /a./b.c\n"
                                        " 0 | 1 | 0 | 0 ------------------------> /a.b./c\n"
                                        " 0 | 1 | 1 | 1 ---> /a.b.c\n"
                                        " 1 | 0 | 0 | 0 ------------------------> a./b./c\n"
                                        " 1 | 0 | 1 | 1 ---> a./b.c\n"
                                        " 1 | 1 | 0 | 0 ------------------------> a.b./c\n"
                                        " 1 | 1 | 1 | 1 ---> a.b.c\n"
                                        "\n"
                                        "X=c.(b+a)\n"
                                        "\n"
                                        "Somme minimale : X=(a.c)+(b.c)\n"
                                        "Produit minimal : X=(a+b).c\n"},
                             // The greedy result goes through /(/X); the minimal forms are still X's.
                             OutputCase{"minimal_after_the_complement",
                                        {"-m", "x=a+b"},
                                        "Equation à tester : X=a+b\n"
                                        "\n"
                                        " a | b | X                            NON X\n"
                                        "---+---+---\n"
                                        " 0 | 0 | 0 ------------------------> /a./b\n"
                                        " 0 | 1 | 1 ---> /a.b\n"
                                        " 1 | 0 | 1 ---> a./b\n"
                                        " 1 | 1 | 1 ---> a.b\n"
                                        "\n"
                                        "X=/(/X)=a+b\n"
                                        "\n"
                                        "Somme minimale : X=a+b\n"
                                        "Produit minimal : X=a+b\n"},
                             OutputCase{"minimal_with_dont_cares",
                                        {"-tm", "-c", "01x1", "F=ab"},
                                        "Table de vérité :\n"
                                        "\n"
                                        " a | b | F                            NON F\n"
                                        "---+---+---\n"
                                        " 0 | 0 | 0 ------------------------> /a./b\n"
                                        " 0 | 1 | 1 ---> /a.b\n"
                                        " 1 | 0 | x\n"
                                        " 1 | 1 | 1 ---> a.b\n"
                                        "\n"
                                        "F=/(/F)=a+b\n"
                                        "\n"
                                        "Somme minimale : F=b\n"
                                        "Produit minimal : F=b\n"},
                             OutputCase{"minimal_of_the_constant_zero",
                                        {"-tm", "-c", "0000", "X=ab"},
                                        AbHead + " 0 | 0 | 0 ------------------------> /a./b\n"
                                                 " 0 | 1 | 0 ------------------------> /a.b\n"
                                                 " 1 | 0 | 0 ------------------------> a./b\n"
                                                 " 1 | 1 | 0 ------------------------> a.b\n"
                                                 "\n"
                                                 "X=0\n"
                                                 "\n"
                                                 "Somme minimale : X=0\n"
                                                 "Produit minimal : X=0\n"},
                             OutputCase{"constant_one_on_the_care_rows",
                                        {"-tm", "-c", "1x11", "X=ab"},
                                        AbHead + " 0 | 0 | 1 ---> /a./b\n"
                                                 " 0 | 1 | x\n"
                                                 " 1 | 0 | 1 ---> a./b\n"
                                                 " 1 | 1 | 1 ---> a.b\n"
                                                 "\n"
                                                 "X=1\n"
                                                 "\n"
                                                 "Somme minimale : X=1\n"
                                                 "Produit minimal : X=1\n"},
                             OutputCase{"every_row_a_dont_care",
                                        {"-tm", "-c", "xxxx", "X=ab"},
                                        AbHead + " 0 | 0 | x\n"
                                                 " 0 | 1 | x\n"
                                                 " 1 | 0 | x\n"
                                                 " 1 | 1 | x\n"
                                                 "\n"
                                                 "X=0\n"
                                                 "\n"
                                                 "Somme minimale : X=0\n"
                                                 "Produit minimal : X=0\n"}),
                         [](const auto& info) { return std::string(info.param.rule); });

// The minimal forms follow a completed listing only. With -m a report keeps exactly the text it
// has without the option, and a table broken off after one answer of four leaves standard output
// empty.
TEST(Minimal, NothingIsAddedToAFault)
{
    const CliRun report = RunCli({"-m", "X=A+X"});
    EXPECT_EQ(report.code, ExitReported);
    EXPECT_EQ(report.out, "");
    EXPECT_EQ(report.err, "Erreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n");
    const CliRun interrupted = RunCli({"-tm", "X=ab"}, {"1"});
    EXPECT_EQ(interrupted.code, ExitReported);
    EXPECT_EQ(interrupted.out, "");
}

// A heading and a column with the code and the whole message they must give. The code is part of
// the case because a faulty heading keeps the code of a single run, 1 or 3, where a faulty column
// gives the usage code.
struct ColumnFaultCase {
    const char* rule;
    std::string heading;
    std::string column;
    // Compared with the named exit constants, not with plain numbers.
    int code;
    // The whole of standard error; a second message after the first would make the comparison
    // fail.
    std::string err;
};

// Must stay in the namespace of ColumnFaultCase, where GoogleTest looks for it; failures then show
// the rule's name.
void PrintTo(const ColumnFaultCase& c, std::ostream* os) { *os << c.rule; }

class ColumnFaultTest : public ::testing::TestWithParam<ColumnFaultCase> {};

// Several cases hold more than one fault, and the exact comparison of standard error makes sure
// that only the first is told. Nothing of the table may be printed, even when the opening values
// of the column are good.
TEST_P(ColumnFaultTest, ReportsTheFirstFault)
{
    const ColumnFaultCase& c = GetParam();
    // The column is always passed, even when it is empty: the empty argument is then the value of
    // -c and is reported as a missing column, instead of prompts being shown. It comes before the
    // heading on the command line, yet the heading is checked first.
    const CliRun run = RunCli({"-t", "-c", c.column, c.heading});
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
}

// The checks run in a fixed order: heading, then the characters of the column, then their number.
// "01é" is also one value short of four rows, but the message names é. Positions start at 1 and
// count characters: the 2 in "0120" is at position 3. A capital X is refused although x is
// accepted. The column "012" for X=aX has a wrong character and a wrong length, but only the
// heading's fault at position 4 is reported. One value or one variable takes the singular in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Faults, ColumnFaultTest,
    ::testing::Values(
        ColumnFaultCase{"too_short", "X=ab", "011", ExitUsage,
                        Fault("la colonne donne 3 valeurs, mais la table de 2 variables a 4 lignes.")},
        ColumnFaultCase{"too_long", "X=ab", "01100", ExitUsage,
                        Fault("la colonne donne 5 valeurs, mais la table de 2 variables a 4 lignes.")},
        ColumnFaultCase{"one_value_for_one_variable", "X=a", "1", ExitUsage,
                        Fault("la colonne donne 1 valeur, mais la table de 1 variable a 2 lignes.")},
        ColumnFaultCase{"empty", "X=ab", "", ExitUsage,
                        Fault("il manque la colonne des valeurs : la table de 2 variables a 4 lignes.")},
        ColumnFaultCase{"digit_two", "X=ab", "0120", ExitUsage,
                        Fault("la colonne ne prend que 0, 1, x ou - : « 2 » à la position 3.")},
        ColumnFaultCase{"capital_x", "X=ab", "0X10", ExitUsage,
                        Fault("la colonne ne prend que 0, 1, x ou - : « X » à la position 2.")},
        ColumnFaultCase{"blank", "X=ab", "01 10", ExitUsage,
                        Fault("la colonne ne prend que 0, 1, x ou - : «   » à la position 3.")},
        ColumnFaultCase{"accented_letter", "X=ab", "01é", ExitUsage,
                        Fault("la colonne ne prend que 0, 1, x ou - : « é » à la position 3.")},
        ColumnFaultCase{"byte_that_is_not_utf8", "X=ab", "0\xff", ExitUsage,
                        Fault("la colonne ne prend que 0, 1, x ou - : un octet qui n'est pas de l'UTF-8 à la "
                              "position 2.")},
        // The heading is checked first, as a single run checks it.
        ColumnFaultCase{"heading_fault_at_a_position", "X=aX", "012", ExitReported,
                        "Erreur en position 4\nX=aX\n   ^\nLe résultat « X » ne peut pas être aussi une variable.\n"},
        ColumnFaultCase{"heading_with_too_many_variables", "X=abcdefghi", "2", ExitReported,
                        "Trop de variables dans l'équation à tester ! ( 8 maxi )\n"},
        ColumnFaultCase{"heading_without_variable", "X=1", "01", ExitNoVariable,
                        "L'équation n'a aucune variable : il n'y a pas de table de vérité à lister.\n"},
        ColumnFaultCase{
            "heading_on_which_the_button_stays_disabled", "=ab", "0110", ExitUsage,
            Fault("« Résoudre » reste inactif : l'équation doit commencer par le nom du résultat, "
                  "une seule lettre suivie de « = » et de l'expression (Ex : X=a+b).")}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
