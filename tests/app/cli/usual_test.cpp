// SPDX-License-Identifier: MIT
// --notation=usual at the command line: the whole output of the full adder,
// its JSON, a fault on the second line of an input, the constant outputs,
// a batch; and, in the program's notation, the notes on stderr and in JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_line_runs.h"

namespace kalvorin::test {
namespace {

using nlohmann::json;

// Two outputs in one argument, parted by a semicolon. The list after S fixes the input order, and
// letters side by side mean a product. For a=1, b=0, cin=1, S is 0 and Cout is 0 + 1·1 = 1, which
// is row 5 of the table below.
constexpr const char* Adder = "S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)";

TEST(UsualNotation, TheFullAdderGivesItsTableFormsAndSharedCover)
{
    const CliRun run = RunCli({"--notation=usual", Adder});
    ASSERT_EQ(run.code, ExitCompleted) << run.err;
    EXPECT_EQ(run.err, "");
    // Rows count upwards with the first declared input as the high bit. The comparison takes in
    // the padding too, such as the cin column widened to its three-letter name.
    EXPECT_EQ(run.out,
              "Notation usuelle : S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)\n"
              "\n"
              " a | b | cin | S | Cout\n"
              "---+---+-----+---+------\n"
              " 0 | 0 | 0   | 0 | 0\n"
              " 0 | 0 | 1   | 1 | 0\n"
              " 0 | 1 | 0   | 1 | 0\n"
              " 0 | 1 | 1   | 0 | 1\n"
              " 1 | 0 | 0   | 1 | 0\n"
              " 1 | 0 | 1   | 0 | 1\n"
              " 1 | 1 | 0   | 0 | 1\n"
              " 1 | 1 | 1   | 1 | 1\n"
              "\n"
              "Somme minimale : S=(/a./b.cin)+(/a.b./cin)+(a./b./cin)+(a.b.cin)\n"
              "Produit minimal : S=(a+b+cin).(a+/b+/cin).(/a+b+/cin).(/a+/b+cin)\n"
              "Somme minimale : Cout=(a.b)+(a.cin)+(b.cin)\n"
              "Produit minimal : Cout=(a+b).(a+cin).(b+cin)\n"
              "\n"
              "Couverture commune : 7 termes, 18 littéraux\n"
              "  /a./b.cin : S\n  /a.b./cin : S\n  a./b./cin : S\n  a.b.cin : S\n"
              "  a.b : Cout\n  a.cin : Cout\n  b.cin : Cout\n");
    // The short option with a separate value must give the same bytes as the long one.
    EXPECT_EQ(RunCli({"-n", "usual", Adder}).out, run.out);
}

// Each printed form, read again in the usual notation with the same
// declaration, gives its output's column on every care row.
TEST(UsualNotation, FormsReadBackAsTheirOutputs)
{
    // The inputs differ in kind: two outputs at once, row lists with ranges and open rows,
    // numbered names with a trailing complement, and a list of zeros. The second has the column
    // 1011011111xxxxxx, and M(0) over two inputs gives 0111.
    for (const char* input : {Adder, "A(w, x, y, z) = m(0, 2, 3, 5-9) + d(10-15)",
                              "F = x1 x2' + x3 ^ x1", "G(p, q) = M(0)"}) {
        const json object = json::parse(RunCli({"-n", "usual", "--json", input}).out);
        ASSERT_EQ(object.at("outcome"), "completed") << input;
        std::string declaration;
        for (const json& name : object.at("variables")) {
            // Joins the names as in "a, b, cin". A minimal form may lack an input or name them in
            // another order; declaring them all keeps the number and order of rows, without which
            // the columns could not be compared by index.
            declaration += (declaration.empty() ? "" : ", ") + name.get<std::string>();
        }
        for (const json& output : object.at("outputs")) {
            for (const char* side : {"sop", "pos"}) {
                std::string form = output.at("minimal").at(side);
                const std::string name = output.at("name");
                // The form begins with its output's name, so cutting that off leaves the equals
                // sign and what follows. Cout=(a.b)+(a.cin)+(b.cin) becomes Cout(a, b,
                // cin)=(a.b)+(a.cin)+(b.cin).
                const std::string again = name + "(" + declaration + ")" + form.substr(name.size());
                const json back = json::parse(RunCli({"-n", "usual", "--json", again}).out);
                ASSERT_EQ(back.at("outcome"), "completed") << again;
                const std::string wanted = output.at("column");
                const std::string got = back.at("outputs").at(0).at("column");
                for (std::size_t row = 0; row < wanted.size(); ++row) {
                    // An open row may come back as 0 or 1, since the form had to choose; the
                    // others must match.
                    if (wanted[row] != 'x') {
                        EXPECT_EQ(got[row], wanted[row]) << again << " row " << row;
                    }
                }
            }
        }
    }
}

TEST(UsualNotation, TheJsonObjectOfAnInput)
{
    const json object = json::parse(RunCli({"-n", "usual", "--json", "--minimal=sum", Adder}).out);
    EXPECT_EQ(object.at("notation"), "usual");
    EXPECT_EQ(object.at("exit"), 0);
    EXPECT_EQ(object.at("variables"), (json{"a", "b", "cin"}));
    // Equality of the whole object also shows that --minimal=sum leaves no product form behind.
    EXPECT_EQ(object.at("outputs").at(1),
              (json{{"name", "Cout"}, {"column", "00010111"}, {"minimal", {{"sop", "Cout=(a.b)+(a.cin)+(b.cin)"}}}}));
    EXPECT_EQ(object.at("shared").at("term_count"), 7);
}

TEST(UsualNotation, AFaultShowsItsLineCaretAndReason)
{
    const CliRun run = RunCli({"-n", "usual", "S = a + b\nT = [a + b)"});
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.out, "");
    // The position counts from 1 through the whole input, line break included: 9 characters and
    // the break make 10, and the bracket is the 11th of its line, hence 21. The caret counts
    // within the line, so 10 spaces precede it.
    EXPECT_EQ(run.err, "Erreur en position 21\nT = [a + b)\n          ^\n« ) » ferme un « [ ».\n");

    const json object = json::parse(RunCli({"-n", "usual", "--json", "X = [a + b)"}).out);
    EXPECT_EQ(object.at("outcome"), "position");
    EXPECT_EQ(object.at("position"), 11);
    EXPECT_EQ(object.at("reason"), "« ) » ferme un « [ ».");

    // A constant names no input and has an exit code of its own. Typing in a table with -t and an
    // unknown notation name are both usage errors.
    const CliRun constant = RunCli({"-n", "usual", "S = 1"});
    EXPECT_EQ(constant.code, ExitNoVariable);
    EXPECT_EQ(RunCli({"-n", "usual", "-t", "X=ab"}).code, ExitUsage);
    EXPECT_EQ(RunCli({"--notation=textbook", "X=a"}).code, ExitUsage);
}

TEST(UsualNotation, StepsDeriveEachOutputWithOneLetterPerInput)
{
    const CliRun run = RunCli({"-n", "usual", "--steps", Adder});
    ASSERT_EQ(run.code, ExitCompleted) << run.err;
    // The steps work with one letter per input, so cin appears there as c and the legend has to
    // say so.
    EXPECT_NE(run.out.find("\nDans les étapes, les entrées sont nommées a = a, b = b, c = cin.\n"), std::string::npos);
    for (const char* title : {"Somme minimale de S par", "Produit minimal de S par", "Somme minimale de Cout par",
                              "Produit minimal de Cout par"}) {
        // The two line breaks before each title check that a blank line sets the derivations
        // apart.
        EXPECT_NE(run.out.find(std::string("\n\n") + title), std::string::npos) << title;
    }
    const json object = json::parse(RunCli({"-n", "usual", "--steps", "--json", Adder}).out);
    const json& cout = object.at("outputs").at(1).at("steps").at("sum");
    // The three primes are a.b, a.cin and b.cin. Each is the only one to cover some row, 110, 101
    // and 011 in turn, so all are essential and just one solution is left.
    EXPECT_EQ(cout.at("primes").size(), 3u);
    EXPECT_EQ(cout.at("essentials").size(), 3u);
    EXPECT_EQ(cout.at("solution_count"), 1);
    // With one-letter names the tables use them, and there is no legend.
    EXPECT_EQ(RunCli({"-n", "usual", "--steps", "S = a ^ b"}).out.find("Dans les étapes"), std::string::npos);
}

// Absorption and the consensus theorem, which the program's notation reads
// left to right and so gets wrong, hold in the usual notation.
TEST(UsualNotation, CompareTakesTheUsualReading)
{
    // Read from left to right, a + a b would be (a + a).b, that is a.b, which differs from a at
    // a=1, b=0.
    EXPECT_EQ(RunCli({"-n", "usual", "--compare", "X = a + a b", "Y = a"}).out, "Équivalentes\n");
    // The term b c adds nothing: where it is 1, either a is 1 and a b covers it, or a is 0 and a'
    // c does.
    EXPECT_EQ(RunCli({"-n", "usual", "--compare", "X = a b + a' c + b c", "Y = a b + a' c"}).code, ExitCompleted);
    // The two declarations list the inputs in opposite orders, so they have to be matched by name.
    // The table keeps the first one's order, and XOR and OR differ only where both inputs are 1.
    const CliRun differ = RunCli({"-n", "usual", "--compare", "S(a, cin) = a ^ cin", "T(cin, a) = a + cin"});
    EXPECT_EQ(differ.code, ExitNotEquivalent);
    EXPECT_EQ(differ.out, "Non équivalentes\n a | cin | S | T\n 1 | 1   | 0 | 1 ---> a.cin\n");
    // A don't-care row is no difference.
    EXPECT_EQ(RunCli({"-n", "usual", "--compare", "F(a, b) = m(3) + d(0)", "G = a b + a' b'"}).code, ExitCompleted);
    const json object = json::parse(RunCli({"-n", "usual", "--compare", "--json", "S = a", "T = b"}).out);
    // Neither side names both inputs, so the comparison runs over the two together; S and T then
    // differ at 01 and 10.
    EXPECT_EQ(object.at("variables"), (json{"a", "b"}));
    EXPECT_EQ(object.at("differences").size(), 2u);
    // Each side of a comparison must have one output; the first here has two.
    EXPECT_EQ(RunCli({"-n", "usual", "--compare", "S = a; T = b", "U = a"}).code, ExitUsage);
}

TEST(UsualNotation, ABatchReadsOneInputPerLine)
{
    // The fault on the second line decides the exit code but does not suppress the first line's
    // result.
    const CliRun run = RunCli({"-n", "usual", "-f-", "--json"}, {"S = a ^ b", "T = (a"});
    EXPECT_EQ(run.code, ExitReported);
    // Each input gives one object on its own line, so the first line break separates the two. The
    // second parse would throw if anything but white space followed its object.
    const std::size_t end = run.out.find('\n');
    const json first = json::parse(run.out.substr(0, end));
    const json second = json::parse(run.out.substr(end + 1));
    EXPECT_EQ(first.at("outputs").at(0).at("column"), "0110");
    EXPECT_EQ(second.at("outcome"), "position");
}

TEST(ProgramNotes, AnEquationThatReadsOtherwiseIsToldOnStderr)
{
    const CliRun plain = RunCli({"X=(a+b).c"});
    const CliRun noted = RunCli({"X=a+b.c"});
    ASSERT_EQ(noted.code, ExitCompleted);
    EXPECT_EQ(plain.err, "") << "both readings agree";
    EXPECT_EQ(noted.err,
              "Remarque : lue de gauche à droite, a+b.c vaut (a+b).c ; en notation usuelle ce serait a+(b.c)\n");
    // The first line is left out because it repeats the equation as typed, which differs between
    // the two runs.
    EXPECT_EQ(noted.out.substr(noted.out.find('\n')), plain.out.substr(plain.out.find('\n')))
        << "the same function: the same listing past the title";

    const json object = json::parse(RunCli({"--json", "X=~(a.b)"}).out);
    ASSERT_EQ(object.at("notes").size(), 1u);
    EXPECT_NE(object.at("notes").at(0).get<std::string>().find("« ~ »"), std::string::npos);

    const CliRun batch = RunCli({"-f-"}, {"X=a", "X=a+b.c"});
    EXPECT_EQ(batch.err.substr(0, 23), "Remarque (ligne 2) : lu");
}

}  // namespace
}  // namespace kalvorin::test
