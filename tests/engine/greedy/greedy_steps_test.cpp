// SPDX-License-Identifier: MIT
// The greedy simplification's steps: a run that records them lists the same
// as one that does not; the steps replayed chain from the sum of the rows
// taken to the listing's result, each "after" equivalent to its "before" (the
// complement across De Morgan's step) and each change an identity; the laws
// of known runs, and those that only a sum given as text shows.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine.h"
#include "greedy/minimizer_p.h"
#include "greedy/step_recorder_p.h"
#include "greedy_steps.h"
#include "reference_evaluator.h"
#include "scripted_host.h"

namespace kalvorin::test {
namespace {

// Runs the greedy simplification with a record of its steps and replays that record as a proof.
// SolveRun fills a GreedySteps that was registered before the solve, and StepsReplay walks from
// its start to its end, evaluating each expression and passing each change to IsIdentity. The same
// run without recording must give the same listing. StepsOfSum goes round the engine and hands a
// sum straight to the Minimizer, so that repeated and absorbed terms can occur. The registration
// lasts over later runs, each of which replaces the steps, until a null pointer ends it.
std::string Upper(std::string_view names)
{
    std::string upper(names);
    // Holds for 'a' to 'z' alone; another character would be shifted to an unrelated one.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string Complement(std::string values)
{
    // Characters other than 0 and 1 pass through, so a '?' for a malformed expression is still
    // visible after the exchange.
    for (char& v : values) v = v == '1' ? '0' : v == '0' ? '1' : v;
    return values;
}

// The values of "left=right" on each side.
::testing::AssertionResult IsIdentity(const std::u16string& change, const std::string& variables)
{
    const std::size_t equals = change.rfind(u'=');
    // Without this test a change lacking '=' would pass: npos + 1 wraps to 0, and both sides would
    // be the whole text.
    if (equals == std::u16string::npos) return ::testing::AssertionFailure() << "no '=' in the change";
    const std::string left = ExpressionValues(change.substr(0, equals), variables);
    const std::string right = ExpressionValues(change.substr(equals + 1), variables);
    // Looking for '?' on the left is enough, since a right side holding one then differs from the
    // left.
    if (left.find('?') != std::string::npos || left != right)
        return ::testing::AssertionFailure() << "sides give " << left << " and " << right;
    return ::testing::AssertionSuccess();
}

// The steps from `start` on: each before is the last after, each after has
// its before's values (their complement across De Morgan's), each change
// is an identity.
::testing::AssertionResult StepsReplay(const GreedySteps& steps, const std::string& variables)
{
    std::u16string expression = steps.start;
    // Tells whether the current expression stands for the function's complement; it starts as the
    // record says and De Morgan's step turns it off.
    bool ofComplement = steps.complement;
    for (std::size_t k = 0; k < steps.steps.size(); ++k) {
        const GreedyStep& step = steps.steps[k];
        // The texts themselves must match, not just their values, so a step left out of the record
        // is found even when the function stays the same.
        if (step.before != expression)
            return ::testing::AssertionFailure() << "step " << k + 1 << " starts elsewhere";
        if (step.ofComplement != ofComplement)
            return ::testing::AssertionFailure() << "step " << k + 1 << " side";
        const std::string before = ExpressionValues(step.before, variables);
        const std::string after = ExpressionValues(step.after, variables);
        const bool deMorgan = step.law == GreedyLaw::DeMorgan;
        // From /a./b, which is 1 on row 0 alone, De Morgan's step must reach values 0111; any
        // other step must keep 1000. A malformed before fails as well, because its '?' cannot
        // match an after that has none.
        if (after.find('?') != std::string::npos || after != (deMorgan ? Complement(before) : before))
            return ::testing::AssertionFailure()
                   << "step " << k + 1 << " changes the function: " << before << " to " << after;
        if (auto identity = IsIdentity(step.change, variables); !identity)
            return identity << " in step " << k + 1;
        expression = step.after;
        ofComplement = ofComplement && !deMorgan;
    }
    // A record that starts from the zeros must have crossed over to the function itself by its
    // last step.
    if (ofComplement) return ::testing::AssertionFailure() << "no De Morgan at the end of the zeros";
    return ::testing::AssertionSuccess();
}

class GreedyStepsRunTest : public ::testing::Test {
protected:
    // The run twice, without and with the steps: the same listing, and
    // steps that replay from the rows taken to the result.
    void Check(std::u16string_view heading, const std::string& column)
    {
        // Each run has its own host and SolveRun, so nothing kept from the plain run can influence
        // the recorded one.
        ScriptedHost plainHost;
        SolveRun plain;
        ASSERT_EQ(plain.SolveColumn(plainHost, heading, column).end, RunEnd::Completed) << column;

        ScriptedHost host;
        SolveRun run;
        GreedySteps steps;
        run.RecordGreedySteps(&steps);
        ASSERT_EQ(run.SolveColumn(host, heading, column).end, RunEnd::Completed);
        ASSERT_EQ(host.Lines(), plainHost.Lines()) << column;

        const std::string variables = Upper(run.Variables());
        std::u16string listed;
        // A long result is split over several lines, while the record holds it as one text, so the
        // lines are joined before the compare.
        for (const std::u16string& line : run.ResultLines()) listed += line;
        // A run that took the zeros announces the complement of /X first, and its header is
        // longer.
        const std::u16string header = steps.complement ? u"X=/(/X)=" : u"X=";
        ASSERT_EQ(listed, header + steps.Result()) << column;

        // The start is the sum of the rows taken: 1 exactly there.
        const char taken = steps.complement ? '0' : '1';
        std::string rows = column;
        // Don't-cares become 0 along with the rows not taken: column x1x0 gives 0100 when the ones
        // are taken and 0001 when the zeros are.
        for (char& v : rows) v = v == taken ? '1' : '0';
        const bool constant = steps.start == u"0" || steps.start == u"1";
        // A constant start is not compared with the rows, but its steps are still replayed below.
        if (!constant) {
            EXPECT_EQ(ExpressionValues(steps.start, variables), rows) << column;
        }
        EXPECT_TRUE(StepsReplay(steps, variables)) << column;
    }
};

TEST_F(GreedyStepsRunTest, SeededTablesOfTwoToEightVariablesReplay)
{
    // The seed is fixed and the draws are reduced with %, not with a library distribution, so the
    // tables are the same on every platform.
    std::mt19937 random(2301);
    const std::u16string headings[] = {u"X=AB",     u"X=ABC",     u"X=ABCD",    u"X=ABCDE",
                                       u"X=ABCDEF", u"X=ABCDEFG", u"X=ABCDEFGH"};
    for (int n = 2; n <= 8; ++n) {
        // Larger tables are drawn less often: 240 of two to five variables, 12 of six, and 4 each
        // of seven and eight.
        const int count = n <= 5 ? 60 : n == 6 ? 12 : 4;
        for (int i = 0; i < count; ++i) {
            std::string column;
            const unsigned ones = random() % 5;  // from few ones to few zeros
            for (int r = 0; r < (1 << n); ++r) {
                const unsigned draw = random() % 8;
                // One draw in eight gives a don't-care. With ones at 0, one draw in eight gives a
                // 1 and six give a 0; with ones at 4, five give a 1 and two give a 0.
                column += draw == 7 ? 'x' : draw < ones + 1 ? '1' : '0';
            }
            Check(headings[n - 2], column);
            // An ASSERT inside Check leaves Check alone, so the loops have to stop here or each
            // later table would add its own failures.
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}

TEST_F(GreedyStepsRunTest, ConstantsAndSingleRowsReplay)
{
    for (const std::string column : {"0000", "1111", "x1x0", "0001", "1110", "xxxx", "01"}) {
        Check(column.size() == 2 ? u"X=A" : u"X=AB", column);
        if (HasFailure()) return;
    }
}

std::vector<GreedyLaw> Laws(const GreedySteps& steps)
{
    std::vector<GreedyLaw> laws;
    for (const GreedyStep& step : steps.steps) laws.push_back(step.law);
    return laws;
}

TEST(GreedyStepsTest, AnEquationShowsItsMergeFactoringAndSimplification)
{
    ScriptedHost host;
    SolveRun run;
    GreedySteps steps;
    run.RecordGreedySteps(&steps);
    run.Solve(host, u"X=(A.B)+(A.C)", true);
    EXPECT_FALSE(steps.complement);
    // The function is 1 on rows 5, 6 and 7, and the start lists them in that order with every
    // variable present.
    EXPECT_EQ(steps.start, u"(a./b.c)+(a.b./c)+(a.b.c)");
    ASSERT_EQ(Laws(steps), (std::vector{GreedyLaw::Merge, GreedyLaw::Factoring, GreedyLaw::Opposite}));
    // Rows 5 and 7 differ in b alone and merge. Row 6 could also pair with row 7, but that one is
    // used up, so a.b./c stays and moves behind the merged term.
    EXPECT_EQ(steps.steps[0].change, u"(a./b.c)+(a.b.c)=(a.c)");
    EXPECT_EQ(steps.steps[0].after, u"(a.c)+(a.b./c)");
    EXPECT_EQ(steps.steps[1].change, u"(a.c)+(a.b./c)=a.(c+(b./c))");
    EXPECT_EQ(steps.steps[1].after, u"a.(c+(b./c))");
    // The change shows just the part that was rewritten, here the inside of the group, while after
    // always holds the whole expression.
    EXPECT_EQ(steps.steps[2].change, u"c+(b./c)=c+b");
    EXPECT_EQ(steps.steps[2].after, u"a.(c+b)");
    // Two uses of X meet in this text: in front of '=' on the indented lines it is the name passed
    // in, inside the brackets of a law it is a placeholder.
    EXPECT_EQ(GreedyStepsText(steps, u"X"),
              u"Somme des lignes à 1 :\n"
              u"  X=(a./b.c)+(a.b./c)+(a.b.c)\n"
              u"1. Fusion (X./Y+X.Y=X) : (a./b.c)+(a.b.c)=(a.c)\n"
              u"  X=(a.c)+(a.b./c)\n"
              u"2. Mise en facteur (X.Y+X.Z=X.(Y+Z)) : (a.c)+(a.b./c)=a.(c+(b./c))\n"
              u"  X=a.(c+(b./c))\n"
              u"3. Simplification (X+/X.Y=X+Y) : c+(b./c)=c+b\n"
              u"  X=a.(c+b)\n");

    // Asked no more: the next run records nothing, and leaves the steps alone.
    run.RecordGreedySteps(nullptr);
    run.Solve(host, u"X=A+B", true);
    EXPECT_EQ(steps.start, u"(a./b.c)+(a.b./c)+(a.b.c)");
}

TEST(GreedyStepsTest, TheZerosEndWithDeMorgan)
{
    ScriptedHost host;
    SolveRun run;
    GreedySteps steps;
    run.RecordGreedySteps(&steps);
    run.Solve(host, u"X=A+B", true);
    EXPECT_TRUE(steps.complement);
    // Of the four rows only row 0 gives 0, so the sum of the zeros is a single product and nothing
    // is left to merge.
    EXPECT_EQ(steps.start, u"/a./b");
    ASSERT_EQ(steps.steps.size(), 1u);
    // The left side of the change negates before, which makes the change an identity although
    // before and after are complements. The step still counts as one of the complement, since that
    // flag describes its before.
    EXPECT_EQ(steps.steps[0], (GreedyStep{GreedyLaw::DeMorgan, u"/(/a./b)=a+b", u"/a./b", u"a+b", true}));
    EXPECT_EQ(GreedyStepsText(steps, u"X"),
              u"Somme des lignes à 0 (elle donne /X) :\n"
              u"  /X=/a./b\n"
              u"1. De Morgan (/(X+Y)=/X./Y et /(X.Y)=/X+/Y) : /(/a./b)=a+b\n"
              u"  X=a+b\n");
}

TEST(GreedyStepsTest, ARunThatEndsEarlyLeavesNoSteps)
{
    ScriptedHost host;
    SolveRun run;
    GreedySteps steps;
    run.RecordGreedySteps(&steps);
    run.Solve(host, u"X=A.B", true);
    // Makes sure the first run did record something; otherwise the empty steps expected below
    // would prove nothing.
    ASSERT_FALSE(steps.start.empty());
    run.Solve(host, u"X=A.+B", true);  // a syntax error
    EXPECT_EQ(steps, GreedySteps{});
}

// A sum given as text, as MinimizeTerms takes it, with the recorder.
GreedySteps StepsOfSum(std::u16string_view sum, std::u16string& result)
{
    GreedySteps steps;
    StepRecorder recorder(steps, false);
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, sum, count);
    Minimizer minimizer;
    minimizer.Minimize(buffer, count, &recorder);
    result = TermBufCopy(buffer, 1, count, count);
    // The buffer keeps the capitals it was given, while the record is written in small letters;
    // lowering them lets the two be compared.
    for (char16_t& c : result) c = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    return steps;
}

TEST(GreedyStepsTest, ASumGivenAsTextShowsAbsorptionsAndDuplicates)
{
    std::u16string result;
    GreedySteps steps = StepsOfSum(u"(A.B)+(A.B)", result);
    ASSERT_EQ(Laws(steps), std::vector{GreedyLaw::Duplicate});
    EXPECT_EQ(steps.steps[0].change, u"(a.b)+(a.b)=(a.b)");
    // The change keeps the product's brackets, but a product left alone in the result loses them.
    EXPECT_EQ(steps.Result(), u"a.b");

    steps = StepsOfSum(u"(A.B)+A", result);
    ASSERT_EQ(Laws(steps), std::vector{GreedyLaw::Absorption});
    EXPECT_EQ(steps.steps[0].change, u"(a.b)+a=a");
    EXPECT_EQ(steps.Result(), u"a");

    steps = StepsOfSum(u"A+(A.B)", result);
    ASSERT_EQ(Laws(steps), std::vector{GreedyLaw::Absorption});
    // The change lists the two terms in the order of the sum, so this one is the mirror image of
    // the case above.
    EXPECT_EQ(steps.steps[0].change, u"a+(a.b)=a");
}

// Sums of random products (repeats, products within others) replay, and
// the recording changes nothing in the result.
TEST(GreedyStepsTest, SeededSumsReplayToTheUnrecordedResult)
{
    std::mt19937 random(2302);
    for (int i = 0; i < 300; ++i) {
        std::u16string sum;
        const int terms = 1 + static_cast<int>(random() % 7);
        for (int t = 0; t < terms; ++t) {
            std::u16string term;
            for (char16_t v = u'A'; v <= u'D'; ++v) {
                const unsigned draw = random() % 3;
                // Each variable is left out, negated or plain with equal odds and occurs at most
                // once in a term. One term in 81 comes out empty and is replaced by A below.
                if (draw == 2) continue;
                if (!term.empty()) term += u'.';
                if (draw == 0) term += u'/';
                term += v;
            }
            if (term.empty()) term = u"A";
            sum += (sum.empty() ? u"(" : u"+(") + term + u")";
        }
        std::u16string result;
        const GreedySteps steps = StepsOfSum(sum, result);

        TermBuffer buffer;
        std::uint16_t count = 0;
        TermBufAppend(buffer, sum, count);
        // The unrecorded run needs its own buffer, because minimizing overwrites the text in
        // place.
        MinimizeTerms(buffer, count);
        std::u16string plain = TermBufCopy(buffer, 1, count, count);
        for (char16_t& c : plain) c = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        ASSERT_EQ(result, plain) << std::string(sum.begin(), sum.end());
        ASSERT_EQ(steps.Result(), plain) << std::string(sum.begin(), sum.end());
        // The start is compared by value, since the recorder need not spell the sum as it was
        // given.
        EXPECT_EQ(ExpressionValues(steps.start, "ABCD"), ExpressionValues(sum, "ABCD"));
        ASSERT_TRUE(StepsReplay(steps, "ABCD")) << std::string(sum.begin(), sum.end());
    }
}

}  // namespace
}  // namespace kalvorin::test
