// SPDX-License-Identifier: MIT
// --export: the file a completed run writes, chosen by its extension; a
// file that cannot be written gives exit 6 after the listing; a batch writes
// one file per line. The hardware descriptions go through the real
// compilers, the drawing through an SVG renderer.
#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_line_runs.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

using nlohmann::json;

// Runs the command line with --export and checks three things together: the exit code, the two
// output streams and what is on disk afterwards. Each test works in its own TemporaryFolder, and
// PathIn turns a file name into the path given to --export and later read back with ReadFile.
// Because the folder belongs to one test, counting its entries shows whether a run left something
// behind. The last test hands the written files to outside programs, which judge their syntax.
std::string PathIn(const TemporaryFolder& folder, const std::string& name)
{
    return (folder.Path() / name).string();
}

TEST(Export, TheTableAndTheFormsAsFiles)
{
    const TemporaryFolder folder;
    // The reference listing, made without --export; each case's output must equal it, so exporting
    // adds nothing to standard output.
    const CliRun plain = RunCli({"X=a+b"});
    struct Case {
        const char* name;
        std::string text;
    };
    // Both texts are whole files, line ends included. The rows count upwards with a as the high
    // digit, so the second row is a=0, b=1 and X=1.
    for (const Case& c : {Case{"t.csv", "a,b,X\n0,0,0\n0,1,1\n1,0,1\n1,1,1\n"},
                          Case{"t.txt", "Somme minimale : X=a+b\nProduit minimal : X=a+b\n"}}) {
        const std::string path = PathIn(folder, c.name);
        const CliRun run = RunCli({"--export=" + path, "X=a+b"});
        EXPECT_EQ(run.code, ExitCompleted) << run.err;
        EXPECT_EQ(run.out, plain.out) << "the listing stays as it is";
        EXPECT_EQ(ReadFile(path), c.text);
    }
    EXPECT_TRUE(ReadFile(PathIn(folder, "t.csv")).size() > 0);
    // No temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(Export, AFileThatCannotBeWrittenEndsWithSixAfterTheListing)
{
    const TemporaryFolder folder;
    // The folder "missing" is never created, so the write fails whatever rights the test runs
    // with.
    const std::string path = PathIn(folder, "missing/x.v");
    const CliRun run = RunCli({"--export=" + path, "X=a+b"});
    EXPECT_EQ(run.code, ExitExportFailure);
    EXPECT_EQ(run.out, RunCli({"X=a+b"}).out);
    EXPECT_EQ(run.err, "kalvorin-cli : impossible d'écrire « " + path + " » : fichier ou dossier introuvable.\n");

    // With --json the equation still counts as solved: the outcome stays "completed", while the
    // exit and export_error carry the failed write.
    const json object = json::parse(RunCli({"--json", "--export=" + path, "X=a+b"}).out);
    EXPECT_EQ(object.at("exit"), 6);
    EXPECT_EQ(object.at("outcome"), "completed");
    EXPECT_TRUE(object.contains("export_error"));

    // A run that did not complete writes nothing and keeps its own exit.
    EXPECT_EQ(RunCli({"--export=" + PathIn(folder, "y.v"), "X=a+"}).code, ExitReported);
    // The folder itself is writable, so the file's absence comes from the incomplete equation and
    // not from a failed write.
    EXPECT_FALSE(std::filesystem::exists(PathIn(folder, "y.v")));
}

TEST(Export, ABatchWritesOneFilePerLineAndCountsAFailedOneAsNotCompleted)
{
    const TemporaryFolder folder;
    const std::string pattern = PathIn(folder, "f{n}.csv");
    const CliRun run = RunCli({"-f-", "--export=" + pattern}, {"X=a", "# comment", "X=a.b"});
    EXPECT_EQ(run.code, ExitCompleted) << run.err;
    EXPECT_EQ(ReadFile(PathIn(folder, "f1.csv")), "a,X\n0,0\n1,1\n");
    EXPECT_EQ(ReadFile(PathIn(folder, "f3.csv")), "a,b,X\n0,0,0\n0,1,0\n1,0,0\n1,1,1\n");

    // In a batch the failed write is reported among the results on standard output, and the exit
    // is ExitReported, not the ExitExportFailure of a single run.
    const CliRun failing = RunCli({"-f-", "--export=" + PathIn(folder, "no/f{n}.csv")}, {"X=a"});
    EXPECT_EQ(failing.code, ExitReported);
    EXPECT_NE(failing.out.find("kalvorin-cli : impossible d'écrire"), std::string::npos) << failing.out;
}

// The map: the loops of the minimal sum or product, of the chosen output;
// past 6 variables there is no map, and the run says why with exit 6.
TEST(Export, TheMapOfTheChosenOutput)
{
    const TemporaryFolder folder;
    const std::string sum = PathIn(folder, "sum.svg");
    const std::string product = PathIn(folder, "product.svg");
    ASSERT_EQ(RunCli({"--export=" + sum, "X=(a+b).(c+/d)"}).code, ExitCompleted);
    ASSERT_EQ(RunCli({"--export=" + product, "--loops=product", "X=(a+b).(c+/d)"}).code, ExitCompleted);
    // The minimal sum a.c+a./d+b.c+b./d has four terms and the product two factors, so the loops
    // differ although the function is the same.
    EXPECT_NE(ReadFile(sum), ReadFile(product));
    EXPECT_TRUE(ReadFile(sum).starts_with("<?xml")) << ReadFile(sum);

    const std::string adder = PathIn(folder, "cout.svg");
    const CliRun chosen = RunCli({"-n", "usual", "--export=" + adder, "--output=Cout",
                                  "S(a, b, c) = a ^ b ^ c; Cout = a b + c (a ^ b)"});
    EXPECT_EQ(chosen.code, ExitCompleted) << chosen.err;
    EXPECT_NE(ReadFile(adder).find("Cout"), std::string::npos);
    // The options themselves are well formed; only the set of outputs shows that Z is missing, so
    // this ends as an export failure and not as a usage fault.
    const CliRun unknown = RunCli({"-n", "usual", "--export=" + adder, "--output=Z", "S = a ^ b"});
    EXPECT_EQ(unknown.code, ExitExportFailure);
    EXPECT_NE(unknown.err.find("aucune sortie ne s'appelle « Z »"), std::string::npos) << unknown.err;

    // Seven variables are within the equation's limit of 8 but one past the map's 6, so only the
    // export fails.
    const CliRun seven = RunCli({"--export=" + PathIn(folder, "seven.svg"), "X=a+b+c+d+e+f+g"});
    EXPECT_EQ(seven.code, ExitExportFailure);
    EXPECT_NE(seven.err.find("jusqu'à 6 variables"), std::string::npos) << seven.err;
    EXPECT_FALSE(std::filesystem::exists(PathIn(folder, "seven.svg")));
}

// A PNG is drawn by the helper kalvorin-picture (tests/app/picture checks
// the pictures): without it, or when it fails, the export ends with 6 and
// writes nothing.
TEST(Export, APngWithoutItsHelperEndsWithSix)
{
    const TemporaryFolder folder;
    const std::string path = PathIn(folder, "m.png");
    struct Case {
        const char* helper;
        const char* fault;
    };
    // The first program does not exist, which has its own message. The other two exist but do not
    // deliver a picture, and share the second message.
    for (const Case& c : {Case{"/nonexistent/kalvorin-picture",
                               "le programme kalvorin-picture, qui dessine les PNG, est introuvable "
                               "(l'export .svg n'en a pas besoin)"},
                          Case{"/bin/false", "le programme kalvorin-picture n'a pas pu dessiner le PNG"},
                          Case{"/bin/cat", "le programme kalvorin-picture n'a pas pu dessiner le PNG"}}) {
        // The last argument lets each turn replace the helper set by the turn before.
        ASSERT_EQ(setenv("KALVORIN_PICTURE", c.helper, 1), 0);
        for (const char* circuit : {"--circuit=and-or", "--loops=sum"}) {
            const CliRun run = RunCli({"--export=" + path, circuit, "X=a.b+c"});
            EXPECT_EQ(run.code, ExitExportFailure) << c.helper;
            EXPECT_EQ(run.err, "kalvorin-cli : impossible d'exporter « " + path + " » : " + c.fault + ".\n");
        }
    }
    // The environment is shared by the whole test process, so the variable must not stay set for
    // later tests.
    unsetenv("KALVORIN_PICTURE");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
}

// The descriptions compile, and the drawing renders.
TEST(Export, RealToolsReadTheFiles)
{
    const TemporaryFolder folder;
    const std::string verilog = PathIn(folder, "majority.v");
    const std::string vhdl = PathIn(folder, "majority.vhd");
    const std::string svg = PathIn(folder, "majority.svg");
    const char* equation = "X=(a.b)+(a.c)+(b.c)";
    ASSERT_EQ(RunCli({"--export=" + verilog, equation}).code, ExitCompleted);
    ASSERT_EQ(RunCli({"--circuit=nand", "--export=" + vhdl, equation}).code, ExitCompleted);
    ASSERT_EQ(RunCli({"--circuit=nor", "--fan-in=2", "--export=" + svg, equation}).code, ExitCompleted);
    // The equation's result is X, so the module's name can only come from the file name
    // majority.v.
    EXPECT_NE(ReadFile(verilog).find("module majority ("), std::string::npos);

    const CliRun iverilog = RunProcess(KALVORIN_IVERILOG, {"-o", PathIn(folder, "a.out"), verilog}, "");
    EXPECT_EQ(iverilog.code, 0) << iverilog.err;
    // The analysis writes library files of its own; --workdir keeps them in the temporary folder,
    // as -o does for a.out above.
    const CliRun ghdl = RunProcess(KALVORIN_GHDL, {"-a", "--std=08", "--workdir=" + folder.Path().string(), vhdl}, "");
    EXPECT_EQ(ghdl.code, 0) << ghdl.err;
    const CliRun rsvg = RunProcess(KALVORIN_RSVG, {svg, "-o", PathIn(folder, "majority.png")}, "");
    EXPECT_EQ(rsvg.code, 0) << rsvg.err;
}

}  // namespace
}  // namespace kalvorin::test
