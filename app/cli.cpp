// SPDX-License-Identifier: MIT
#include "cli.h"

#include <cstdint>
#include <optional>

#include "engine.h"
#include "string_functions.h"
#include "utf8.h"
#include "version.h"

namespace kalvorin {

namespace {

// Solves one equation from the command line and lists its truth table. RunCommandLine reads the
// options, checks the text, and gives it to SolveRun with a CliHost, which holds the listing in
// memory and passes on questions about row values. ReportOutcome then turns the way the run ended
// into text and an exit code. Usage faults return before the run starts, except for a badly
// encoded answer, which leaves the run as an exception.
constexpr std::string_view ProgramName = "kalvorin-cli";
// KALVORIN_VERSION must expand to a string literal, since adjacent literals are joined into one.
constexpr std::string_view VersionText = "kalvorin-cli " KALVORIN_VERSION "\n";

constexpr std::string_view HelpText =
    "Usage : kalvorin-cli [--table] EQUATION\n"
    "\n"
    "Teste une équation de logique binaire : liste sa table de vérité complète\n"
    "puis l'équation simplifiée, comme le bouton « Résoudre » du programme.\n"
    "\n"
    "  EQUATION   un seul argument, par exemple 'X=(a+/b).(/a+b)' ; ET s'écrit\n"
    "             '.' ou '*', OU '+', NON '/' ou '!' ; au plus 8 variables et\n"
    "             60 caractères ; ET et OU s'appliquent de gauche à droite.\n"
    "  --table    mode « Tableau » : EQUATION nomme le résultat et les variables\n"
    "             (X=abcd) ; la valeur de chaque ligne est demandée sur la sortie\n"
    "             d'erreur et lue sur l'entrée standard, une ligne par réponse\n"
    "             (0 ou 1 ; 2, une ligne vide ou la fin de l'entrée interrompent).\n"
    "  --help     affiche cette aide.\n"
    "  --version  affiche la version.\n"
    "\n"
    "Codes de sortie : 0 résolu (listage sur la sortie standard), 1 erreur dans\n"
    "l'équation, 2 mauvais usage, 3 équation sans variable.\n";

// An answer line that is not UTF-8 ends the run as a usage fault.
struct BadAnswerBytes {};

// Puts the run's questions on the error stream, so that the standard output holds nothing but the
// listing. The base class keeps the lines, which ReportOutcome reads back afterwards. The streams
// are held by reference and must outlive the host.
class CliHost final : public MemoryListingHost {
public:
    explicit CliHost(CliStreams& streams) : streams_(streams) {}

    std::u16string AskRowValue(std::u16string_view prompt) override
    {
        streams_.writeError(Utf16ToUtf8(prompt) + "\n");
        std::string line;
        if (!streams_.readLine(line)) return {};  // end of input: Cancel
        std::optional<std::u16string> answer = Utf8ToUtf16(line);
        // An empty text already means Cancel, so the return value has no room for this fault. The
        // exception passes through SolveRun::Solve and is caught in RunCommandLine.
        if (!answer) throw BadAnswerBytes{};
        return *answer;
    }

private:
    CliStreams& streams_;
};

int UsageFault(CliStreams& streams, std::string_view message)
{
    streams.writeError(std::string(ProgramName) + " : " + std::string(message) + "\n" +
                       "Essayez « kalvorin-cli --help ».\n");
    return ExitUsage;
}

// The input line, then a caret under its N-th character; a character outside
// the 16-bit range takes two positions but one column.
std::string PositionReport(std::u16string_view line, std::uint32_t position)
{
    std::string caret;
    // Positions count from 1, so position 4 puts three columns before the caret, and 0 or 1 puts
    // none. A position past the end stops at the length of the line.
    for (std::size_t i = 0; i + 1 < position && i < line.size(); ++i) {
        // Leaving out DC00 to DFFF, the second halves of surrogate pairs, counts each pair once. A
        // tab stays a tab, so the caret lines up whatever the tab width.
        if (line[i] < 0xDC00 || line[i] > 0xDFFF) caret += line[i] == u'\t' ? '\t' : ' ';
    }
    return "Erreur en position " + std::to_string(position) + "\n" + Utf16ToUtf8(line) + "\n" + caret +
           "^\n";
}

std::string MessageReport(std::u16string_view message)
{
    std::string text = Utf16ToUtf8(message);
    // A bare carriage return would make a terminal write over the same line, so it becomes a line
    // end. Working on the UTF-8 bytes is sound because that byte does not occur inside a longer
    // character.
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    return text + "\n";
}

// How the run ended, told on the standard streams, and its exit code.
int ReportOutcome(const SolveOutcome& outcome, const CliHost& host, std::u16string_view line, CliStreams& streams)
{
    // The switch has no default, so a compiler can warn when a RunEnd value lacks a case; the
    // return after it covers such a value.
    switch (outcome.end) {
    case RunEnd::Completed:
        // The listing is written only for a completed run: lines gathered before an error or an
        // interruption are not shown.
        for (std::size_t i = 0; i < host.LineCount(); ++i) {
            AppendUtf8(streams.output, host.LineView(i));
            streams.output += '\n';
        }
        return ExitCompleted;
    case RunEnd::ErrorBox:
    case RunEnd::Interrupted:
        streams.writeError(MessageReport(outcome.message));
        return ExitReported;
    case RunEnd::ErrorPosition:
        // The line is the one the run was given, after RemoveSpaces, so the position counts in
        // that text and not in what was typed.
        streams.writeError(PositionReport(line, outcome.position));
        return ExitReported;
    case RunEnd::NoVariable:
        streams.writeError("L'équation n'a aucune variable : il n'y a pas de table de vérité à lister.\n");
        return ExitNoVariable;
    }
    return ExitReported;
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& arguments, CliStreams& streams)
{
    bool tableMode = false;
    std::optional<std::string_view> equation;
    bool optionsEnded = false;
    for (std::string_view argument : arguments) {
        // A lone "-" is too short to be an option and is taken as the equation, as is an argument
        // that starts with "-" after "--".
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--table" || argument == "-t") {
                tableMode = true;
            } else if (argument == "--help" || argument == "-h") {
                // Help and version answer at once, and the arguments after them are not looked at;
                // a fault in an earlier argument has already returned.
                streams.output += HelpText;
                return ExitCompleted;
            } else if (argument == "--version") {
                streams.output += VersionText;
                return ExitCompleted;
            } else {
                return UsageFault(streams, "option inconnue « " + std::string(argument) + " ».");
            }
        } else if (equation) {
            // An equation typed with spaces but without quotes arrives as several arguments, hence
            // the hint.
            return UsageFault(streams, "une seule équation est attendue (mettez-la entre apostrophes).");
        } else {
            equation = argument;
        }
    }
    if (!equation) return UsageFault(streams, "il manque l'équation à tester.");

    const std::optional<std::u16string> typed = Utf8ToUtf16(*equation);
    if (!typed) return UsageFault(streams, "l'équation n'est pas un texte UTF-8 valide.");
    // The check is made on the text as typed; RemoveSpaces comes after it.
    if (!SolveButtonEnabled(*typed)) {
        return UsageFault(streams,
                          "« Résoudre » reste inactif : l'équation doit commencer par le nom du "
                          "résultat, une seule lettre suivie de « = » et de l'expression (Ex : X=a+b).");
    }

    const std::u16string line = RemoveSpaces(*typed);
    CliHost host(streams);
    SolveRun run;
    SolveOutcome outcome;
    try {
        // The last argument is true for an equation and false for --table, where the values of the
        // rows come through AskRowValue.
        outcome = run.Solve(host, line, !tableMode);
    } catch (const BadAnswerBytes&) {
        // Nothing has reached the standard output at this point, because only ReportOutcome writes
        // the listing; questions already asked stay on the error stream.
        return UsageFault(streams, "une réponse n'est pas un texte UTF-8 valide.");
    }
    return ReportOutcome(outcome, host, line, streams);
}

}  // namespace kalvorin
