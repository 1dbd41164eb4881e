// SPDX-License-Identifier: MIT
// What a completed run writes after its listing when asked: one side of the
// minimal forms, every minimal form (--all), the time limit's note, the gate
// list (--circuit) and the steps (--steps), as text and as JSON. Forms and
// circuits are checked by their values, not by their text: each printed form
// is run again as an equation, each JSON circuit is evaluated here.
#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_line_runs.h"
#include "output_forms.h"

namespace kalvorin::test {
namespace {

using nlohmann::json;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The lines that begin with `prefix`, without it.
std::vector<std::string> LinesAfter(const std::string& text, std::string_view prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(text)) {
        if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
    }
    return found;
}

json JsonOf(const std::vector<std::string_view>& arguments)
{
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.code, ExitCompleted) << run.err;
    return json::parse(run.out);
}

// A form as the command line writes it, read as the program reads its
// equations: AND and OR of one rank, from left to right; '/' negates the
// operand after it; a..h are the variables of the table, a first.
class FormReader {
public:
    FormReader(std::string_view text, int variables, int row) : text_(text), n_(variables), row_(row) {}
    bool Expression()
    {
        bool value = Operand();
        while (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '.')) {
            const char op = text_[at_++];
            const bool right = Operand();
            value = op == '+' ? value || right : value && right;
        }
        return value;
    }

private:
    bool Operand()
    {
        const char c = text_.at(at_++);
        if (c == '/') return !Operand();
        if (c == '(') {
            const bool value = Expression();
            EXPECT_EQ(text_.at(at_++), ')');
            return value;
        }
        if (c == '0' || c == '1') return c == '1';
        return (row_ >> (n_ - 1 - (c - 'a'))) & 1;
    }

    std::string_view text_;
    int n_;
    int row_;
    std::size_t at_ = 0;
};

// The form has the column's value on every row that is not a don't-care.
void ExpectFormGives(const std::string& form, const std::string& column)
{
    const int n = std::countr_zero(column.size());
    ASSERT_TRUE(form.starts_with("X=")) << form;
    for (std::size_t row = 0; row < column.size(); ++row) {
        if (column[row] == 'x') continue;
        FormReader reader(std::string_view(form).substr(2), n, static_cast<int>(row));
        EXPECT_EQ(reader.Expression(), column[row] == '1') << form << " row " << row;
    }
}

TEST(MinimalSides, OneSideWritesOnlyItsLine)
{
    const CliRun both = RunCli({"-m", "X=(a+/b).(/a+b)"});
    const CliRun sum = RunCli({"--minimal=sum", "X=(a+/b).(/a+b)"});
    const CliRun product = RunCli({"--minimal=product", "X=(a+/b).(/a+b)"});
    ASSERT_EQ(both.code, ExitCompleted);
    const std::vector<std::string> lines = Lines(both.out);
    const std::string sumLine = lines[lines.size() - 2];
    const std::string productLine = lines.back();
    ASSERT_TRUE(sumLine.starts_with("Somme minimale : ")) << both.out;
    const std::string listing = both.out.substr(0, both.out.size() - sumLine.size() - productLine.size() - 2);
    EXPECT_EQ(sum.out, listing + sumLine + "\n");
    EXPECT_EQ(product.out, listing + productLine + "\n");

    const json sumJson = JsonOf({"--json", "--minimal=sum", "X=(a+/b).(/a+b)"});
    EXPECT_EQ(sumJson.at("minimal"), (json{{"sop", "X=(/a./b)+(a.b)"}}));
    const json productJson = JsonOf({"--json", "--minimal=product", "X=(a+/b).(/a+b)"});
    EXPECT_EQ(productJson.at("minimal"), (json{{"pos", "X=(a+/b).(/a+b)"}}));
}

// The rows that leave 1 when divided by 5, in 8 variables: the sum is found
// at once, the product takes minutes. Asked for the sum alone, no notation waits for the product
// (if one did, the test would end on its timeout).
TEST(MinimalSides, OneSideDoesNotWaitForTheOther)
{
    std::string column;
    std::string rows;
    std::string pla = ".i 8\n.o 1\n";
    for (int row = 0; row < 256; ++row) {
        column += row % 5 == 1 ? '1' : '0';
        if (row % 5 != 1) continue;
        rows += (rows.empty() ? "" : ",") + std::to_string(row);
        for (int bit = 7; bit >= 0; --bit) pla += (row >> bit) & 1 ? '1' : '0';
        pla += " 1\n";
    }
    const std::string columnOption = "--column=" + column;
    const std::string usual = "F(a,b,c,d,e,f,g,h) = m(" + rows + ")";
    const CliRun table = RunCli({"--table", "--minimal=sum", columnOption, "X=abcdefgh"});
    const CliRun named = RunCli({"-n", "usual", "--minimal=sum", usual});
    const CliRun file = RunCli({"--pla=-", "--minimal=sum"}, {pla + ".e"});
    for (const CliRun* run : {&table, &named, &file}) {
        ASSERT_EQ(run->code, ExitCompleted) << run->err;
        const std::vector<std::string> sums = LinesAfter(run->out, "Somme minimale : ");
        ASSERT_EQ(sums.size(), 1u) << run->out;
        // No two such rows are neighbours (no power of 2 is a multiple of
        // 5): the sum is the 51 ones.
        EXPECT_EQ(std::count(sums[0].begin(), sums[0].end(), '('), 51) << sums[0];
        EXPECT_TRUE(LinesAfter(run->out, "Produit minimal : ").empty()) << run->out;
    }
}

// The other side is still found where an export or the circuit needs it.
TEST(MinimalSides, SidesToSearch)
{
    struct Case {
        MinimalSides asked;
        bool exports;
        std::optional<CircuitVariant> circuit;
        MinimalSides searched;
    };
    const Case cases[] = {
        {MinimalSides::Sum, false, std::nullopt, MinimalSides::Sum},
        {MinimalSides::Product, false, std::nullopt, MinimalSides::Product},
        {MinimalSides::Both, false, std::nullopt, MinimalSides::Both},
        {MinimalSides::Sum, true, std::nullopt, MinimalSides::Both},
        {MinimalSides::Sum, false, CircuitVariant::Nand, MinimalSides::Sum},
        {MinimalSides::Sum, false, CircuitVariant::OrAnd, MinimalSides::Both},
        {MinimalSides::Product, false, CircuitVariant::Nor, MinimalSides::Product},
        {MinimalSides::Product, false, CircuitVariant::AndOr, MinimalSides::Both},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SidesToSearch(c.asked, c.exports, c.circuit), c.searched)
            << static_cast<int>(c.asked) << " " << c.exports << " " << c.circuit.has_value();
    }
}

struct AllCase {
    const char* name;
    std::string column;
    std::size_t sums;
    std::size_t products;
};

void PrintTo(const AllCase& c, std::ostream* os) { *os << c.name; }

class AllFormsTest : public ::testing::TestWithParam<AllCase> {};

// Every line of --all is a minimal form of the function, no two are the
// same, they share one cost, and the first is the one --minimal writes.
TEST_P(AllFormsTest, ListsDistinctMinimalFormsMinimalFirst)
{
    const AllCase& c = GetParam();
    const std::string variables = std::string("abcdefgh").substr(0, std::countr_zero(c.column.size()));
    const std::string heading = "X=" + variables;
    const CliRun all = RunCli({"-t", "-c", c.column, "--all", heading});
    const CliRun minimal = RunCli({"-t", "-c", c.column, "-m", heading});
    ASSERT_EQ(all.code, ExitCompleted) << all.err;
    const std::vector<std::string> sums = LinesAfter(all.out, "Somme minimale : ");
    const std::vector<std::string> products = LinesAfter(all.out, "Produit minimal : ");
    EXPECT_EQ(sums.size(), c.sums);
    EXPECT_EQ(products.size(), c.products);
    EXPECT_EQ(sums.front(), LinesAfter(minimal.out, "Somme minimale : ").front());
    EXPECT_EQ(products.front(), LinesAfter(minimal.out, "Produit minimal : ").front());
    EXPECT_EQ(std::set(sums.begin(), sums.end()).size(), sums.size());
    EXPECT_EQ(std::set(products.begin(), products.end()).size(), products.size());
    for (const std::string& form : sums) ExpectFormGives(form, c.column);
    for (const std::string& form : products) ExpectFormGives(form, c.column);

    const json object = JsonOf({"--json", "-t", "-c", c.column, "--all", heading});
    EXPECT_EQ(object.at("solutions").at("sop").size(), c.sums);
    EXPECT_EQ(object.at("solutions").at("sop").at(0), sums.front());
}

INSTANTIATE_TEST_SUITE_P(
    Functions, AllFormsTest,
    ::testing::Values(AllCase{"one_minimal_each", "0111", 1, 1},
                      // The classic cyclic chart: Σm(0,1,2,5,6,7) has two minimal sums.
                      AllCase{"cyclic_chart", "11100111", 2, 1},
                      AllCase{"with_dont_cares", "1x01x110", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Ones on the rows of 8 variables that leave 1 when divided by 5: the
// product's proof takes far longer than the limit.
std::string HardColumn()
{
    std::string column;
    for (int row = 0; row < 256; ++row) column += row % 5 == 1 ? '1' : '0';
    return column;
}

TEST(TimeLimit, AnUnprovenFormSaysSoAndTheRunCompletes)
{
    const std::string column = HardColumn();
    const CliRun run = RunCli({"-t", "-c", column, "--time-limit=0.2", "--minimal=product", "X=abcdefgh"});
    ASSERT_EQ(run.code, ExitCompleted) << run.err;
    const std::vector<std::string> products = LinesAfter(run.out, "Produit minimal : ");
    ASSERT_EQ(products.size(), 1u);
    const std::size_t note = products[0].find(" (minimalité non prouvée, au moins ");
    ASSERT_NE(note, std::string::npos) << products[0];
    EXPECT_TRUE(products[0].ends_with(" termes)"));
    ExpectFormGives(products[0].substr(0, note), column);

    const json object = JsonOf({"--json", "-t", "-c", column, "--time-limit=0.2", "-m", "X=abcdefgh"});
    const int bound = object.at("unproven").at("pos").at("lower_bound").get<int>();
    const std::string form = object.at("minimal").at("pos").get<std::string>();
    const auto terms = static_cast<int>(std::count(form.begin(), form.end(), '(') );
    EXPECT_GE(bound, 1);
    EXPECT_LE(bound, terms);
    EXPECT_FALSE(object.at("unproven").contains("sop")) << "the sum of this function is proven at once";
}

// A gate list from the JSON, evaluated on one row of the variables.
bool Evaluate(const json& circuit, const std::string& variables, int row, const std::string& output)
{
    std::map<std::string, bool> value{{"0", false}, {"1", true}};
    for (std::size_t i = 0; i < variables.size(); ++i) {
        value[std::string(1, variables[i])] = (row >> (variables.size() - 1 - i)) & 1;
    }
    for (const json& gate : circuit.at("gates")) {
        const std::string kind = gate.at("kind");
        bool all = true;
        bool any = false;
        for (const json& input : gate.at("inputs")) {
            const bool v = value.at(input.get<std::string>());
            all = all && v;
            any = any || v;
        }
        // A "not" has one input: it is its NOR.
        const bool result = kind == "and" ? all : kind == "or" ? any : kind == "nand" ? !all : !any;
        value[gate.at("name").get<std::string>()] = result;
    }
    for (const json& out : circuit.at("outputs")) {
        if (out.at("name") == output) return value.at(out.at("from").get<std::string>());
    }
    ADD_FAILURE() << "no output " << output;
    return false;
}

TEST(Circuit, EveryVariantAndFanInGivesTheFunction)
{
    for (const char* equation : {"X=(a.b)+(a.c)+(b.c)", "X=a+/b", "X=(a+b).(c+/d).(/a+d)", "X=a./a", "X=a+/a"}) {
        const json listed = JsonOf({"--json", equation});
        const std::string column = listed.at("column");
        std::string variables;
        for (const json& v : listed.at("variables")) variables += v.get<std::string>();
        for (const char* variant : {"and-or", "or-and", "nand", "nor"}) {
            for (const char* fanIn : {"", "--fan-in=2"}) {
                const std::string option = std::string("--circuit=") + variant;
                std::vector<std::string_view> arguments{"--json", option, equation};
                if (*fanIn != '\0') arguments.push_back(fanIn);
                const json object = JsonOf(arguments);
                const json& circuit = object.at("circuit");
                for (std::size_t row = 0; row < column.size(); ++row) {
                    EXPECT_EQ(Evaluate(circuit, variables, static_cast<int>(row), "X"), column[row] == '1')
                        << equation << " " << variant << " " << fanIn << " row " << row;
                }
                if (*fanIn != '\0') {
                    for (const json& gate : circuit.at("gates")) EXPECT_LE(gate.at("inputs").size(), 2u);
                }
            }
        }
    }
}

TEST(Circuit, TheTextListsTheGatesThenTheCountsAfterABlankLine)
{
    const CliRun run = RunCli({"--circuit=nand", "X=(a.b)+(a.c)+(b.c)"});
    ASSERT_EQ(run.code, ExitCompleted);
    const std::size_t start = run.out.find("\n\nG1 = ");
    ASSERT_NE(start, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(start + 2),
              "G1 = NON-ET(a, b)\nG2 = NON-ET(a, c)\nG3 = NON-ET(b, c)\nG4 = NON-ET(G1, G2, G3)\nX = G4\n"
              "Portes : 4 (NON-ET 4), entrées : 9, niveaux : 2\n");
}

TEST(Steps, TheGreedyStepsEndAtTheResultAndTheDerivationAtTheMinimalForms)
{
    const CliRun run = RunCli({"--steps", "-m", "X=(a.b)+(a.c)"});
    ASSERT_EQ(run.code, ExitCompleted);
    EXPECT_NE(run.out.find("\n\nSimplification du programme :\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nSomme minimale de X par la méthode de Quine–McCluskey\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nProduit minimal de X par la méthode de Quine–McCluskey\n"), std::string::npos);

    const json object = JsonOf({"--json", "--steps", "-m", "X=(a.b)+(a.c)"});
    const json& steps = object.at("steps");
    const std::string result = object.at("result");
    EXPECT_EQ("X=" + steps.at("greedy").at("steps").back().at("after").get<std::string>(), result);
    const json& sum = steps.at("sum");
    EXPECT_EQ(sum.at("primes").size(), 2u);
    EXPECT_EQ(sum.at("essentials"), (json{"P1", "P2"}));
    const json& shown = sum.at("solutions").at(sum.at("shown").get<std::size_t>());
    EXPECT_EQ(shown, (json{"P1", "P2"}));
    // Each prime's rows are its cube's.
    for (const json& prime : sum.at("primes")) {
        const std::string cube = prime.at("cube");
        for (const json& row : prime.at("rows")) {
            for (std::size_t i = 0; i < cube.size(); ++i) {
                const char bit = ((row.get<int>() >> (cube.size() - 1 - i)) & 1) ? '1' : '0';
                if (cube[i] != '-') {
                    EXPECT_EQ(cube[i], bit) << prime;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
