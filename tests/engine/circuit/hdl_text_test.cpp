// SPDX-License-Identifier: MIT
// The hardware descriptions as text: names as the languages take them, the
// files of the full adder, and the faults. That the files compile and give
// the truth table is hdl_simulation_test's.
#include <gtest/gtest.h>

#include "circuit_samples.h"
#include "hdl.h"

namespace kalvorin::test {
namespace {

// The expected identifiers are complete: an escaped Verilog name includes the blank that ends it,
// and an escaped VHDL name has a backslash on both sides.
struct Naming {
    std::u16string name;
    std::string verilog;
    std::string vhdl;
};

// The same name may be plain in one language and escaped in the other. Verilog tells case apart,
// so AND is an ordinary name there, while VHDL does not and has to escape it. VHDL also refuses a
// plain name with an underscore at either end, two in a row, or a dollar sign.
TEST(HdlNames, LegalNamesAsTheyAreOthersEscaped)
{
    // Characters that cannot stand even in an escaped name are written as % and the hexadecimal
    // value of each UTF-8 byte: é becomes %C3%A9, and U+1D11E, two units in UTF-16, becomes four
    // bytes. The percent sign itself turns into %25, so it cannot be mistaken for the start of a
    // code. A backslash is doubled in VHDL, where it would end the name, but not in Verilog.
    const Naming namings[] = {
        {u"a", "a", "a"},
        {u"Cout", "Cout", "Cout"},
        {u"x_1", "x_1", "x_1"},
        {u"_x", "_x", "\\_x\\"},
        {u"x_", "x_", "\\x_\\"},
        {u"a__b", "a__b", "\\a__b\\"},
        {u"a$", "a$", "\\a$\\"},
        {u"$a", "\\$a ", "\\$a\\"},
        {u"1a", "\\1a ", "\\1a\\"},
        {u"and", "\\and ", "\\and\\"},
        {u"AND", "AND", "\\AND\\"},
        {u"wire", "\\wire ", "wire"},
        {u"signal", "signal", "\\signal\\"},
        {u"std_logic", "std_logic", "\\std_logic\\"},
        {u"IEEE", "IEEE", "\\IEEE\\"},
        {u"a+b", "\\a+b ", "\\a+b\\"},
        {u"a\\b", "\\a\\b ", "\\a\\\\b\\"},
        {u"a b", "\\a%20b ", "\\a%20b\\"},
        {u"50%", "\\50%25 ", "\\50%25\\"},
        {u"entrée", "\\entr%C3%A9e ", "\\entr%C3%A9e\\"},
        {u"\u20AC", "\\%E2%82%AC ", "\\%E2%82%AC\\"},
        {u"\U0001D11E", "\\%F0%9D%84%9E ", "\\%F0%9D%84%9E\\"},
        {u"\t", "\\%09 ", "\\%09\\"},
    };
    for (const Naming& naming : namings) {
        EXPECT_EQ(VerilogIdentifier(naming.name), naming.verilog) << Utf8(naming.name);
        EXPECT_EQ(VhdlIdentifier(naming.name), naming.vhdl) << Utf8(naming.name);
    }
}

// Built once and kept, because SampleDesigns() minimises every design on each call. It relies on
// the full adder being the first sample.
const SampleDesign& FullAdder()
{
    static const SampleDesign adder = SampleDesigns().front();
    return adder;
}

TEST(HdlText, VerilogAssignments)
{
    const HdlOutcome verilog = VerilogOfCover(FullAdder().design, FullAdder().sum, u"full_adder");
    ASSERT_EQ(verilog.end, HdlEnd::Written);
    // The whole text is compared, so layout and term order are fixed as well. No two rows at 1 of
    // S are neighbours, so its four products keep all three literals. In Cout row 7 merges with
    // rows 3, 5 and 6 in turn; a & b, for one, covers rows 6 and 7.
    EXPECT_EQ(verilog.text,
              "module full_adder (\n"
              "    input wire a,\n"
              "    input wire b,\n"
              "    input wire cin,\n"
              "    output wire S,\n"
              "    output wire Cout\n"
              ");\n"
              "    assign S = (~a & ~b & cin)\n"
              "        | (~a & b & ~cin)\n"
              "        | (a & ~b & ~cin)\n"
              "        | (a & b & cin);\n"
              "    assign Cout = (a & b)\n"
              "        | (a & cin)\n"
              "        | (b & cin);\n"
              "endmodule\n");
    // In the product form each factor is 0 on its cube: (a | b) is 0 on rows 0 and 1, where both
    // inputs are 0.
    const HdlOutcome product = VerilogOfCover(FullAdder().design, FullAdder().product, u"full_adder");
    EXPECT_NE(product.text.find("    assign Cout = (a | b)\n        & (a | cin)\n        & (b | cin);\n"),
              std::string::npos)
        << product.text;
}

TEST(HdlText, VerilogGates)
{
    const Circuit nand = BuildCircuit(FullAdder().sum, CircuitVariant::Nand).circuit;
    const HdlOutcome verilog = VerilogOfCircuit(FullAdder().design, nand, u"full_adder");
    ASSERT_EQ(verilog.end, HdlEnd::Written);
    // The first ");" closes the port list, and adding 3 skips it with its line end, so the body
    // starts at the wire declaration.
    const std::string body = verilog.text.substr(verilog.text.find(");\n") + 3);
    // Gates are listed by level: G1 to G7 read only inputs, G8 to G11 read those, and G12 comes
    // last. G12 still takes its inputs in the order of the terms of S, so G4, the term without an
    // inverted literal, stands at the end. A NAND of NANDs gives the sum of products: G11 is 0
    // only when G5, G6 and G7 are all 1, that is, when no product of Cout holds.
    EXPECT_EQ(body,
              "    wire G1, G2, G3, G4, G5, G6, G7, G8,\n"
              "        G9, G10, G11, G12;\n"
              "    nand (G1, a);\n"
              "    nand (G2, b);\n"
              "    nand (G3, cin);\n"
              "    nand (G4, a, b, cin);\n"
              "    nand (G5, a, b);\n"
              "    nand (G6, a, cin);\n"
              "    nand (G7, b, cin);\n"
              "    nand (G8, G1, G2, cin);\n"
              "    nand (G9, G1, b, G3);\n"
              "    nand (G10, a, G2, G3);\n"
              "    nand (G11, G5, G6, G7);\n"
              "    nand (G12, G8, G9, G10, G4);\n"
              "    assign S = G12;\n"
              "    assign Cout = G11;\n"
              "endmodule\n");
}

TEST(HdlText, VhdlAssignmentsAndGates)
{
    const HdlOutcome dataflow = VhdlOfCover(FullAdder().design, FullAdder().sum, u"full_adder");
    ASSERT_EQ(dataflow.end, HdlEnd::Written);
    // The parentheses around each product are needed, since VHDL gives and and or the same
    // precedence and does not allow them mixed without.
    EXPECT_EQ(dataflow.text,
              "library ieee;\n"
              "use ieee.std_logic_1164.all;\n"
              "\n"
              "entity full_adder is\n"
              "    port (\n"
              "        a : in std_logic;\n"
              "        b : in std_logic;\n"
              "        cin : in std_logic;\n"
              "        S : out std_logic;\n"
              "        Cout : out std_logic\n"
              "    );\n"
              "end entity full_adder;\n"
              "\n"
              "architecture dataflow of full_adder is\n"
              "begin\n"
              "    S <= (not a and not b and cin)\n"
              "        or (not a and b and not cin)\n"
              "        or (a and not b and not cin)\n"
              "        or (a and b and cin);\n"
              "    Cout <= (a and b)\n"
              "        or (a and cin)\n"
              "        or (b and cin);\n"
              "end architecture dataflow;\n");
    // With a fan-in of 2 the larger gates are split, so only pieces of the text are checked that
    // do not depend on the total number of gates.
    const Circuit nor = BuildCircuit(FullAdder().product, CircuitVariant::Nor, 2).circuit;
    const HdlOutcome gates = VhdlOfCircuit(FullAdder().design, nor, u"full_adder");
    ASSERT_EQ(gates.end, HdlEnd::Written);
    EXPECT_NE(gates.text.find("architecture gates of full_adder is\n    signal G1, G2,"), std::string::npos);
    EXPECT_NE(gates.text.find(" : std_logic;\nbegin\n    G1 <= not a;\n"), std::string::npos) << gates.text;
    // A NOR is written as not over or, which extends to more inputs, whereas VHDL's own nor cannot
    // be chained.
    EXPECT_NE(gates.text.find(" <= not (b or cin);\n"), std::string::npos) << gates.text;
}

// Constants and wires, in both languages and both forms ("wire" is a
// Verilog keyword).
TEST(HdlText, ConstantsAndWires)
{
    // Index 2 is the place of the constants in SampleDesigns().
    const SampleDesign constants = SampleDesigns()[2];
    const std::string verilog = VerilogOfCover(constants.design, constants.sum, u"c").text;
    // The escaped name wire is followed by two blanks, the one that ends the identifier and the
    // one before the equals sign.
    for (const char* line :
         {"assign zero = 1'b0;", "assign one = 1'b1;", "assign \\wire  = a;", "assign inverted = ~b;",
          "assign free = 1'b0;", "assign either = a\n        | b;"})
        EXPECT_NE(verilog.find(line), std::string::npos) << line << "\n" << verilog;
    const std::string vhdl =
        VhdlOfCircuit(constants.design, BuildCircuit(constants.product, CircuitVariant::Nor).circuit, u"c")
            .text;
    // A constant or a plain input reaches its output without a gate. Only the inverted one needs a
    // gate here, a NOR of one input, written as a plain not.
    for (const char* line : {"zero <= '0';", "one <= '1';", "wire <= a;", "inverted <= G1;", "G1 <= not b;"})
        EXPECT_NE(vhdl.find(line), std::string::npos) << line << "\n" << vhdl;
}

// In VHDL x and X are one plain name, as are a port and the entity; a port
// named like a gate moves the gates to GG1, GG2, ….
TEST(HdlText, NamesThatClash)
{
    Design design;
    // The input g2 differs from the gate name G2 only in case, which is a clash in VHDL alone. The
    // output Sum likewise meets the entity name sum.
    design.inputs = {u"x", u"X", u"g2"};
    design.outputs = {{u"Sum", *TruthFunction::FromColumn("01101001")}};
    const SharedCover cover =
        *CoverOfForms(3, std::vector{MinimalFormFinder().Find(design.outputs[0].function).sum});
    const Circuit circuit = BuildCircuit(cover, CircuitVariant::AndOr).circuit;
    const std::string vhdl = VhdlOfCircuit(design, circuit, u"sum").text;
    EXPECT_NE(
        vhdl.find("        \\x\\ : in std_logic;\n        \\X\\ : in std_logic;\n        g2 : in std_logic;\n"
                  "        \\Sum\\ : out std_logic\n"),
        std::string::npos)
        << vhdl;
    EXPECT_NE(vhdl.find("signal GG1, GG2,"), std::string::npos) << vhdl;
    // The blank before G1 matters: without it the search would also find the G1 inside GG1.
    EXPECT_EQ(vhdl.find(" G1"), std::string::npos) << vhdl;
    // Verilog keeps x and X apart, so the ports stay plain. The gates are still expected as GG1
    // and on, so they have the same names in both languages.
    const std::string verilog = VerilogOfCircuit(design, circuit, u"sum").text;
    EXPECT_NE(verilog.find("    input wire x,\n    input wire X,\n    input wire g2,\n    output wire Sum\n"),
              std::string::npos)
        << verilog;
    EXPECT_NE(verilog.find("wire GG1, GG2,"), std::string::npos) << verilog;
    EXPECT_NE(VerilogOfCover(design, cover, u"mon circuit").text.find("module \\mon%20circuit  (\n"),
              std::string::npos);
    EXPECT_NE(VhdlOfCover(design, cover, u"mon circuit").text.find("entity \\mon%20circuit\\ is\n"),
              std::string::npos);
}

// One faulty design and what each writer must answer to it.
struct Fault {
    const char* what;
    Design design;
    std::u16string module;
    HdlEnd end;
    // The port at fault, counted through the inputs and then the outputs. The full adder has
    // inputs 0 to 2, so its second output is 3 + 1 = 4. It is -1 when the fault is not that of one
    // port.
    int name;
};

TEST(HdlText, Faults)
{
    // Each case below changes one thing in its own copy, so the fault reported can come only from
    // that change.
    const Design adder = FullAdder().design;
    Design emptyInput = adder;
    emptyInput.inputs[1].clear();
    Design emptyOutput = adder;
    emptyOutput.outputs[1].name.clear();
    Design twice = adder;
    // Of two equal names the later one is reported: output 1 as port 4 here, and input 2 in the
    // next case.
    twice.outputs[1].name = u"b";
    Design twiceInputs = adder;
    twiceInputs.inputs[2] = u"a";
    Design fewerInputs = adder;
    fewerInputs.inputs.pop_back();
    Design moreOutputs = adder;
    moreOutputs.outputs.push_back(adder.outputs[0]);
    const Fault faults[] = {
        {"no module name", adder, u"", HdlEnd::EmptyName, -1},
        {"an input of no name", emptyInput, u"m", HdlEnd::EmptyName, 1},
        {"an output of no name", emptyOutput, u"m", HdlEnd::EmptyName, 4},
        {"an output named as an input", twice, u"m", HdlEnd::DuplicateName, 4},
        {"two inputs of one name", twiceInputs, u"m", HdlEnd::DuplicateName, 2},
        {"fewer inputs than the cover", fewerInputs, u"m", HdlEnd::MismatchedDesign, -1},
        {"more outputs than the cover", moreOutputs, u"m", HdlEnd::MismatchedDesign, -1},
    };
    // The network comes from the unchanged full adder, so fewer inputs or more outputs in the
    // design no longer fit it.
    const Circuit circuit = BuildCircuit(FullAdder().sum, CircuitVariant::AndOr).circuit;
    for (const Fault& fault : faults) {
        // All four writers must give the same end and the same port number, whichever the language
        // and whether they write a cover or a network.
        for (const HdlOutcome& outcome : {VerilogOfCover(fault.design, FullAdder().sum, fault.module),
                                          VerilogOfCircuit(fault.design, circuit, fault.module),
                                          VhdlOfCover(fault.design, FullAdder().sum, fault.module),
                                          VhdlOfCircuit(fault.design, circuit, fault.module)}) {
            EXPECT_EQ(outcome.end, fault.end) << fault.what;
            EXPECT_EQ(outcome.name, fault.name) << fault.what;
            // No partial text may be left after a fault; the simulation tests count on an empty
            // text to notice one.
            EXPECT_TRUE(outcome.text.empty()) << fault.what;
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
