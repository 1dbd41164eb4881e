// SPDX-License-Identifier: MIT
#include "pla_run.h"

#include <algorithm>
#include <cerrno>

#include "additions_json.h"
#include "additions_text.h"
#include "cli_streams.h"
#include "export_file.h"
#include "input.h"
#include "derivation.h"
#include "multi_output.h"
#include "options.h"
#include "output_forms.h"
#include "outcomes.h"
#include "output.h"
#include "pla_file.h"
#include "search_deadline.h"
#include "search_notice.h"
#include "shared_cover_output.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// No PLA of 8 inputs needs more: its lines could list every row of every
// output many times over.
constexpr std::size_t MaxPlaBytes = 16u << 20;

// A file name arrives as raw command-line bytes, so it goes through ValidUtf8 before it enters a
// French message.
std::string Quoted(std::string_view text) { return "« " + ValidUtf8(text) + " »"; }

std::string FileName(const CliOptions& options)
{
    // The phrase for the standard input stays outside the quotation marks because it is not a file
    // name.
    return options.file == "-" ? "l'entrée standard" : Quoted(options.file);
}

// The whole file as read through its lines; the errno value of a failure.
int ReadWhole(LineSource& lines, std::string& text)
{
    std::string line;
    while (lines.ReadLine(line)) {
        // ReadLine hands over the line without its end, so one is put back after every line, even
        // a last line that had none in the file.
        text += line;
        text += '\n';
        // Checked after each line, so the text may pass the limit by one line before the read
        // stops; exactly 16 MiB (16 << 20 = 16777216 bytes) is still accepted. EFBIG travels as an
        // ordinary errno value, and RunPla words it through ErrorCause like a failed read.
        if (text.size() > MaxPlaBytes) return EFBIG;
    }
    // ReadLine returns false both at the end of the input and on a failure; this value tells them
    // apart, 0 meaning that the whole text was read.
    return lines.Error();
}

// The forms of every output, and the shared covers, found under one deadline.
struct PlaForms {
    // Runs parallel to design.outputs: the writers use one index for both, so the order must stay
    // the same.
    std::vector<BoundedForms> outputs;
    // Searched whatever sides were asked, since the text, the JSON, --pla-out and --export all
    // read it.
    SharedMinimum sum;
    std::optional<SharedMinimum> product;  // for --circuit=or-and or nor
    // Stays empty when no circuit was asked or when BuildCircuit did not end in Built; the writers
    // then leave the circuit out.
    std::optional<Circuit> circuit;
};

// Watch runs the lambda on this thread and returns after it, so the lambda can fill `found` by
// reference and the code below it can read the results without a lock.
PlaForms FindForms(const Design& design, const CliOptions& options, SearchNotice& notice)
{
    PlaForms found;
    notice.Watch([&] {
        // One deadline serves the whole design: time spent on the first outputs is no longer there
        // for the later ones, nor for the shared covers searched last.
        const SearchDeadline deadline(options.timeLimit);
        const SearchLimits limits{0, deadline.Token()};
        MinimalFormFinder finder;
        // May be wider than options.sides, for an export or a circuit. WriteText and JsonText are
        // still given the asked sides, so an extra side found here does not show in them.
        const MinimalSides sides = SidesToSearch(options.sides, !options.exportFile.empty(), options.circuit);
        for (const DesignOutput& output : design.outputs) {
            found.outputs.push_back(FindSides(finder, output.function, sides, limits));
        }
        SharedCoverFinder shared;
        found.sum = shared.Find(design, FormKind::SumOfProducts, limits);
        // A second shared search is paid for only when the drawing starts from a product of sums;
        // the other variants use found.sum.
        if (options.circuit && VariantForm(*options.circuit) == FormKind::ProductOfSums) {
            found.product = shared.Find(design, FormKind::ProductOfSums, limits);
        }
    });
    // Built once the searches are over, outside the deadline, from whatever cover they left.
    if (options.circuit) {
        const SharedCover& cover = found.product ? found.product->cover : found.sum.cover;
        CircuitOutcome built = BuildCircuit(cover, *options.circuit, options.fanIn);
        if (built.end == CircuitEnd::Built) found.circuit = std::move(built.circuit);
    }
    return found;
}

// French keeps the singular for 0 and 1: 0 gives "0 ligne", 1 gives "1 ligne", 4 gives "4 lignes".
// The digits are ASCII, so copying each char into a char16_t keeps its value.
std::u16string CountOf(int count, std::u16string_view what)
{
    const std::string number = std::to_string(count);
    return std::u16string(number.begin(), number.end()) + u" " + std::u16string(what) + (count > 1 ? u"s" : u"");
}

// The adjective has to agree as well, and CountOf adds its "s" to the noun alone, so the same
// count > 1 test is repeated: 2 gives "2 lignes indifférentes".
std::u16string SummaryLine(const DesignOutput& output)
{
    const TruthFunction& f = output.function;
    return output.name + u" : " + CountOf(f.Ones().Count(), u"ligne") + u" à 1, " + CountOf(f.Zeros().Count(), u"ligne") +
           u" à 0, " + CountOf(f.DontCares().Count(), u"ligne") + (f.DontCares().Count() > 1 ? u" indifférentes" : u" indifférente");
}

void WriteLine(OutputBuffer& out, std::u16string_view line)
{
    out.WriteUtf16(line);
    out.Write("\n");
}

void WriteText(OutputBuffer& out, const Design& design, const PlaForms& forms, const CliOptions& options)
{
    for (const DesignOutput& output : design.outputs) WriteLine(out, SummaryLine(output));
    out.Write("\n");
    for (std::size_t o = 0; o < design.outputs.size(); ++o) {
        for (const std::u16string& line : OutputFormLines(design.outputs[o], design.inputs, forms.outputs[o], options.sides)) {
            WriteLine(out, line);
        }
    }
    out.Write("\n");
    WriteSharedCover(out, design, forms.sum);
    if (forms.circuit) {
        out.Write("\n");
        for (const std::u16string& line : CircuitListing(*forms.circuit, design)) WriteLine(out, line);
    }
}

// `exit` is the code RunPla is about to return. When a file could not be written, the outcome
// stays "completed", since the forms were found, and the failure shows in `exit` and
// "export_error".
std::string JsonText(const CliOptions& options, const Design& design, const PlaForms& forms, int exit,
                     const std::string& exportFault)
{
    Json object;
    object["input"] = ValidUtf8(options.file);
    object["outcome"] = "completed";
    object["exit"] = exit;
    Json variables = Json::array();
    for (const std::u16string& input : design.inputs) variables.push_back(Utf16ToUtf8(input));
    object["variables"] = std::move(variables);
    Json outputs = Json::array();
    for (std::size_t o = 0; o < design.outputs.size(); ++o) {
        outputs.push_back(OutputFormsJson(design.outputs[o], design.inputs, forms.outputs[o], options.sides));
    }
    object["outputs"] = std::move(outputs);
    object["shared"] = SharedCoverJson(design, forms.sum);
    if (forms.circuit) object["circuit"] = CircuitJson(*forms.circuit, design);
    if (!exportFault.empty()) object["export_error"] = exportFault;
    // -1 keeps the object on one line and `false` leaves accents unescaped. With `replace`, a
    // stray invalid byte becomes a replacement character; the default handler would throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// With --json the fault goes to the standard output as an object, so a reader of JSON gets an
// answer there too; otherwise it is a line on the standard error. The exit code is the same.
int Fault(const CliOptions& options, CliStreams& streams, const PlaRead& read)
{
    const std::string reason = Utf16ToUtf8(read.reason);
    if (options.json) {
        Json object = {{"input", ValidUtf8(options.file)}, {"outcome", "message"}, {"exit", ExitReported},
                       {"message", reason}, {"line", read.line}};
        streams.out.Write(object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
    } else {
        streams.err.Write("kalvorin-cli : " + FileName(options) + ", ligne " + std::to_string(read.line) + " : " +
                          reason + "\n");
    }
    return ExitReported;
}

// The files of --pla-out and --export; why one was not written.
std::string WriteFiles(const CliOptions& options, const Design& design, const PlaForms& forms)
{
    if (!options.plaOut.empty()) {
        // WritePla can refuse the cover; its reason is returned before the target file is touched.
        const PlaWrite pla = WritePla(design, forms.sum.cover);
        if (!pla.written) return "impossible d'écrire " + Quoted(options.plaOut) + " : " + Utf16ToUtf8(pla.reason) + ".";
        if (const int error = WriteFileWhole(options.plaOut, pla.text); error != 0) {
            return "impossible d'écrire " + Quoted(options.plaOut) + " : " + ErrorCause(error) + ".";
        }
    }
    // Reached only when --pla-out was absent or succeeded. A failure here leaves the PLA file
    // already written in place.
    if (!options.exportFile.empty()) {
        ExportContent content{design, forms.sum.cover, forms.circuit, {}, options.loops,
                              Utf8ToUtf16(options.output).value_or(u"")};
        for (std::size_t o = 0; o < design.outputs.size(); ++o) {
            // No sides are passed, so the default Both applies: the export carries the two forms
            // even under --minimal=sum, and FindForms searched both for that reason.
            for (std::u16string& line : OutputFormLines(design.outputs[o], design.inputs, forms.outputs[o])) {
                content.formLines.push_back(std::move(line));
            }
        }
        if (std::optional<std::string> fault = WriteExport(options.exportFile, content)) return *fault;
    }
    return {};
}

}  // namespace

// Works in a fixed order: read the text, parse it, search, write the files, then report. An
// unreadable input or a fault in the PLA ends the run before any search starts.
int RunPla(const CliOptions& options, CliStreams& streams)
{
    std::string text;
    int error = 0;
    if (options.file == "-") {
        error = ReadWhole(streams.input, text);
    } else {
        // Declared before the reader that uses its descriptor, so it outlives that reader within
        // this block.
        const OpenedFile file(options.file);
        if (file.Descriptor() < 0) {
            // errno is taken at once, before another call can change it.
            error = errno;
        } else {
            FileLineReader lines(file.Descriptor());
            error = ReadWhole(lines, text);
        }
    }
    if (error != 0) {
        streams.err.Write("kalvorin-cli : impossible de lire " + FileName(options) + " : " + ErrorCause(error) + ".\n");
        return ExitUsage;
    }
    const PlaRead read = ReadPla(text);
    if (read.end != PlaReadEnd::Read) return Fault(options, streams, read);

    SearchNotice notice(streams.err, streams.errTerminal);
    const PlaForms forms = FindForms(read.design, options, notice);
    // The files come before the report because both the exit code and the JSON depend on whether
    // they were written.
    const std::string fileFault = WriteFiles(options, read.design, forms);
    const int exit = fileFault.empty() ? ExitCompleted : ExitExportFailure;
    if (options.json) {
        streams.out.Write(JsonText(options, read.design, forms, exit, fileFault));
    } else {
        WriteText(streams.out, read.design, forms, options);
        // The results are printed even when a file failed; the fault follows on the standard
        // error.
        if (!fileFault.empty()) streams.err.Write("kalvorin-cli : " + fileFault + "\n");
    }
    return exit;
}

}  // namespace kalvorin
