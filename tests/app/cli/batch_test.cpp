// SPDX-License-Identifier: MIT
// --file: one input per line, each line printed as a single run prints it
// after a line naming it; skipped lines, table lines, the exit codes, and a
// file that cannot be read.
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"
#include "process_streams.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

// A batch file in a fresh folder.
class BatchTest : public ::testing::Test {
protected:
    // Writes the bytes in binary mode, so "\r\n", a lone 0xFF or a byte order mark reach the
    // program unchanged. Returns the path to hand to --file. A test may call it several times,
    // because each call takes a new name: batch1, then batch2.
    std::string File(const std::string& bytes)
    {
        const std::string path = (folder_.Path() / ("batch" + std::to_string(++files_))).string();
        // The stream is a temporary, closed at the end of this statement, so the content is on
        // disk before any run opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    TemporaryFolder folder_;
    // GoogleTest builds a new fixture for each test, so the numbering restarts at batch1.
    int files_ = 0;
};

// Second line of a usage fault. In a batch it is expected on standard output, inside the block of
// the line at fault; reports with a position and the message about a missing variable do not carry
// it.
const std::string TryHelp = "Essayez « kalvorin-cli --help ».\n";

TEST_F(BatchTest, EachLineAsASingleRunPrintsIt)
{
    const std::string file = File(
        "# equations\nX=a+b\n\n   \nX=A+X\n  # indented "
        "comment\nX=1\nX=\xff\nX=\nX=a.b.c.d.e.f.g.h.i\r\nx=/a");
    const CliRun run = RunCli({"--file", file});
    EXPECT_EQ(run.code, ExitReported);
    // Faults of single lines go to standard output with the listings, so that each one stays under
    // its own heading.
    EXPECT_EQ(run.err, "");
    // An empty line stands between two blocks but not after the last one. A heading repeats the
    // line as it was typed, while the block below shows the equation as the program reads it:
    // "x=/a" in the heading, "X=/a" in the listing.
    EXPECT_EQ(run.out,
              "==> ligne 2 : X=a+b <==\n" + XPlusBListing +
                  "\n"
                  "==> ligne 5 : X=A+X <==\n"
                  "Erreur en position 5\n"
                  "X=A+X\n"
                  "    ^\n"
                  "Le résultat « X » ne peut pas être aussi une variable.\n"
                  "\n"
                  "==> ligne 7 : X=1 <==\n"
                  "L'équation n'a aucune variable : il n'y a pas de table de vérité à lister.\n"
                  "\n"
                  // A line that is not UTF-8 is shown with U+FFFD and is a fault of that line.
                  "==> ligne 8 : X=\xEF\xBF\xBD <==\n"
                  "kalvorin-cli : l'équation n'est pas un texte UTF-8 valide.\n" +
                  TryHelp +
                  "\n"
                  "==> ligne 9 : X= <==\n"
                  "kalvorin-cli : « Résoudre » reste inactif : l'équation doit commencer par le nom du "
                  "résultat, une seule lettre suivie de « = » et de l'expression (Ex : X=a+b).\n" +
                  TryHelp +
                  "\n"
                  "==> ligne 10 : X=a.b.c.d.e.f.g.h.i <==\n"
                  "Trop de variables dans l'équation à tester ! ( 8 maxi )\n"
                  "\n"
                  "==> ligne 11 : x=/a <==\n"
                  "Equation à tester : X=/a\n"
                  "\n"
                  " a | X                           NON X\n"
                  "---+---\n"
                  " 0 | 1 ---> /a\n"
                  " 1 | 0 ------------------------> a\n"
                  "\n"
                  "X=/a\n");
}

TEST_F(BatchTest, TableLinesGiveTheirColumn)
{
    const std::string file =
        File("X=ab 0110\nX=ab\t01x1  \nX=ab 011\nX=aX 0110\nX = ab 0110\nX=ab\nY=abcdefghi 01\n");
    const CliRun run = RunCli({"--table", "--file=" + file});
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.err, "");
    const std::string head =
        "Table de vérité :\n\n a | b | X                            NON X\n---+---+---\n";
    EXPECT_EQ(run.out,
              "==> ligne 1 : X=ab 0110 <==\n" + head +
                  " 0 | 0 | 0 ------------------------> /a./b\n"
                  " 0 | 1 | 1 ---> /a.b\n"
                  " 1 | 0 | 1 ---> a./b\n"
                  " 1 | 1 | 0 ------------------------> a.b\n"
                  "\n"
                  "X=(/a.b)+(a./b)\n"
                  "\n"
                  "==> ligne 2 : X=ab\t01x1   <==\n" +
                  head +
                  " 0 | 0 | 0 ------------------------> /a./b\n"
                  " 0 | 1 | 1 ---> /a.b\n"
                  " 1 | 0 | x\n"
                  " 1 | 1 | 1 ---> a.b\n"
                  "\n"
                  "X=/(/X)=a+b\n"
                  "\n"
                  "==> ligne 3 : X=ab 011 <==\n"
                  "kalvorin-cli : la colonne donne 3 valeurs, mais la table de 2 variables a 4 lignes.\n" +
                  TryHelp +
                  "\n"
                  "==> ligne 4 : X=aX 0110 <==\n"
                  "Erreur en position 4\n"
                  "X=aX\n"
                  "   ^\n"
                  "Le résultat « X » ne peut pas être aussi une variable.\n"
                  "\n"
                  // The heading ends at the first blank: here it is "X".
                  "==> ligne 5 : X = ab 0110 <==\n"
                  "kalvorin-cli : « Résoudre » reste inactif : l'équation doit commencer par le nom du "
                  "résultat, une seule lettre suivie de « = » et de l'expression (Ex : X=a+b).\n" +
                  TryHelp +
                  "\n"
                  "==> ligne 6 : X=ab <==\n"
                  "kalvorin-cli : il manque la colonne des valeurs : la table de 2 variables a 4 lignes.\n" +
                  TryHelp +
                  "\n"
                  "==> ligne 7 : Y=abcdefghi 01 <==\n"
                  "Trop de variables dans l'équation à tester ! ( 8 maxi )\n");
}

TEST_F(BatchTest, ExitsZeroWhenEveryLineCompletes)
{
    const CliRun run = RunCli({"-f", File("X=a+b\n#X=A+X\n\nX=a+b\n")});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_EQ(run.out,
              "==> ligne 1 : X=a+b <==\n" + XPlusBListing + "\n==> ligne 4 : X=a+b <==\n" + XPlusBListing);
    // With no equation at all there is nothing to fail: the output is empty and the exit code is
    // that of a completed run.
    const CliRun empty = RunCli({"-f", File("# nothing but comments\n\n")});
    EXPECT_EQ(empty.code, ExitCompleted);
    EXPECT_EQ(empty.out, "");
}

// A line that does not complete, whatever single-run code it has, makes the batch exit 1.
TEST_F(BatchTest, ExitsOneWhenAnyLineDoesNotComplete)
{
    // Run alone, these give different codes: X=1 has no variable (3), "X=" and the byte 0xFF are
    // usage faults (2), X=A+X and the nine variables are reports (1). Each literal becomes a
    // std::string here so that it can be joined to the text around it.
    for (const std::string line : {"X=1", "X=", "X=\xff", "X=A+X", "X=a+b+c+d+e+f+g+h+i"}) {
        const CliRun run = RunCli({"-f", File("X=a+b\n" + line + "\nX=a\n")});
        EXPECT_EQ(run.code, ExitReported) << line;
        EXPECT_TRUE(run.out.ends_with(
            "==> ligne 3 : X=a <==\nEquation à tester : X=a\n\n a | X                           NON X\n"
            "---+---\n 0 | 0 ------------------------> /a\n 1 | 1 ---> a\n\nX=a\n"))
            << "a line's fault does not stop the batch: " << run.out;
    }
    // Two values for four rows is a usage fault in a single run; here it counts as a line that did
    // not complete.
    const CliRun table = RunCli({"-t", "-f", File("X=ab 0110\nX=ab 01\n")});
    EXPECT_EQ(table.code, ExitReported);
}

TEST_F(BatchTest, OptionsApplyToEveryLine)
{
    const CliRun run = RunCli({"-m", "-f", File("X=a+b\nX=a.b\n")});
    EXPECT_EQ(run.code, ExitCompleted);
    EXPECT_NE(run.out.find("X=/(/X)=a+b\n\nSomme minimale : X=a+b\nProduit minimal : X=a+b\n\n==> ligne 2"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("X=a.b\n\nSomme minimale : X=a.b\nProduit minimal : X=a.b\n")) << run.out;
}

// What a single run prints, listing or report, is what its line prints; in
// the order of the lines, however many threads run them.
TEST_F(BatchTest, RandomLinesPrintWhatSingleRunsPrint)
{
    // The fixed seed gives the same 600 lines on every run, so a failure can be repeated.
    std::mt19937 random(31);
    const std::string pieces[] = {"a", "b", "c", "/", "+", ".", "(", ")", "1", "0", "X", " "};
    std::string lines;
    std::string wanted;
    // Every line starts with "X=" and no piece holds a line end or "#", so none is skipped or
    // split and i is also the line number. From 0 to 11 pieces follow, which mixes valid equations
    // with many kinds of fault.
    for (int i = 1; i <= 600; ++i) {
        std::string line = "X=";
        for (unsigned k = random() % 12; k > 0; --k) line += pieces[random() % std::size(pieces)];
        lines += line + "\n";
        const CliRun single = RunCli({line});
        // The empty line goes before every block except the first. For a completed run only its
        // standard output is expected; a remark it may write to standard error is not part of the
        // block.
        wanted += (i > 1 ? "\n==> ligne " : "==> ligne ") + std::to_string(i) + " : " + line + " <==\n" +
                  (single.code == ExitCompleted ? single.out : single.err);
    }
    EXPECT_EQ(RunCli({"-f", File(lines)}).out, wanted);
}

TEST_F(BatchTest, StandardInputIsADash)
{
    const CliRun run = RunCli({"--file=-"}, {"X=a+b", "", "X=A+X"});
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.out, "==> ligne 1 : X=a+b <==\n" + XPlusBListing +
                           "\n==> ligne 3 : X=A+X <==\nErreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n");
}

TEST_F(BatchTest, UnreadableFileExitsTwoNamingIt)
{
    // File gives a path in the fresh folder; the suffix turns it into a name that nothing has
    // created.
    const std::string missing = File("") + "-missing";
    const CliRun run = RunCli({"-f", missing});
    // A batch that cannot be read at all differs from one with bad lines: the code is the usage
    // one, and the message goes to standard error with nothing on standard output.
    EXPECT_EQ(run.code, ExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "kalvorin-cli : impossible de lire « " + missing + " » : fichier ou dossier introuvable.\n");

    // A folder exists but holds no lines, so it has a message of its own rather than the one for a
    // missing path.
    const std::string folder = File("") + "-folder";
    std::filesystem::create_directory(folder);
    const CliRun directory = RunCli({"-f", folder});
    EXPECT_EQ(directory.code, ExitUsage);
    EXPECT_EQ(directory.err, "kalvorin-cli : impossible de lire « " + folder + " » : c'est un dossier.\n");
}

// Checks with real streams what the other tests check through RunCli. The file has a "\r\n" and an
// unfinished last line, and both equations must print the same listing.
TEST_F(BatchTest, RealProgramReadsAFileAndItsStandardInput)
{
    const StreamRun fromFile =
        RunWithStreams({"-f", File("X=a+b\r\nX=a+b")}, "", Target::Capture, Target::Capture);
    EXPECT_EQ(fromFile.code, ExitCompleted);
    EXPECT_EQ(fromFile.out,
              "==> ligne 1 : X=a+b <==\n" + XPlusBListing + "\n==> ligne 2 : X=a+b <==\n" + XPlusBListing);
    // In "-tf" the two short options are joined, and f takes the next argument, the dash, as its
    // value.
    const StreamRun fromInput =
        RunWithStreams({"-tf", "-"}, "X=ab 0110\nX=ab 01\n", Target::Capture, Target::Capture);
    EXPECT_EQ(fromInput.code, ExitReported);
    EXPECT_TRUE(fromInput.out.starts_with("==> ligne 1 : X=ab 0110 <==\nTable de vérité :\n"))
        << fromInput.out;
    EXPECT_TRUE(
        fromInput.out.ends_with("\n==> ligne 2 : X=ab 01 <==\nkalvorin-cli : la colonne donne 2 valeurs, "
                                "mais la table de 2 variables a 4 lignes.\n" +
                                TryHelp))
        << fromInput.out;
    EXPECT_EQ(fromInput.err, "");
}

// A byte order mark that an editor put at the start of a file or of the
// standard input is no part of the first line; anywhere else it stays in
// its line, which fails as any other bad line does.
TEST_F(BatchTest, ByteOrderMarkAtTheStartIsPassedOver)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string wanted =
        "==> ligne 1 : X=a+b <==\n" + XPlusBListing + "\n==> ligne 2 : X=a+b <==\n" + XPlusBListing;
    // The same two lines are run in four ways: from a file and from the standard input, first
    // through RunCli and then with the real program. Each must give the one wanted text.
    const CliRun fromFile = RunCli({"-f", File(mark + "X=a+b\nX=a+b\n")});
    EXPECT_EQ(fromFile.code, ExitCompleted);
    EXPECT_EQ(fromFile.out, wanted);
    const CliRun fromInput = RunCli({"-f", "-"}, {mark + "X=a+b", "X=a+b"});
    EXPECT_EQ(fromInput.code, ExitCompleted);
    EXPECT_EQ(fromInput.out, wanted);
    // Both passes get the same standard input; the pass that names a file reads the file instead.
    // Since arguments[1] is the path or the dash, it tells in a failure which source was read.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-f", File(mark + "X=a+b\r\nX=a+b\r\n")},
          std::vector<std::string>{"-f", "-"}}) {
        const StreamRun real =
            RunWithStreams(arguments, mark + "X=a+b\nX=a+b\n", Target::Capture, Target::Capture);
        EXPECT_EQ(real.code, ExitCompleted) << arguments[1];
        EXPECT_EQ(real.out, wanted) << arguments[1];
        EXPECT_EQ(real.err, "") << arguments[1];
    }

    const CliRun comment = RunCli({"-f", File(mark + "# equations\nX=a+b\n")});
    EXPECT_EQ(comment.code, ExitCompleted);
    EXPECT_EQ(comment.out, "==> ligne 2 : X=a+b <==\n" + XPlusBListing);
    // The "input" field must not hold the mark either. Only the start of the object is compared.
    const CliRun json = RunCli({"--json", "-t", "-f", File(mark + "X=ab 0110\n")});
    EXPECT_EQ(json.code, ExitCompleted);
    EXPECT_TRUE(json.out.starts_with(R"({"input":"X=ab 0110","outcome":"completed")")) << json.out;

    const CliRun second = RunCli({"-f", File("X=a+b\n" + mark + "X=a+b\n")});
    EXPECT_EQ(second.code, ExitReported);
    EXPECT_NE(
        second.out.find("==> ligne 2 : " + mark + "X=a+b <==\nkalvorin-cli : « Résoudre » reste inactif"),
        std::string::npos)
        << second.out;
}

// Lines typed one by one: each line's output comes before the next is typed.
TEST(BatchProcess, PersonTypingSeesEachOutputFirst)
{
    Dialogue dialogue({"--file", "-"});
    dialogue.Write("X=a+b\n");
    // Nothing more is written until the result line has arrived, so a program that waited for the
    // next line or the end of the input would fail here. ASSERT stops the test, as the rest of the
    // dialogue would mean nothing.
    ASSERT_TRUE(dialogue.ReadOutUntil("X=/(/X)=a+b\n")) << "waited for the next line first: " << dialogue.out;
    dialogue.Write("# a comment\nX=A+X\n");
    ASSERT_TRUE(dialogue.ReadOutUntil("    ^\n")) << dialogue.out;
    EXPECT_EQ(dialogue.Finish(), ExitReported);
    EXPECT_EQ(dialogue.out, "==> ligne 1 : X=a+b <==\n" + XPlusBListing +
                                "\n==> ligne 3 : X=A+X <==\nErreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n");
}

}  // namespace
}  // namespace kalvorin::test
