// SPDX-License-Identifier: MIT
// --pla: the full adder read from a PLA file, its forms and its shared
// cover; the minimised PLA written by --pla-out reads back as the same
// functions; a fault in the file names its line.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_line_runs.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

using nlohmann::json;

// The full adder as a truth table, one row per line.
constexpr const char* FullAdder =
    ".i 3\n.o 2\n.ilb a b cin\n.ob S Cout\n"
    "000 00\n001 10\n010 10\n011 01\n100 10\n101 01\n110 01\n111 11\n.e\n";

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file.
// The text is therefore complete on disk before the path goes back to a test that hands it to the
// program.
std::string Write(const TemporaryFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = (folder.Path() / name).string();
    std::ofstream(path) << text;
    return path;
}

TEST(Pla, TheFullAdderGivesItsFormsAndTheSharedCover)
{
    const TemporaryFolder folder;
    const std::string path = Write(folder, "adder.pla", FullAdder);
    const std::string option = "--pla=" + path;
    const CliRun run = RunCli({option});
    ASSERT_EQ(run.code, ExitCompleted) << run.err;
    // The whole text is compared, so spacing and order count too. The cover's totals add up from
    // its lines: four terms of three literals for S and three of two for Cout give 7 terms and 12
    // + 6 = 18 literals.
    EXPECT_EQ(run.out,
              "S : 4 lignes à 1, 4 lignes à 0, 0 ligne indifférente\n"
              "Cout : 4 lignes à 1, 4 lignes à 0, 0 ligne indifférente\n"
              "\n"
              "Somme minimale : S=(/a./b.cin)+(/a.b./cin)+(a./b./cin)+(a.b.cin)\n"
              "Produit minimal : S=(a+b+cin).(a+/b+/cin).(/a+b+/cin).(/a+/b+cin)\n"
              "Somme minimale : Cout=(a.b)+(a.cin)+(b.cin)\n"
              "Produit minimal : Cout=(a+b).(a+cin).(b+cin)\n"
              "\n"
              "Couverture commune : 7 termes, 18 littéraux\n"
              "  /a./b.cin : S\n  /a.b./cin : S\n  a./b./cin : S\n  a.b.cin : S\n"
              "  a.b : Cout\n  a.cin : Cout\n  b.cin : Cout\n");

    const json object = json::parse(RunCli({option, "--json", "--minimal=sum"}).out);
    EXPECT_EQ(object.at("variables"), (json{"a", "b", "cin"}));
    // A column holds one character per row, the first input being the high bit: 00010111 has its
    // ones at rows 3, 5, 6 and 7, that is 011, 101, 110 and 111. The object is compared whole, so
    // a product form left in despite --minimal=sum would fail here.
    EXPECT_EQ(object.at("outputs").at(1),
              (json{{"name", "Cout"}, {"column", "00010111"}, {"minimal", {{"sop", "Cout=(a.b)+(a.cin)+(b.cin)"}}}}));
    EXPECT_EQ(object.at("shared").at("term_count"), 7);
    EXPECT_EQ(object.at("shared").at("literal_count"), 18);
    EXPECT_EQ(object.at("shared").at("proven"), true);
    // Index 4 is the first term after the four of S. In the cube 11- the dash frees cin, which
    // leaves a.b.
    EXPECT_EQ(object.at("shared").at("terms").at(4), (json{{"cube", "11-"}, {"outputs", {"Cout"}}}));
}

// Shared terms: two outputs that both take a.b get it once.
TEST(Pla, TheMinimisedFileReadsBackAsTheSameFunctions)
{
    const TemporaryFolder folder;
    // The last row leaves the first output open at 000, so its column is x1010011; the second
    // output's is 00001011.
    const std::string path = Write(folder, "in.pla",
                                   ".i 3\n.o 2\n.type fd\n11- 11\n0-1 10\n1-0 01\n000 -0\n.e\n");
    const std::string out = (folder.Path() / "out.pla").string();
    const CliRun run = RunCli({"--json", "--pla=" + path, "--pla-out=" + out});
    ASSERT_EQ(run.code, ExitCompleted) << run.err;
    const json before = json::parse(run.out);
    const json after = json::parse(RunCli({"--json", "--pla=" + out}).out);
    ASSERT_EQ(after.at("outcome"), "completed") << ReadFile(out);
    for (std::size_t o = 0; o < 2; ++o) {
        const std::string wanted = before.at("outputs").at(o).at("column");
        const std::string got = after.at("outputs").at(o).at("column");
        for (std::size_t row = 0; row < wanted.size(); ++row) {
            // Minimising may settle an open row as 0 or 1, so row 0 of the first output may come
            // back as either. Rows that were fixed must keep their value.
            if (wanted[row] != 'x') {
                EXPECT_EQ(got[row], wanted[row]) << "output " << o << " row " << row;
            }
        }
    }
    EXPECT_NE(ReadFile(out).find("11- 11\n"), std::string::npos) << "a.b feeds both outputs\n" << ReadFile(out);
}

TEST(Pla, FaultsNameTheFileAndTheLine)
{
    const TemporaryFolder folder;
    const std::string path = Write(folder, "bad.pla", ".i 2\n.o 1\n1x 1\n.e\n");
    const CliRun run = RunCli({"--pla=" + path});
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("kalvorin-cli : « " + path + " », ligne 3 : ")) << run.err;

    const json object = json::parse(RunCli({"--json", "--pla=" + path}).out);
    EXPECT_EQ(object.at("outcome"), "message");
    EXPECT_EQ(object.at("line"), 3);

    // A file that can't be found ends with the usage code, unlike a fault inside a file that was
    // read.
    const CliRun missing = RunCli({"--pla=" + (folder.Path() / "none.pla").string()});
    EXPECT_EQ(missing.code, ExitUsage);
    EXPECT_NE(missing.err.find("fichier ou dossier introuvable"), std::string::npos) << missing.err;

    // A dash takes the PLA from standard input. Without .ilb and .ob the names are the program's
    // own, here a and y0.
    const CliRun fromInput = RunCli({"--pla=-"}, {".i 1", ".o 1", "1 1", ".e"});
    EXPECT_EQ(fromInput.code, ExitCompleted) << fromInput.err;
    EXPECT_NE(fromInput.out.find("Somme minimale : y0=a\n"), std::string::npos) << fromInput.out;
}

}  // namespace
}  // namespace kalvorin::test
