// SPDX-License-Identifier: MIT
// The hardware descriptions as the real tools take them. For each named
// design, the files of both forms (assignments) and of every variant with
// and without a fan-in limit are compiled and simulated over all rows by a
// testbench written here, against the truth table (don't-care rows skipped):
// Icarus Verilog and GHDL. Yosys then proves each network equivalent to the
// assignments of its cover. The tools are found when the build is
// configured; a missing one fails the test (tools/ensure-deps test installs
// them).
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "circuit_samples.h"
#include "command_line_runs.h"
#include "hdl.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

namespace fs = std::filesystem;

// One description of the design: a module (entity) in each language.
struct Module {
    // The name as given, before either language escapes it; the benches pass it through
    // VerilogIdentifier or VhdlIdentifier themselves.
    std::u16string name;
    std::string verilog;
    std::string vhdl;
    // Already in Verilog's escaped form, unlike name. It is empty for the assignments themselves,
    // which have nothing to be proved against.
    std::string gold;  // structural: the name of the assignments of its cover
};

// Copies character by character, which is right for ASCII only: a longer UTF-8 sequence would be
// split into separate units.
std::u16string Widened(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The names design has module names that need escaping too.
std::u16string ModuleName(const SampleDesign& sample, std::string_view what)
{
    const std::u16string name = Widened(sample.name + "_") + Widened(what);
    return sample.name == "names" ? u"n° " + name : name;
}

// Gives ten modules: for each of the two forms its assignments, then two variants with two fan-in
// settings. The position in the list is the module's number k in the benches (u0, out0), in the
// FAIL messages and in the file names for Yosys.
std::vector<Module> ModulesOf(const SampleDesign& sample)
{
    std::vector<Module> modules;
    for (const SharedCover* cover : {&sample.sum, &sample.product}) {
        const std::string form = cover->kind == FormKind::SumOfProducts ? "sum" : "product";
        const std::u16string gold = ModuleName(sample, form);
        modules.push_back({gold, VerilogOfCover(sample.design, *cover, gold).text,
                           VhdlOfCover(sample.design, *cover, gold).text, ""});
        for (CircuitVariant variant : VariantsOf(cover->kind)) {
            for (int fanIn : {NoFanInLimit, 2}) {
                const Circuit circuit = BuildCircuit(*cover, variant, fanIn).circuit;
                // The variant and the fan-in are both in the name because all the modules of a
                // design are compiled together and must not share one.
                const std::u16string name =
                    ModuleName(sample, VariantName(variant) + "_" + std::to_string(fanIn));
                modules.push_back({name, VerilogOfCircuit(sample.design, circuit, name).text,
                                   VhdlOfCircuit(sample.design, circuit, name).text,
                                   VerilogIdentifier(gold)});
            }
        }
    }
    return modules;
}

// Row r of the function as a string of bits, row 0 last (Verilog) or first (VHDL).
std::string RowBits(const RowSet& rows, int count, bool rowZeroLast)
{
    // A Verilog literal is written from its highest bit down, so row 0 has to stand last for
    // one[row] to pick the right bit. If only row 1 of 4 is 1, the string is 0100, and reversed
    // 0010, whose bit 1 is 1. The VHDL constants are indexed from 0 upwards and take the string as
    // it is.
    std::string bits;
    for (int row = 0; row < count; ++row) bits += rows.Test(row) ? '1' : '0';
    if (rowZeroLast) std::ranges::reverse(bits);
    return bits;
}

// The number of comparisons a bench must report, one for each care row of each output in each
// module. The full adder has 2 outputs of 8 care rows, which makes 16, and 160 over ten modules.
int CareChecks(const SampleDesign& sample, std::size_t modules)
{
    int checks = 0;
    for (const DesignOutput& output : sample.design.outputs) checks += output.function.CareRows().Count();
    return checks * static_cast<int>(modules);
}

// Writes one bench that holds an instance of every module, all driven by the same input vector, so
// a single pass over the rows checks them all. The expected values come from the truth table and
// not from a cover.
std::string VerilogBench(const SampleDesign& sample, const std::vector<Module>& modules)
{
    const int n = static_cast<int>(sample.design.inputs.size());
    const int m = static_cast<int>(sample.design.outputs.size());
    const int rows = 1 << n;
    std::string text = "module bench;\n    reg [" + std::to_string(n - 1) + ":0] in;\n";
    for (std::size_t k = 0; k < modules.size(); ++k) {
        text += "    wire [" + std::to_string(m - 1) + ":0] out" + std::to_string(k) + ";\n";
        // The first input is the row's most significant bit.
        text += "    " + VerilogIdentifier(modules[k].name) + " u" + std::to_string(k) + " (";
        // Ports are connected by position, inputs first and then outputs, in the design's order,
        // so the bench need not repeat their escaped names. With 3 inputs, input 0 gets in[2], the
        // bit that weighs 4 in the row.
        for (int i = 0; i < n; ++i) text += "in[" + std::to_string(n - 1 - i) + "], ";
        for (int o = 0; o < m; ++o)
            text += "out" + std::to_string(k) + "[" + std::to_string(o) + "]" + (o + 1 < m ? ", " : ");\n");
    }
    for (int o = 0; o < m; ++o) {
        const TruthFunction& f = sample.design.outputs[o].function;
        const std::string size = std::to_string(rows);
        // Each table is one sized literal with a bit for every row, 256 bits for the design of
        // eight inputs.
        text += "    localparam [" + std::to_string(rows - 1) + ":0] one" + std::to_string(o) + " = " + size +
                "'b" + RowBits(f.Ones(), rows, true) + ";\n";
        text += "    localparam [" + std::to_string(rows - 1) + ":0] care" + std::to_string(o) + " = " +
                size + "'b" + RowBits(f.CareRows(), rows, true) + ";\n";
    }
    // The loop variable is an integer and not a register of n bits: with 3 inputs such a register
    // would wrap from 7 to 0 and never reach the bound of 8.
    text += "    integer row, checks, errors;\n    initial begin\n        checks = 0;\n        errors = 0;\n";
    text += "        for (row = 0; row < " + std::to_string(rows) + "; row = row + 1) begin\n";
    // The delay gives the new inputs time to pass through the gates before the outputs are
    // compared.
    text += "            in = row;\n            #1;\n";
    for (std::size_t k = 0; k < modules.size(); ++k) {
        for (int o = 0; o < m; ++o) {
            const std::string out = "out" + std::to_string(k) + "[" + std::to_string(o) + "]";
            const std::string oo = std::to_string(o);
            text += "            if (care" + oo + "[row]) begin\n                checks = checks + 1;\n";
            // The operator !== compares x and z as values, so an undriven or unknown output counts
            // as an error. With != the condition itself would be x, and the if would pass over it.
            text += "                if (" + out + " !== one" + oo + "[row]) begin\n";
            text += "                    $display(\"FAIL module " + std::to_string(k) + " output " + oo +
                    " row %0d: %b\", row, " + out + ");\n";
            text += "                    errors = errors + 1;\n                end\n            end\n";
        }
    }
    // This line must agree word for word with Expected(), and %0d prints the numbers without
    // padding for that reason.
    text +=
        "        end\n        $display(\"checks %0d errors %0d\", checks, errors);\n        $finish;\n    "
        "end\nendmodule\n";
    return text;
}

// The same bench as VerilogBench in VHDL, with the same numbering of modules and outputs and the
// same closing line, so both tests can look for one expected text.
std::string VhdlBench(const SampleDesign& sample, const std::vector<Module>& modules)
{
    const int n = static_cast<int>(sample.design.inputs.size());
    const int m = static_cast<int>(sample.design.outputs.size());
    const int rows = 1 << n;
    std::string text =
        "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n\nentity bench is\nend "
        "entity bench;\n\n"
        "architecture run of bench is\n    signal inputs : std_logic_vector(" +
        std::to_string(n - 1) + " downto 0);\n";
    for (std::size_t k = 0; k < modules.size(); ++k)
        text += "    signal out" + std::to_string(k) + " : std_logic_vector(" + std::to_string(m - 1) +
                " downto 0);\n";
    for (int o = 0; o < m; ++o) {
        const TruthFunction& f = sample.design.outputs[o].function;
        // The ascending range puts the leftmost character of the string at index 0, which is row
        // 0.
        const std::string range = "std_logic_vector(0 to " + std::to_string(rows - 1) + ")";
        text += "    constant one" + std::to_string(o) + " : " + range + " := \"" +
                RowBits(f.Ones(), rows, false) + "\";\n";
        text += "    constant care" + std::to_string(o) + " : " + range + " := \"" +
                RowBits(f.CareRows(), rows, false) + "\";\n";
    }
    text += "begin\n";
    for (std::size_t k = 0; k < modules.size(); ++k) {
        // Instantiates the entity directly from the library work, so the design file has to be
        // analysed before the bench.
        text +=
            "    u" + std::to_string(k) + " : entity work." + VhdlIdentifier(modules[k].name) + " port map (";
        for (int i = 0; i < n; ++i) text += "inputs(" + std::to_string(n - 1 - i) + "), ";
        for (int o = 0; o < m; ++o)
            text += "out" + std::to_string(k) + "(" + std::to_string(o) + ")" + (o + 1 < m ? ", " : ");\n");
    }
    text += "    process\n        variable checks, errors : natural := 0;\n    begin\n";
    text += "        for row in 0 to " + std::to_string(rows - 1) + " loop\n";
    // A signal takes its new value only once the process waits, so without the wait the
    // comparisons would still see the outputs of the previous row.
    text += "            inputs <= std_logic_vector(to_unsigned(row, " + std::to_string(n) +
            "));\n            wait for 1 ns;\n";
    for (std::size_t k = 0; k < modules.size(); ++k) {
        for (int o = 0; o < m; ++o) {
            const std::string out = "out" + std::to_string(k) + "(" + std::to_string(o) + ")";
            const std::string oo = std::to_string(o);
            text += "            if care" + oo + "(row) = '1' then\n                checks := checks + 1;\n";
            // The comparison is between std_logic values, so 'U' or 'X' differs from both '0' and
            // '1' and is counted as an error.
            text += "                if " + out + " /= one" + oo + "(row) then\n";
            text += "                    report \"FAIL module " + std::to_string(k) + " output " + oo +
                    " row \" & integer'image(row);\n";
            text +=
                "                    errors := errors + 1;\n                end if;\n            end if;\n";
        }
    }
    text +=
        "        end loop;\n        report \"checks \" & integer'image(checks) & \" errors \" & "
        "integer'image(errors);\n";
    // The last wait stops the process for good. Without it the process would start again from the
    // top and the simulation would not end.
    text += "        wait;\n    end process;\nend architecture run;\n";
    return text;
}

// Binary mode keeps the line ends as they are on every platform. The stream is a temporary, so the
// file is closed by the end of the statement, before a tool reads it.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

::testing::AssertionResult Present(const char* tool)
{
    // The path is tested as it stands, with no search along PATH.
    if (fs::exists(tool)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << tool << ": install it with tools/ensure-deps test, then configure again";
}

::testing::AssertionResult Ran(const CliRun& run, const char* what)
{
    // Only the exit code decides, so warnings alone do not fail a step. The message carries both
    // output streams of the tool.
    if (run.code == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " ended with " << run.code << "\n" << run.out << run.err;
}

// The parameter is an index into SampleDesigns(). GoogleTest makes a new fixture for each test, so
// each has its own modules and folder, and files of the same name do not meet.
class HdlSimulation : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        sample = SampleDesigns()[GetParam()];
        modules = ModulesOf(sample);
        // An empty text is how a writer answers a fault, as the Faults test of hdl_text_test
        // shows. A fatal failure in SetUp keeps the test body from running on it.
        for (const Module& module : modules) {
            ASSERT_FALSE(module.verilog.empty()) << Utf8(module.name);
            ASSERT_FALSE(module.vhdl.empty()) << Utf8(module.name);
        }
    }

    // Asks for the exact number of comparisons besides zero errors, so a bench that skipped rows
    // or modules fails too.
    std::string Expected() const
    {
        return "checks " + std::to_string(CareChecks(sample, modules.size())) + " errors 0";
    }

    SampleDesign sample;
    std::vector<Module> modules;
    TemporaryFolder folder;
};

TEST_P(HdlSimulation, IcarusVerilog)
{
    ASSERT_TRUE(Present(KALVORIN_IVERILOG));
    ASSERT_TRUE(Present(KALVORIN_VVP));
    std::string text;
    for (const Module& module : modules) text += module.verilog + "\n";
    Write(folder.Path() / "design.v", text);
    Write(folder.Path() / "bench.v", VerilogBench(sample, modules));
    const std::string compiled = (folder.Path() / "bench.vvp").string();
    ASSERT_TRUE(Ran(RunProcess(KALVORIN_IVERILOG,
                               {"-g2005", "-Wall", "-o", compiled, (folder.Path() / "design.v").string(),
                                (folder.Path() / "bench.v").string()},
                               ""),
                    "iverilog"));
    // With -n a stop in the simulation ends it instead of opening a prompt that would wait for
    // input.
    const CliRun run = RunProcess(KALVORIN_VVP, {"-n", compiled}, "");
    ASSERT_TRUE(Ran(run, "vvp"));
    EXPECT_NE(run.out.find(Expected()), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("FAIL"), std::string::npos) << run.out;
}

TEST_P(HdlSimulation, Ghdl)
{
    ASSERT_TRUE(Present(KALVORIN_GHDL));
    std::string text;
    for (const Module& module : modules) text += module.vhdl + "\n";
    Write(folder.Path() / "design.vhd", text);
    Write(folder.Path() / "bench.vhd", VhdlBench(sample, modules));
    // All three steps of GHDL share this folder: the analysis leaves its library there, and the
    // elaboration and the run look it up.
    const std::string work = "--workdir=" + folder.Path().string();
    // The files are analysed in the order given, design first, because the bench refers to its
    // entities.
    ASSERT_TRUE(Ran(RunProcess(KALVORIN_GHDL,
                               {"-a", "--std=08", work, (folder.Path() / "design.vhd").string(),
                                (folder.Path() / "bench.vhd").string()},
                               ""),
                    "ghdl -a"));
    ASSERT_TRUE(Ran(RunProcess(KALVORIN_GHDL, {"-e", "--std=08", work, "bench"}, ""), "ghdl -e"));
    const CliRun run = RunProcess(KALVORIN_GHDL, {"-r", "--std=08", work, "bench"}, "");
    ASSERT_TRUE(Ran(run, "ghdl -r"));
    // Both streams are joined, so it does not matter on which one the report lines appear.
    const std::string said = run.out + run.err;
    EXPECT_NE(said.find(Expected()), std::string::npos) << said;
    EXPECT_EQ(said.find("FAIL"), std::string::npos) << said;
}

// Each network against the assignments of its own cover, as a miter: the
// SAT solver finds no input on which an output differs. One run of yosys a
// network, each short.
TEST_P(HdlSimulation, YosysEquivalence)
{
    ASSERT_TRUE(Present(KALVORIN_YOSYS));
    // Yosys names a module by its identifier, an escaped one without the blank.
    const auto own = [](const std::string& id) {
        return id.back() == ' ' ? id.substr(0, id.size() - 1) : id;
    };
    int proofs = 0;
    // Every file is written before the first proof, since each proof reads two of them: the
    // network and the assignments of its cover.
    for (std::size_t k = 0; k < modules.size(); ++k) {
        const fs::path file = folder.Path() / ("module" + std::to_string(k) + ".v");
        Write(file, modules[k].verilog);
    }
    for (std::size_t k = 0; k < modules.size(); ++k) {
        if (modules[k].gold.empty()) continue;
        // The stored name is already escaped, so the module names are escaped for the comparison.
        // The position found is also the number of the file to read.
        const auto gold = std::ranges::find(modules, modules[k].gold,
                                            [](const Module& m) { return VerilogIdentifier(m.name); });
        ASSERT_NE(gold, modules.end());
        // The miter feeds both modules the same inputs and asserts that their outputs agree. With
        // -verify a failed proof ends Yosys with an error code, which is what Ran sees. The
        // comparison covers the don't-care rows too, where a network must still follow its own
        // cover.
        const std::string script =
            "read_verilog " +
            (folder.Path() / ("module" + std::to_string(gold - modules.begin()) + ".v")).string() +
            "\nread_verilog " + (folder.Path() / ("module" + std::to_string(k) + ".v")).string() +
            "\nproc\nmiter -equiv -flatten -make_assert " + own(modules[k].gold) + " " +
            own(VerilogIdentifier(modules[k].name)) + " miter\nsat -verify -prove-asserts miter\n";
        const fs::path path = folder.Path() / ("prove" + std::to_string(k) + ".ys");
        Write(path, script);
        const CliRun run = RunProcess(KALVORIN_YOSYS, {"-q", "-s", path.string()}, "");
        // A failure here does not stop the loop, so the other networks are still tried.
        EXPECT_TRUE(Ran(run, "yosys")) << script;
        ++proofs;
    }
    // Two forms, two variants each and two fan-in settings make 8. The count catches a loop that
    // skipped networks because their gold was empty.
    EXPECT_EQ(proofs, 8);
}

// GoogleTest puts this into the test's name, so sample names must be unique and made of letters,
// digits and underscores.
std::string SampleName(const ::testing::TestParamInfo<int>& info) { return SampleDesigns()[info.param].name; }

// The range is worked out from the list when the tests are registered, so a design added there is
// simulated without a change here.
INSTANTIATE_TEST_SUITE_P(Designs, HdlSimulation,
                         ::testing::Range(0, static_cast<int>(SampleDesigns().size())), SampleName);

}  // namespace
}  // namespace kalvorin::test
