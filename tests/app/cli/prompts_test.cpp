// SPDX-License-Identifier: MIT
// Table mode's prompts go to stderr byte for byte as before, but stderr is
// written only before a read that would wait, or at the end: answers already
// in a pipe cost no write per row, and a person answering sees each prompt
// first.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "cli.h"
#include "input.h"
#include "output.h"
#include "process_streams.h"

namespace kalvorin {
namespace {

// Keeps what is written and counts the writes.
class CountingSink final : public ByteSink {
public:
    int WriteAll(std::string_view bytes) override
    {
        ++writes;
        text.append(bytes);
        return 0;
    }
    int writes = 0;
    std::string text;
};

// A pipe whose ends close with it.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(ends), 0); }
    ~Pipe()
    {
        CloseReader();
        CloseWriter();
    }
    void Write(std::string_view bytes)
    {
        ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void CloseReader()
    {
        if (ends[0] >= 0) close(ends[0]);
        ends[0] = -1;
    }
    void CloseWriter()
    {
        if (ends[1] >= 0) close(ends[1]);
        ends[1] = -1;
    }
    int ends[2] = {-1, -1};
};

const std::string TablePrompts =
    "X=ab >> 0 , 0  --> Valeur (0,1) ?\n"
    "X=ab >> 0 , 1  --> Valeur (0,1) ?\n"
    "X=ab >> 1 , 0  --> Valeur (0,1) ?\n"
    "X=ab >> 1 , 1  --> Valeur (0,1) ?\n";

TEST(Prompts, AnswersWaitingInAPipeCostOneWriteInAll)
{
    Pipe answers;
    std::string eightVariables;
    for (int row = 0; row < 256; ++row) eightVariables += row % 3 ? "1\n" : "0\n";
    answers.Write(eightVariables);
    answers.CloseWriter();

    CountingSink outSink;
    CountingSink errSink;
    OutputBuffer out(outSink);
    OutputBuffer err(errSink);
    FileLineReader input(answers.ends[0], [&] {
        err.Flush();
        out.Flush();
    });
    CliStreams streams{input, out, err};
    EXPECT_EQ(RunCommandLine({"--table", "X=abcdefgh"}, streams), ExitCompleted);
    EXPECT_EQ(errSink.writes, 1);
    EXPECT_EQ(std::count(errSink.text.begin(), errSink.text.end(), '\n'), 256);
    EXPECT_TRUE(
        errSink.text.starts_with("X=abcdefgh >> 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0  --> Valeur (0,1) ?\n"));
    EXPECT_EQ(outSink.writes, 1);
}

// Each answer is written only once the program waits for it: by then its
// prompt must be out, after those before it.
TEST(Prompts, EachPromptIsOutBeforeTheProgramWaits)
{
    Pipe answers;
    CountingSink outSink;
    CountingSink errSink;
    OutputBuffer out(outSink);
    OutputBuffer err(errSink);
    const std::string values = "0110";
    std::size_t answered = 0;
    std::vector<std::string> seenWhenWaiting;
    FileLineReader input(answers.ends[0], [&] {
        err.Flush();
        out.Flush();
        seenWhenWaiting.push_back(errSink.text);
        if (answered < values.size()) {
            answers.Write(std::string(1, values[answered++]) + "\n");
        } else {
            answers.CloseWriter();
        }
    });
    CliStreams streams{input, out, err};
    EXPECT_EQ(RunCommandLine({"-t", "X=ab"}, streams), ExitCompleted);
    ASSERT_EQ(seenWhenWaiting.size(), 4u);
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(seenWhenWaiting[row], TablePrompts.substr(0, (row + 1) * TablePrompts.size() / 4));
    }
    EXPECT_EQ(errSink.text, TablePrompts);
    EXPECT_NE(outSink.text.find("\nX=(/a.b)+(a./b)\n"), std::string::npos) << outSink.text;
}

// A report after the prompts keeps its place after them.
TEST(Prompts, OrderWithTheReportIsKept)
{
    Pipe answers;
    answers.Write("1\n2\n");
    answers.CloseWriter();
    CountingSink outSink;
    CountingSink errSink;
    OutputBuffer out(outSink);
    OutputBuffer err(errSink);
    FileLineReader input(answers.ends[0]);
    CliStreams streams{input, out, err};
    EXPECT_EQ(RunCommandLine({"-t", "X=ab"}, streams), ExitReported);
    EXPECT_EQ(errSink.text, TablePrompts.substr(0, TablePrompts.size() / 2) + "Interruption demandée !\n");
    EXPECT_EQ(errSink.writes, 1);
}

// ---- Reading lines -------------------------------------------------------

// Lines that straddle the reader's blocks (64 KB) come whole: what one read
// left of a line is kept for the next.
TEST(FileLines, LinesAcrossBlocksComeWhole)
{
    const std::string first(65530, 'a');
    const std::string second(70000, 'b');
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string bytes = first + "\n" + "cdefghij\r\n" + second + "\nlast";
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    ASSERT_EQ(std::fflush(file), 0);
    ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);

    FileLineReader input(fileno(file));
    std::string line;
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_TRUE(line == first) << line.size() << " bytes";
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_EQ(line, "cdefghij");
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_TRUE(line == second) << line.size() << " bytes";
    ASSERT_TRUE(input.ReadLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(input.ReadLine(line));
    EXPECT_EQ(input.Error(), 0);
    std::fclose(file);
}

// ---- The real program in a dialogue over pipes ---------------------------

TEST(PromptsProcess, PersonAnsweringSeesEachPromptFirst)
{
    test::Dialogue dialogue({"--table", "X=ab"});
    const std::string values = "0110";
    for (std::size_t row = 0; row < 4; ++row) {
        ASSERT_TRUE(dialogue.ReadErrUntil(TablePrompts.substr(0, (row + 1) * TablePrompts.size() / 4)))
            << "waited for an answer with its prompt unseen; seen: " << dialogue.err;
        dialogue.Write(std::string(1, values[row]) + "\n");
    }
    EXPECT_TRUE(dialogue.ReadOutUntil("X=(/a.b)+(a./b)\n")) << dialogue.out;
    EXPECT_EQ(dialogue.Finish(), ExitCompleted);
    EXPECT_EQ(dialogue.err, TablePrompts);
}

}  // namespace
}  // namespace kalvorin
