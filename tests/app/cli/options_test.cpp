// SPDX-License-Identifier: MIT
// The options as users expect them from getopt_long: bundles, --opt=value,
// abbreviations, "--", options after the operand; and every usage fault in
// French with exit 2.
#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"

namespace kalvorin::test {
namespace {

// Checks how the arguments are read, apart from what the equations give. One table of cases runs
// different spellings of the same options and expects the output of the long forms; a second one
// runs faulty command lines and expects exit 2, no output and one exact message. Fault puts the
// program's name before that message and the hint about --help after it, so the cases hold only
// the part that differs. The last tests cover --help and --version, which act at their place among
// the arguments, and the content and width of the help text.
std::string Fault(std::string_view message)
{
    return "kalvorin-cli : " + std::string(message) + "\nEssayez « kalvorin-cli --help ».\n";
}

// Holds no expected output: the test gets it by running the long forms, so a change in the listing
// needs no change here.
struct SpellingCase {
    const char* rule;
    std::vector<std::string_view> arguments;
};

// GoogleTest finds this function by the argument's type and shows the rule's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.rule; }

class OptionSpellingTest : public ::testing::TestWithParam<SpellingCase> {};

// Each spelling means --table --column=01x1 --minimal on X=ab.
TEST_P(OptionSpellingTest, MeansTheSameAsTheLongForms)
{
    const CliRun wanted = RunCli({"--table", "--column=01x1", "--minimal", "X=ab"});
    ASSERT_EQ(wanted.code, ExitCompleted);
    // Makes sure the reference itself is right before anything is compared with it. The column
    // 01x1 gives 0 for ab=00, 1 for 01, either value for 10 and 1 for 11. Taking the free row as 0
    // leaves the two rows where b is 1, hence X=b; taking it as 1 would give the longer a+b.
    ASSERT_NE(wanted.out.find("Somme minimale : X=b\n"), std::string::npos) << wanted.out;
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.out, wanted.out);
    EXPECT_EQ(run.err, "");
}

// In a bundle, -c must come last, because it takes the rest of the argument as its value: in
// -tmc01x1 that is 01x1. When nothing is left, as in -tmc, it takes the next argument. An
// abbreviation must fit one option only: --col does, whereas --co would also fit --compare.
// Options may follow the equation, so its place among the arguments is free.
INSTANTIATE_TEST_SUITE_P(
    Spellings, OptionSpellingTest,
    ::testing::Values(SpellingCase{"bundle_with_attached_value", {"-tmc01x1", "X=ab"}},
                      SpellingCase{"bundle_then_value", {"-tmc", "01x1", "X=ab"}},
                      SpellingCase{"short_options_apart", {"-t", "-c", "01x1", "-m", "X=ab"}},
                      SpellingCase{"long_value_as_next_argument",
                                   {"--table", "--column", "01x1", "--minimal", "X=ab"}},
                      SpellingCase{"abbreviations", {"--tab", "--col=01x1", "--min", "X=ab"}},
                      SpellingCase{"options_after_the_equation", {"X=ab", "-t", "--minimal", "-c", "01x1"}},
                      SpellingCase{"double_dash_before_the_equation", {"-tm", "-c01x1", "--", "X=ab"}}),
    [](const auto& info) { return std::string(info.param.rule); });

// message is the bare French sentence, with neither the program's name nor the closing hint, which
// Fault adds. rule also becomes the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
struct FaultCase {
    const char* rule;
    std::vector<std::string_view> arguments;
    std::string message;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.rule; }

class OptionFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(OptionFaultTest, ExitsTwoWithItsMessage)
{
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.code, ExitUsage);
    // Standard output must stay empty even when the equation is valid, as X=a is in many cases:
    // the options are judged before anything is listed.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Fault(GetParam().message));
}

// A message quotes what was typed, not the full name: --tab=1 is reported as --tab. In a bundle
// only the unknown letter is named, so -tz and -zt give the same text. --minimal does accept a
// value, so --min=1 is faulted for the value 1 and not for having one. The cases of a missing
// value put the option last, since an argument after it would be taken as its value. Many other
// cases join options that are valid alone but not together, such as --fan-in without --circuit.
INSTANTIATE_TEST_SUITE_P(
    Faults, OptionFaultTest,
    ::testing::Values(
        FaultCase{"unknown_long_option", {"--tableau", "X=a"}, "option inconnue « --tableau »."},
        FaultCase{"unknown_long_option_with_value", {"--colour=1", "X=a"}, "option inconnue « --colour=1 »."},
        FaultCase{"unknown_short_option_in_a_bundle", {"-tz", "X=a"}, "option inconnue « -z »."},
        FaultCase{"unknown_short_option_first_in_a_bundle", {"-zt", "X=a"}, "option inconnue « -z »."},
        FaultCase{
            "ambiguous_abbreviation", {"--co", "X=a"}, "option ambiguë « --co » (--column, --compare)."},
        FaultCase{"value_for_an_option_without_one",
                  {"--table=1", "X=a"},
                  "l'option « --table » ne prend pas de valeur."},
        FaultCase{
            "abbreviation_given_a_value", {"--tab=1", "X=a"}, "l'option « --tab » ne prend pas de valeur."},
        FaultCase{"long_only_option_given_a_value",
                  {"--steps=1", "X=a"},
                  "l'option « --steps » ne prend pas de valeur."},
        FaultCase{"unknown_minimal_side",
                  {"--min=1", "X=a"},
                  "« --minimal » prend « sum » ou « product », pas « 1 »."},
        FaultCase{"time_limit_not_a_number",
                  {"--time-limit=1s", "X=a"},
                  "« --time-limit » attend une durée en secondes, un nombre décimal plus grand que 0 (par "
                  "exemple 0.5), pas « 1s »."},
        FaultCase{"time_limit_zero",
                  {"--time-limit=0", "X=a"},
                  "« --time-limit » attend une durée en secondes, un nombre décimal plus grand que 0 (par "
                  "exemple 0.5), pas « 0 »."},
        FaultCase{"unknown_circuit",
                  {"--circuit=xor", "X=a"},
                  "« --circuit » prend « and-or », « or-and », « nand » ou « nor », pas « xor »."},
        FaultCase{"fan_in_below_two",
                  {"--circuit=nand", "--fan-in=1", "X=a"},
                  "« --fan-in » attend un nombre entier d'entrées, au moins 2, pas « 1 »."},
        FaultCase{"fan_in_without_circuit", {"--fan-in=2", "X=a"}, "« --fan-in » ne va qu'avec « --circuit »."},
        FaultCase{"unknown_export_extension",
                  {"--export=x.pdf", "X=a"},
                  "l'extension de « x.pdf » n'est pas connue : .v, .vhd, .svg, .png, .csv, .tex, .md ou .txt."},
        FaultCase{"loops_without_a_map",
                  {"--export=x.csv", "--loops=product", "X=a"},
                  "« --loops » choisit les boucles du tableau de Karnaugh d'un export .svg sans « --circuit »."},
        FaultCase{"loops_with_a_circuit",
                  {"--export=x.svg", "--circuit=nand", "--loops=product", "X=a"},
                  "« --loops » choisit les boucles du tableau de Karnaugh d'un export .svg sans « --circuit »."},
        FaultCase{"unknown_loops", {"--loops=all", "X=a"}, "« --loops » prend « sum » ou « product », pas « all »."},
        FaultCase{"output_without_a_map",
                  {"-n", "usual", "--output=S", "S = a"},
                  "« --output » choisit la sortie que dessine un export .svg sans « --circuit »."},
        FaultCase{"export_with_compare",
                  {"-e", "--export=x.v", "X=a", "Y=a"},
                  "« --export » ne va pas avec « --compare »."},
        FaultCase{"batch_export_without_line_number",
                  {"-f-", "--export=x.v"},
                  "par lots, le nom de « --export » contient {n}, remplacé par le numéro de la ligne."},
        FaultCase{"steps_with_compare",
                  {"-e", "--steps", "X=a", "Y=a"},
                  "« --compare » ne prend ni « --steps », ni « --circuit », ni « --time-limit »."},
        FaultCase{"pla_out_without_pla", {"--pla-out=x.pla", "X=a"}, "« --pla-out » ne va qu'avec « --pla »."},
        FaultCase{"pla_and_equation",
                  {"--pla=x.pla", "X=a"},
                  "avec « --pla », les entrées viennent du fichier, pas des arguments."},
        FaultCase{"pla_with_steps", {"--pla=x.pla", "--steps"}, "« --steps » et « --all » ne vont pas avec « --pla »."},
        FaultCase{"pla_and_file", {"--pla=x.pla", "-f-"}, "« --pla » ne va ni avec « --compare » ni avec « --file »."},
        FaultCase{"missing_long_value", {"X=a", "--file"}, "l'option « --file » attend une valeur."},
        FaultCase{"missing_short_value_in_a_bundle", {"X=a", "-tc"}, "l'option « -c » attend une valeur."},
        FaultCase{"no_equation", {"-t"}, "il manque l'équation à tester."},
        FaultCase{"two_equations",
                  {"X=a", "Y=b"},
                  "une seule équation est attendue (mettez-la entre apostrophes)."},
        FaultCase{
            "column_without_table", {"-c", "01", "X=a"}, "l'option « --column » ne va qu'avec « --table »."},
        FaultCase{"compare_with_one_equation", {"-e", "X=a"}, "« --compare » attend deux équations."},
        FaultCase{"compare_with_three_equations",
                  {"-e", "X=a", "Y=a", "Z=a"},
                  "« --compare » attend deux équations."},
        FaultCase{"compare_in_table_mode",
                  {"-et", "X=a", "Y=a"},
                  "« --compare » compare deux équations : sans « --table », « --column » ni « --minimal »."},
        FaultCase{"compare_with_minimal",
                  {"-em", "X=a", "Y=a"},
                  "« --compare » compare deux équations : sans « --table », « --column » ni « --minimal »."},
        FaultCase{"compare_and_file", {"-e", "-f-"}, "« --compare » et « --file » ne vont pas ensemble."},
        FaultCase{"file_and_equation",
                  {"-f-", "X=a"},
                  "avec « --file », les entrées viennent du fichier, pas des arguments."},
        FaultCase{"file_and_column",
                  {"-t", "-c01", "-f-"},
                  "avec « --file », chaque ligne donne sa colonne : pas de « --column »."},
        // After "--" a dash begins an equation, not an option.
        FaultCase{"double_dash_ends_the_options",
                  {"--", "-t"},
                  "« Résoudre » reste inactif : l'équation doit commencer par le nom du résultat, une seule "
                  "lettre suivie de « = » et de l'expression (Ex : X=a+b)."}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(Options, HelpAndVersionAreTakenWhereTheyStand)
{
    // -h acts as soon as it is reached, so the unknown option behind it is never reported. The
    // reversed order below ends with the usage fault instead.
    const CliRun help = RunCli({"-h", "--bogus"});
    EXPECT_EQ(help.code, ExitCompleted);
    EXPECT_TRUE(help.out.starts_with("Usage : kalvorin-cli [--table] EQUATION\n")) << help.out;
    EXPECT_EQ(RunCli({"--he"}).out, help.out);
    EXPECT_EQ(RunCli({"--bogus", "-h"}).code, ExitUsage);
    // -V still acts after an equation, and the version is then the output in place of a listing.
    const CliRun version = RunCli({"X=a", "-V"});
    EXPECT_EQ(version.code, ExitCompleted);
    // Compares only up to the major number, so a new minor version does not break the test.
    EXPECT_TRUE(version.out.starts_with("kalvorin-cli 1.")) << version.out;
    EXPECT_EQ(RunCli({"--vers"}).out, version.out);
}

TEST(Options, HelpNamesEveryOptionAndExitCode)
{
    const std::string help = RunCli({"--help"}).out;
    // Each item is a fragment that may stand anywhere in the text; their order is not checked. The
    // one for "--" includes the line end and the indent, because two bare dashes would be found in
    // every long option. A new option or exit code has to be added here by hand to be covered.
    for (const char* item : {"-t, --table", "-c, --column=BITS", "-m, --minimal", "-e, --compare",
                             "-f, --file=FICHIER", "-j, --json", "-h, --help", "-V, --version", "\n  --  ",
                             "--minimal=sum", "--all", "--time-limit=SECONDES", "--steps", "--circuit=VARIANTE",
                             "--fan-in=K", "--export=FICHIER", "--pla=FICHIER", "--pla-out=FICHIER", "6 fichier",
                             "Codes de sortie : 0", "; 1 ", "; 2 ", "3 équation sans variable",
                             "; 4 équations non équivalentes", "; 5 échec d'écriture", "==> ligne N"}) {
        // Does not stop at the first missing item, so one run names all of them.
        EXPECT_NE(help.find(item), std::string::npos) << item;
    }
    // Within 80 columns, counted in characters.
    std::size_t column = 0;
    for (unsigned char c : help) {
        if (c == '\n') {
            // The line end itself takes no column; counting starts again for the next line.
            column = 0;
        } else if ((c & 0xC0) != 0x80) {
            // The count rises before the comparison, so the 80th character passes and the 81st
            // fails. Stopping there avoids printing the whole help again for each further
            // character of a long line.
            ASSERT_LT(++column, 81u) << help;
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
