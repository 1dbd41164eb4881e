// SPDX-License-Identifier: MIT
#include "json_output.h"

#include "additions_json.h"

#include "utf8.h"

namespace kalvorin {

namespace {


}  // namespace

std::string_view OutcomeName(InputEnd end)
{
    // There is no default, so a compiler can warn when a new InputEnd has no name here.
    switch (end) {
    case InputEnd::Completed: return "completed";
    case InputEnd::Position: return "position";
    case InputEnd::Message: return "message";
    case InputEnd::NoVariable: return "no_variable";
    case InputEnd::Interrupted: return "interrupted";
    case InputEnd::Usage: return "usage";
    }
    return "message";
}

namespace {

Json Letters(std::string_view names)
{
    // Made an array explicitly, so that no variables gives [] and not null. Each byte becomes a
    // name of its own, which suits single-byte letters only.
    Json letters = Json::array();
    for (char name : names) letters.push_back(std::string(1, name));
    return letters;
}

// "position" or "message", as the report has one.
void AddFault(Json& object, const InputReport& report)
{
    if (report.end == InputEnd::Position) {
        object["position"] = report.position;
        if (!report.reason.empty()) object["reason"] = report.reason;
    } else if (report.end != InputEnd::Completed) {
        object["message"] = report.message;
    }
}

// The indent of -1 keeps the object on one line, and line ends inside the texts are escaped, so
// the only real one is the one added here.
std::string Line(const Json& object)
{
    // Every text put in is UTF-8 already; replace guards the rule anyway.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string InputJson(std::string_view input, const InputReport& report, const InputSolver& solver)
{
    Json object;
    object["input"] = ValidUtf8(input);
    object["outcome"] = OutcomeName(report.end);
    object["exit"] = report.exit;
    AddFault(object, report);
    // Written before the early return below, so an input that ends in a fault still shows its
    // notes; the key is absent when there are none.
    if (!solver.Notes().empty()) {
        Json notes = Json::array();
        for (const ProgramNote& note : solver.Notes()) notes.push_back(Utf16ToUtf8(note.text));
        object["notes"] = std::move(notes);
    }
    // An interrupted run also has its variables and the row values held so far, so both are
    // written before the return.
    if (report.end == InputEnd::Completed || report.end == InputEnd::Interrupted) {
        object["variables"] = Letters(solver.Run().Variables());
        object["column"] = solver.Run().RowValues();
    }
    // Everything after this line needs a completed run.
    if (report.end != InputEnd::Completed) return Line(object);

    std::u16string result;
    // The result's lines are joined with nothing between them, giving one string.
    for (const std::u16string& line : solver.Run().ResultLines()) result += line;
    object["result"] = Utf16ToUtf8(result);
    Json listing = Json::array();
    const MemoryListingHost& lines = solver.Listing();
    for (std::size_t i = 0; i < lines.LineCount(); ++i) listing.push_back(Utf16ToUtf8(lines.LineView(i)));
    object["listing"] = std::move(listing);
    AddAdditions(object, solver);
    // The outcome stays "completed" when the export fails: ExportAfterRun changes only the exit
    // and this text.
    if (!report.exportFault.empty()) object["export_error"] = report.exportFault;
    return Line(object);
}

std::string CompareJson(std::string_view first, std::string_view second, const Comparison& comparison)
{
    Json object;
    // Two plain strings in braces make a JSON array, in the order of the arguments.
    object["inputs"] = {ValidUtf8(first), ValidUtf8(second)};
    if (comparison.fault) {
        object["outcome"] = OutcomeName(comparison.fault->end);
        object["exit"] = comparison.exit;
        // 0 means that the fault belongs to both equations together, so no number is written.
        if (comparison.faultyEquation != 0) object["equation"] = comparison.faultyEquation;
        AddFault(object, *comparison.fault);
        return Line(object);
    }
    object["outcome"] = comparison.differences.empty() ? "equivalent" : "not_equivalent";
    object["exit"] = comparison.exit;
    // Empty input names mean the one-letter notation, or a usual comparison of two constants;
    // `variables` is then empty too and gives [].
    if (comparison.inputNames.empty()) {
        object["variables"] = Letters(comparison.variables);
    } else {
        Json names = Json::array();
        for (const std::u16string& name : comparison.inputNames) names.push_back(Utf16ToUtf8(name));
        object["variables"] = std::move(names);
    }
    // An explicit array again: equivalent equations give "differences":[].
    Json differences = Json::array();
    // Must follow the same choice as the names above, so that each row has one digit per variable.
    const std::size_t n = comparison.inputNames.empty() ? comparison.variables.size() : comparison.inputNames.size();
    for (const CompareRow& difference : comparison.differences) {
        std::string row;
        // The first variable is the highest bit: with n = 2, row 1 gives '0' for k = 0 and '1' for
        // k = 1, so "01".
        for (std::size_t k = 0; k < n; ++k) row += ((difference.row >> (n - 1 - k)) & 1u) ? '1' : '0';
        // The values are the characters '0' and '1'; subtracting '0' writes them as JSON numbers,
        // while the row stays a string and keeps its leading zeros.
        differences.push_back(
            {{"row", row}, {"first", difference.first - '0'}, {"second", difference.second - '0'}});
    }
    object["differences"] = std::move(differences);
    return Line(object);
}

}  // namespace kalvorin
