// SPDX-License-Identifier: MIT
// Runs on different SolveRun objects do not touch each other: a run started
// from inside another run's value prompt, and runs on two threads at once,
// each list exactly what they list alone.
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine_test.h"

namespace kalvorin::test {
namespace {

// One run and everything it gave.
struct RunRecord {
    SolveOutcome outcome;
    std::vector<std::u16string> lines;
    std::string rowValues;
    std::vector<std::u16string> resultLines;

    friend bool operator==(const RunRecord&, const RunRecord&) = default;
};

void PrintTo(const RunRecord& record, std::ostream* out)
{
    PrintTo(record.outcome, out);
    *out << ", " << record.lines.size() << " lines, rows " << record.rowValues;
}

struct RunInput {
    std::u16string text;  // blank-free
    bool equationMode;
    std::vector<std::u16string> answers;
};

RunRecord Record(SolveRun& run, ScriptedHost& host, const RunInput& input)
{
    host.answers.assign(input.answers.begin(), input.answers.end());
    RunRecord record;
    record.outcome = run.Solve(host, input.text, input.equationMode);
    record.lines = host.Lines();
    record.rowValues = std::string(run.RowValues());
    record.resultLines = run.ResultLines();
    return record;
}

RunRecord RunAlone(const RunInput& input)
{
    SolveRun run;
    ScriptedHost host;
    return Record(run, host, input);
}

std::vector<std::u16string> RandomAnswers(std::size_t rows, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::u16string> answers;
    for (std::size_t row = 0; row < rows; ++row) answers.push_back(random() & 1u ? u"1" : u"0");
    return answers;
}

const RunInput EightVariableEquation{u"X=A.B+C./D+E.F+/G.H", true, {}};
const RunInput EightVariableTable{u"T=ABCDEFGH", false, RandomAnswers(256, 7)};
const RunInput FourVariableTable{u"X=ABCD", false, RandomAnswers(16, 3)};
const RunInput BrokenOffTable{u"Y=PQR", false, {u"1", u"0", u"1"}};

// Starts a complete run of its own at one of its prompts, then answers.
class NestingHost : public ScriptedHost {
public:
    NestingHost(std::size_t nestAt, const RunInput& inner) : nestAt_(nestAt), inner_(inner) {}

    std::u16string AskRowValue(std::u16string_view prompt) override
    {
        if (promptCount + 1 == nestAt_) innerRecord = Record(innerRun_, innerHost_, inner_);
        return ScriptedHost::AskRowValue(prompt);
    }

    RunRecord innerRecord;

private:
    std::size_t nestAt_;
    const RunInput& inner_;
    SolveRun innerRun_;
    ScriptedHost innerHost_;
};

struct NestingCase {
    const char* rule;
    RunInput outer;
    std::size_t nestAt;  // the prompt during which the inner run goes
    RunInput inner;
};

void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.rule; }

class NestedRunTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestedRunTest, BothListEqualToTheirRunsAlone)
{
    const NestingCase& c = GetParam();
    const RunRecord outerAlone = RunAlone(c.outer);
    const RunRecord innerAlone = RunAlone(c.inner);

    NestingHost host(c.nestAt, c.inner);
    SolveRun run;
    const RunRecord outer = Record(run, host, c.outer);
    ASSERT_GE(host.promptCount, c.nestAt) << "the inner run never started";
    EXPECT_EQ(host.innerRecord, innerAlone);
    EXPECT_EQ(outer, outerAlone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedRunTest,
    ::testing::Values(NestingCase{"equation_inside_a_table", FourVariableTable, 5, EightVariableEquation},
                      NestingCase{"table_inside_a_table", FourVariableTable, 9, EightVariableTable},
                      NestingCase{"broken_off_table_inside_a_table", EightVariableTable, 100, BrokenOffTable},
                      NestingCase{"inside_the_last_row", EightVariableTable, 256, FourVariableTable}),
    [](const auto& info) { return std::string(info.param.rule); });

// Each thread goes through its inputs again and again, comparing every run
// with the same run alone; a run that shared state with the other thread's
// would list something else sooner or later.
TEST(SolveRunThreads, TwoThreadsAtOnceEachListAsAlone)
{
    const std::vector<RunInput> first = {EightVariableEquation, FourVariableTable, BrokenOffTable};
    const std::vector<RunInput> second = {EightVariableTable, RunInput{u"Z=(A+/B).[C+D]./E", true, {}}};
    constexpr int Rounds = 200;

    const auto work = [](const std::vector<RunInput>& inputs, int& mismatches) {
        std::vector<RunRecord> alone;
        for (const RunInput& input : inputs) alone.push_back(RunAlone(input));
        SolveRun run;
        ScriptedHost host;
        for (int round = 0; round < Rounds; ++round) {
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                if (!(Record(run, host, inputs[i]) == alone[i])) ++mismatches;
            }
        }
    };
    int firstMismatches = 0;
    int secondMismatches = 0;
    std::thread other(work, std::cref(second), std::ref(secondMismatches));
    work(first, firstMismatches);
    other.join();
    EXPECT_EQ(firstMismatches, 0);
    EXPECT_EQ(secondMismatches, 0);
}

}  // namespace
}  // namespace kalvorin::test
