// SPDX-License-Identifier: MIT
#include "export_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <random>

#include "circuit_svg.h"
#include "export_format.h"
#include "hdl.h"
#include "karnaugh_svg.h"
#include "output.h"
#include "png_picture.h"
#include "table_export.h"
#include "utf8.h"

namespace kalvorin {

namespace {

std::string Quoted(std::string_view text) { return "« " + std::string(text) + " »"; }

// The module's or entity's name: the file's base name, without folder or extension.
std::u16string BaseName(const std::string& path)
{
    // "out/adder.v" gives "adder", and "a.b.v" gives "a.b", since only the last extension is cut.
    // A name that is not valid UTF-8 falls back to "kalvorin".
    const std::size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.rfind('.'));
    return Utf8ToUtf16(name).value_or(u"kalvorin");
}

std::string HdlFault(const HdlOutcome& outcome)
{
    // Called only for an outcome other than Written; the default takes the ends that have no
    // wording of their own.
    switch (outcome.end) {
    case HdlEnd::EmptyName: return "un nom de port est vide";
    case HdlEnd::DuplicateName: return "deux ports portent le même nom";
    default: return "la description ne correspond pas au circuit";
    }
}

// The text of the file, or the reason it cannot be made.
struct FileText {
    std::string text;
    std::string fault;
};

FileText Hdl(const std::string& path, const ExportContent& content, bool verilog)
{
    const std::u16string name = BaseName(path);
    HdlOutcome outcome;
    // The circuit comes first when both are present, so the gates are described rather than the
    // cover. With neither there is nothing to describe, and that is a fault.
    if (content.circuit) {
        outcome = verilog ? VerilogOfCircuit(content.design, *content.circuit, name)
                          : VhdlOfCircuit(content.design, *content.circuit, name);
    } else if (content.sumCover) {
        outcome = verilog ? VerilogOfCover(content.design, *content.sumCover, name)
                          : VhdlOfCover(content.design, *content.sumCover, name);
    } else {
        return {{}, "les formes minimales manquent"};
    }
    if (outcome.end != HdlEnd::Written) return {{}, HdlFault(outcome)};
    return {std::move(outcome.text), {}};
}

// The table of a one-output design whose names are single letters.
std::optional<FunctionTable> OneLetterTable(const Design& design)
{
    // The table holds its variables as one string with a char for each, so an input name must be a
    // single ASCII character. The output's name may be longer. An empty result lets TextOf report
    // the refusal.
    if (design.outputs.size() != 1) return std::nullopt;
    FunctionTable table;
    for (const std::u16string& input : design.inputs) {
        if (input.size() != 1 || input[0] > 0x7F) return std::nullopt;
        table.variables += static_cast<char>(input[0]);
    }
    table.resultName = Utf16ToUtf8(design.outputs[0].name);
    table.column = design.outputs[0].function.Column();
    return table;
}

// The map of the chosen output, with the loops of its minimal sum or product.
FileText MapOf(const ExportContent& content)
{
    // Points into content.design, so no copy of the function is made. Without a requested name the
    // first output is taken, or null when there is none.
    const DesignOutput* chosen = content.design.outputs.empty() ? nullptr : &content.design.outputs[0];
    if (!content.mapOutput.empty()) {
        chosen = nullptr;
        for (const DesignOutput& output : content.design.outputs) {
            // The match is exact, case included, and an unknown name is a fault instead of falling
            // back to the first output.
            if (output.name == content.mapOutput) chosen = &output;
        }
        if (chosen == nullptr) return {{}, "aucune sortie ne s'appelle « " + Utf16ToUtf8(content.mapOutput) + " »"};
    }
    if (chosen == nullptr) return {{}, "il n'y a pas de sortie à dessiner"};
    std::string letters;
    for (const std::u16string& input : content.design.inputs) {
        if (input.size() != 1 || input[0] > 0x7F) return {{}, "le tableau nomme ses variables d'une lettre chacune"};
        letters += static_cast<char>(input[0]);
    }
    std::string reason;
    std::string svg = KarnaughSvg(chosen->function, letters, chosen->name, content.loops, &reason);
    // An empty drawing means failure, with `reason` telling why if it was filled.
    if (svg.empty()) {
        while (!reason.empty() && reason.back() == '.') reason.pop_back();  // the message adds its own
        // The reason follows a colon in WriteExport's sentence, hence the small first letter. The
        // cast is needed because tolower is undefined for a negative char.
        if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        return {{}, reason.empty() ? "le tableau ne peut pas être dessiné" : reason};
    }
    return {std::move(svg), {}};
}

// The drawing of --circuit, or else the map, as an SVG document.
FileText PictureOf(const ExportContent& content)
{
    if (content.circuit) return {CircuitSvg(LayOutCircuit(*content.circuit, content.design)), {}};
    return MapOf(content);
}

FileText TextOf(const std::string& path, const ExportContent& content)
{
    // The optional is used unchecked: the caller must have tested the path with ExportFormatOf
    // first.
    const ExportFormat format = *ExportFormatOf(path);
    switch (format) {
    case ExportFormat::Verilog: return Hdl(path, content, true);
    case ExportFormat::Vhdl: return Hdl(path, content, false);
    case ExportFormat::Svg: return PictureOf(content);
    case ExportFormat::Png: {
        // The PNG is made from the same SVG text the .svg export writes, so a change to the
        // drawing reaches both. A fault in the drawing is passed on before any conversion.
        FileText svg = PictureOf(content);
        if (!svg.fault.empty()) return svg;
        PngOutcome png = PngOfSvg(svg.text);
        return {std::move(png.bytes), std::move(png.fault)};
    }
    case ExportFormat::Csv:
    case ExportFormat::Latex:
    case ExportFormat::Markdown: {
        // The three table formats share this condition, so a design with several outputs or longer
        // input names is refused alike for each.
        const std::optional<FunctionTable> table = OneLetterTable(content.design);
        if (!table) return {{}, "la table n'est exportée que pour une sortie aux variables d'une lettre"};
        if (format == ExportFormat::Csv) return {TableCsv(*table), {}};
        if (format == ExportFormat::Latex) return {TableLatex(*table), {}};
        return {TableMarkdown(*table), {}};
    }
    case ExportFormat::Text: {
        std::string text;
        for (const std::u16string& line : content.formLines) text += Utf16ToUtf8(line) + "\n";
        return {std::move(text), {}};
    }
    }
    // Reached only by a format value that none of the cases above handles.
    return {{}, "format inconnu"};
}

}  // namespace

int WriteFileWhole(const std::string& path, std::string_view bytes)
{
    // A new name of our own beside the file (O_EXCL), made with the usual
    // mode and umask; not mkstemp, whose 0600 would need a umask() call,
    // which is process-wide and would race with a batch's other threads.
    std::random_device random;
    std::string temporary;
    int fd = -1;
    // Only a name already taken is worth another try, up to 16 times; any other error, such as a
    // missing folder, is returned at once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary name extends `path` itself, so both are in the same folder: rename cannot
        // move a file from one file system to another.
        temporary = path + ".tmp" + std::to_string(random() % 1000000);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    // All the names tried were taken.
    if (fd < 0) return EEXIST;
    FileDescriptorSink sink(fd);
    int error = sink.WriteAll(bytes);
    // close comes first in the condition so that the descriptor is released even after a failed
    // write. It can report a late write error itself, but the first error is the one kept.
    if (close(fd) != 0 && error == 0) error = errno;
    // The old file is replaced only once every byte is written and the descriptor closed without
    // error.
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    // No temporary file is left after a failure. The cause is already in `error`, so unlink may
    // change errno without harm.
    if (error != 0) unlink(temporary.c_str());
    return error;
}

std::optional<std::string> WriteExport(const std::string& path, const ExportContent& content)
{
    // The whole text is built in memory before any file is opened, so a fault in the content
    // leaves the disk untouched.
    const FileText file = TextOf(path, content);
    // The full stop is added here, which is why the faults are worded without one.
    if (!file.fault.empty()) return "impossible d'exporter " + Quoted(path) + " : " + file.fault + ".";
    if (const int error = WriteFileWhole(path, file.text); error != 0) {
        return "impossible d'écrire " + Quoted(path) + " : " + ErrorCause(error) + ".";
    }
    return std::nullopt;
}

std::string NumberedPath(std::string path, std::size_t line)
{
    const std::string number = std::to_string(line);
    for (std::size_t at = path.find("{n}"); at != std::string::npos; at = path.find("{n}", at + number.size())) {
        path.replace(at, 3, number);
    }
    return path;
}

}  // namespace kalvorin
