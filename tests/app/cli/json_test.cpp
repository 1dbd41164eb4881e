// SPDX-License-Identifier: MIT
// --json: one object per input on one line. Every object parses, its listing
// round-trips to what a single run prints, and its fields say what the run
// found.
#include <algorithm>
#include <deque>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli.h"
#include "command_line_runs.h"
#include "reports.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

using nlohmann::json;

// Runs the command line with --json and compares the parsed objects with literal JSON or with what
// a plain run of the same input prints. Objects cuts the output into lines and parses each one,
// and JoinedListing turns an object's listing back into text for comparison with a plain run. The
// batch test ties the modes together: line, single run and single JSON run must agree. The fault
// cases each hold the complete expected object, so an extra or missing field fails as well. Parsed
// comparison ignores the order of keys, which one test therefore checks on the raw text.
std::vector<json> Objects(const std::string& out)
{
    std::vector<json> objects;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "the last object ends its line";
        const std::string line = out.substr(start, end - start);
        EXPECT_TRUE(json::accept(line)) << line;
        // With exceptions turned off, a malformed line gives a discarded value instead of a throw,
        // so the check above reports it and the comparison that follows fails too.
        objects.push_back(json::parse(line, nullptr, false));
        start = end + 1;
    }
    return objects;
}

// Each entry gets its line end back, the last one included, because a plain run ends its last line
// as well. An object without "listing" makes at() throw, so callers first make sure that the run
// completed.
std::string JoinedListing(const json& object)
{
    std::string text;
    for (const json& line : object.at("listing")) text += line.get<std::string>() + "\n";
    return text;
}

// A batch of every kind of line; each object must say what the single run of
// that line says, and its listing must give back the single run's output.
TEST(Json, EveryObjectParsesAndItsListingRoundTrips)
{
    // Mixes equations that complete with ones that stop for different reasons: a result used as a
    // variable, no variable at all, invalid UTF-8, an empty expression and nine variables. The
    // order matters, since the last check of the test picks the invalid UTF-8 line by its index 3.
    const std::vector<std::string> lines = {"X=a+b",
                                            "X=A+X",
                                            "X=1",
                                            "X=\xff+a",
                                            "X=",
                                            "X=a+b+c+d+e+f+g+h+i",
                                            "x=(a+/b).(/a+b)",
                                            "X=a.b+c.d+e.f+g.h",
                                            "Y=/a.b./c+d.e./f+g./h+/a./b./c+/d./e./f+/g./h+a.b+c.d+e.f+g.h"};
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "lines").string();
    // Binary mode writes the bytes unchanged, the \xff and the line ends included.
    std::ofstream stream(file, std::ios::binary);
    for (const std::string& line : lines) stream << line << "\n";
    // Closing flushes the buffer; the run below opens the file by name and must find every line in
    // it.
    stream.close();

    const CliRun batch = RunCli({"--json", "--file", file});
    // The batch has one exit of its own, although its lines end with different codes; those are
    // kept in each object's "exit".
    EXPECT_EQ(batch.code, ExitReported);
    EXPECT_EQ(batch.err, "");
    const std::vector<json> objects = Objects(batch.out);
    // Stops the test here on a mismatch, because the loop indexes objects by line number.
    ASSERT_EQ(objects.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json& object = objects[i];
        // The plain run is the authority: its exit code and its text are what the object must
        // repeat. The -j run beside it shows that batch and single mode build the same object.
        const CliRun single = RunCli({lines[i]});
        const CliRun singleJson = RunCli({"-j", lines[i]});
        EXPECT_EQ(Objects(singleJson.out), std::vector<json>{object})
            << "the single run's object is the line's";
        EXPECT_EQ(singleJson.code, single.code);
        EXPECT_EQ(singleJson.err, "");
        EXPECT_EQ(object.at("exit"), single.code) << lines[i];
        if (single.code == ExitCompleted) {
            EXPECT_EQ(object.at("outcome"), "completed");
            EXPECT_EQ(JoinedListing(object), single.out) << lines[i];
        } else {
            EXPECT_FALSE(object.contains("listing")) << lines[i];
        }
    }
    EXPECT_EQ(objects[3].at("input"), "X=\xEF\xBF\xBD+a") << "bytes that are not UTF-8 become U+FFFD";
}

TEST(Json, FieldsOfACompletedRunComeFromTheRun)
{
    // The input has a small result letter, spaces and its variables out of order. "input" keeps it
    // as typed, the listing shows Q=c+a, and "variables" are sorted. With a as the high digit the
    // rows 00, 01, 10, 11 give the column 0111.
    const CliRun run = RunCli({"--json", "--minimal", "q = c + a"});
    ASSERT_EQ(run.code, ExitCompleted);
    const json wanted = json::parse(R"j({"input":"q = c + a","outcome":"completed","exit":0,
        "variables":["a","c"],"column":"0111","result":"Q=/(/Q)=a+c",
        "listing":["Equation à tester : Q=c+a","",
                   " a | c | Q                            NON Q","---+---+---",
                   " 0 | 0 | 0 ------------------------> /a./c"," 0 | 1 | 1 ---> /a.c",
                   " 1 | 0 | 1 ---> a./c"," 1 | 1 | 1 ---> a.c","","Q=/(/Q)=a+c"],
        "minimal":{"sop":"Q=a+c","pos":"Q=a+c"}})j");
    EXPECT_EQ(Objects(run.out), std::vector<json>{wanted});
}

// A result wrapped over several lines is one line in "result".
TEST(Json, WrappedResultIsJoined)
{
    // The column is 1 where an odd number of variables is 1: 0001 gives 1, 0011 gives 0. No two
    // such rows are neighbours, so nothing merges and eight terms of four letters remain, long
    // enough to wrap.
    const CliRun text = RunCli({"-t", "-c", "0110100110010110", "X=abcd"});
    const std::vector<json> objects = Objects(RunCli({"-jt", "-c", "0110100110010110", "X=abcd"}).out);
    ASSERT_EQ(objects.size(), 1u);
    // Skips the two line ends that were searched for, so that the tail begins at "X=" and runs to
    // the end of the listing.
    const std::string tail = text.out.substr(text.out.find("\n\nX=") + 2);
    std::string joined;
    for (char c : tail) {
        if (c != '\n') joined += c;
    }
    // One line end merely closes the result. Without a second one nothing was wrapped, and the
    // comparison below would prove nothing.
    EXPECT_GT(std::count(tail.begin(), tail.end(), '\n'), 1) << "the listing wraps it: " << tail;
    EXPECT_EQ(objects[0].at("result"), joined);
    EXPECT_EQ(objects[0].at("column"), "0110100110010110");
    EXPECT_EQ(objects[0].at("variables"), json::parse(R"j(["a","b","c","d"])j"));
}

// input holds the lines fed to the run, and object the whole expected JSON, from which the test
// also takes the exit code.
struct FaultCase {
    const char* rule;
    std::vector<std::string_view> arguments;
    std::deque<std::string> input;
    std::string object;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.rule; }

class JsonFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(JsonFaultTest, IsOneObject)
{
    const FaultCase& c = GetParam();
    const CliRun run = RunCli(c.arguments, c.input);
    const json wanted = json::parse(c.object);
    EXPECT_EQ(run.code, wanted.at("exit"));
    EXPECT_EQ(Objects(run.out), std::vector<json>{wanted});
    // Looks only for the program's name, which opens its reports, so other text on standard error
    // is allowed.
    EXPECT_EQ(run.err.find("kalvorin-cli"), std::string::npos) << "the report is in the object: " << run.err;
}

// The delimiter j is needed because some messages end in a bracket followed by a quote, as in "( 8
// maxi )", which would close a plain raw string. In "interrupted" the table has four rows but only
// three input lines are given. In "compare_not_equivalent" row 001 gives a+b=0 and a.b+c=1 and is
// listed, while row 011 gives 1 on both sides and is left out.
INSTANTIATE_TEST_SUITE_P(
    Faults, JsonFaultTest,
    ::testing::Values(
        FaultCase{"position",
                  {"-j", "X=A+X"},
                  {},
                  R"j({"input":"X=A+X","outcome":"position","exit":1,"position":5,
                     "reason":"Le résultat « X » ne peut pas être aussi une variable."})j"},
        FaultCase{"message",
                  {"-j", "X=a+b+c+d+e+f+g+h+i"},
                  {},
                  R"j({"input":"X=a+b+c+d+e+f+g+h+i","outcome":"message","exit":1,
                      "message":"Trop de variables dans l'équation à tester ! ( 8 maxi )"})j"},
        FaultCase{"no_variable", {"-j", "X=1"}, {}, R"j({"input":"X=1","outcome":"no_variable","exit":3,
                      "message":"L'équation n'a aucune variable : il n'y a pas de table de vérité à lister."})j"},
        FaultCase{"usage", {"-j", "X="}, {}, R"j({"input":"X=","outcome":"usage","exit":2,
                      "message":"« Résoudre » reste inactif : l'équation doit commencer par le nom du résultat, une seule lettre suivie de « = » et de l'expression (Ex : X=a+b)."})j"},
        FaultCase{"bad_column", {"-jtc", "012", "X=ab"}, {}, R"j({"input":"X=ab","outcome":"usage","exit":2,
                      "message":"la colonne ne prend que 0, 1, x ou - : « 2 » à la position 3."})j"},
        // The rows listed before the interruption.
        FaultCase{
            "interrupted", {"-jt", "X=ab"}, {"1", "x", "0"}, R"j({"input":"X=ab","outcome":"interrupted",
                      "exit":1,"message":"Interruption demandée !","variables":["a","b"],"column":"10"})j"},
        FaultCase{"compare_equivalent", {"-je", "X=a+b", "Y=b+a"}, {}, R"j({"inputs":["X=a+b","Y=b+a"],
                      "outcome":"equivalent","exit":0,"variables":["a","b"],"differences":[]})j"},
        FaultCase{
            "compare_not_equivalent", {"-je", "X=a+b", "Y=a.b+c"}, {}, R"j({"inputs":["X=a+b","Y=a.b+c"],
                      "outcome":"not_equivalent","exit":4,"variables":["a","b","c"],
                      "differences":[{"row":"001","first":0,"second":1},{"row":"010","first":1,"second":0},
                                     {"row":"100","first":1,"second":0}]})j"},
        FaultCase{
            "compare_fault", {"-je", "X=a", "Y=a+Y"}, {}, R"j({"inputs":["X=a","Y=a+Y"],"outcome":"position",
                      "exit":1,"equation":2,"position":5,
                      "reason":"Le résultat « Y » ne peut pas être aussi une variable."})j"},
        FaultCase{"compare_too_many_variables",
                  {"-je", "X=a+b+c+d+e", "Y=f+g+h+i"},
                  {},
                  R"j({"inputs":["X=a+b+c+d+e","Y=f+g+h+i"],"outcome":"message","exit":1,
                      "message":"Trop de variables dans l'équation à tester ! ( 8 maxi )"})j"}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(Json, KeysKeepTheirOrder)
{
    // Compares the raw text, since parsing into json sorts the keys and would hide a change of
    // order.
    const std::string out = RunCli({"-j", "X=A+X"}).out;
    EXPECT_EQ(out, "{\"input\":\"X=A+X\",\"outcome\":\"position\",\"exit\":1,\"position\":5,\"reason\":\"Le résultat « X » ne peut pas être aussi une variable.\"}\n");
}

// A message box of several lines gives one text, its lines joined by "\n".
TEST(Json, MessageLinesAreJoinedByALineEnd) { EXPECT_EQ(BoxText(u"un\rdeux"), "un\ndeux"); }

}  // namespace
}  // namespace kalvorin::test
