// SPDX-License-Identifier: MIT
// Identifiers: legal names as they are, the others escaped (Verilog) or
// extended (VHDL), with the bytes that the languages cannot hold as %XX.
#include <algorithm>
#include <string_view>

#include "ascii_case.h"
#include "hdl_names_p.h"
#include "utf8_encoding.h"

namespace kalvorin {
namespace {

// IEEE 1364-2005, annex B.
constexpr std::string_view VerilogKeywords =
    "always and assign automatic begin buf bufif0 bufif1 case casex casez cell cmos config deassign "
    "default defparam design disable edge else end endcase endconfig endfunction endgenerate endmodule "
    "endprimitive endspecify endtable endtask event for force forever fork function generate genvar "
    "highz0 highz1 if ifnone incdir include initial inout input instance integer join large liblist "
    "library localparam macromodule medium module nand negedge nmos nor noshowcancelled not notif0 notif1 "
    "or output parameter pmos posedge primitive pull0 pull1 pulldown pullup pulsestyle_ondetect "
    "pulsestyle_onevent rcmos real realtime reg release repeat rnmos rpmos rtran rtranif0 rtranif1 "
    "scalared showcancelled signed small specify specparam strong0 strong1 supply0 supply1 table task "
    "time tran tranif0 tranif1 tri tri0 tri1 triand trior trireg unsigned use uwire vectored wait wand "
    "weak0 weak1 while wire wor xnor xor";

// IEEE 1076-2008, 15.10, in lower case; then the names that the file itself
// uses, which a port of that name would hide.
constexpr std::string_view VhdlReservedWords =
    "abs access after alias all and architecture array assert assume assume_guarantee attribute begin "
    "block body buffer bus case component configuration constant context cover default disconnect downto "
    "else elsif end entity exit fairness file for force function generate generic group guarded if impure "
    "in inertial inout is label library linkage literal loop map mod nand new next nor not null of on "
    "open or others out package parameter port postponed procedure process property protected pure range "
    "record register reject release rem report restrict restrict_guarantee return rol ror select sequence "
    "severity shared signal sla sll sra srl strong subtype then to transport type unaffected units until "
    "use variable vmode vprop vunit wait when while with xnor xor ieee std_logic_1164 std_logic";

constexpr bool IsAsciiLetter(char16_t c) { return IsAsciiLower(c) || IsAsciiUpper(c); }
constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::string AsciiLowered(std::u16string_view name)
{
    std::string lowered;
    for (char16_t c : name) lowered += c < 0x80 ? static_cast<char>(AsciiLower(c)) : '\x80';
    return lowered;
}

// Whether the word is one of the blank-separated words.
bool Listed(std::string_view words, std::string_view word)
{
    for (std::size_t start = 0; start < words.size();) {
        std::size_t end = words.find(' ', start);
        if (end == std::string_view::npos) end = words.size();
        if (words.substr(start, end - start) == word) return true;
        start = end + 1;
    }
    return false;
}

// A simple identifier: a letter or "_", then letters, digits, "_" and "$".
bool VerilogSimple(std::u16string_view name)
{
    if (name.empty() || !(IsAsciiLetter(name[0]) || name[0] == u'_')) return false;
    for (char16_t c : name)
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_' || c == u'$')) return false;
    std::string ascii(name.begin(), name.end());
    return !Listed(VerilogKeywords, ascii);
}

// A basic identifier: a letter, then letters and digits, each "_" between two of them.
bool VhdlBasic(std::u16string_view name)
{
    if (name.empty() || !IsAsciiLetter(name[0]) || name.back() == u'_') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == u'_' && name[i - 1] == u'_') return false;
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_')) return false;
    }
    return !Listed(VhdlReservedWords, AsciiLowered(name));
}

// The printable ASCII characters as they are, but for '%'; any other byte
// of the UTF-8 form as %XX, which keeps distinct names distinct.
std::string Escaped(std::u16string_view name, bool doubleBackslash)
{
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string text;
    for (const char byte : EncodeUtf8(name)) {
        const auto value = static_cast<unsigned char>(byte);
        if (value > 32 && value < 127 && byte != '%') {
            text += byte;
            if (byte == '\\' && doubleBackslash) text += byte;
        } else {
            text += '%';
            text += Hex[value >> 4];
            text += Hex[value & 15];
        }
    }
    return text;
}

std::string VhdlExtended(std::u16string_view name) { return '\\' + Escaped(name, true) + '\\'; }

}  // namespace

std::string VerilogIdentifier(std::u16string_view name)
{
    if (VerilogSimple(name)) return {name.begin(), name.end()};
    return '\\' + Escaped(name, false) + ' ';
}

std::string VhdlIdentifier(std::u16string_view name)
{
    if (VhdlBasic(name)) return {name.begin(), name.end()};
    return VhdlExtended(name);
}

namespace hdl {
namespace {

// The ports' names, inputs then outputs, and the position HdlOutcome gives each.
std::vector<std::u16string_view> PortNames(const Design& design)
{
    std::vector<std::u16string_view> names(design.inputs.begin(), design.inputs.end());
    for (const DesignOutput& output : design.outputs) names.push_back(output.name);
    return names;
}

// "G", or "GG", … : the first prefix that no port's name takes, in any case,
// for any of the gates' numbers.
std::string GatePrefix(const std::vector<std::u16string_view>& names, int gates)
{
    std::string prefix = "G";
    const auto taken = [&](const std::string& lowered) {
        if (lowered.size() <= prefix.size() ||
            lowered.compare(0, prefix.size(), std::string(prefix.size(), 'g')))
            return false;
        const std::string number = lowered.substr(prefix.size());
        if (number[0] == '0' || number.size() > 9 ||
            !std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        return std::stoi(number) <= gates;
    };
    while (std::ranges::any_of(names, [&](std::u16string_view name) { return taken(AsciiLowered(name)); }))
        prefix += 'G';
    return prefix;
}

}  // namespace

DesignNames NameDesign(Language language, const Design& design, std::u16string_view module, int gates)
{
    DesignNames named;
    if (module.empty()) return {HdlEnd::EmptyName, -1, {}, {}, {}};
    const std::vector<std::u16string_view> names = PortNames(design);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) return {HdlEnd::EmptyName, static_cast<int>(i), {}, {}, {}};
        for (std::size_t j = 0; j < i; ++j)
            if (names[j] == names[i]) return {HdlEnd::DuplicateName, static_cast<int>(i), {}, {}, {}};
    }
    if (language == Language::Verilog) {
        named.module = VerilogIdentifier(module);
        for (std::u16string_view name : names) named.ports.push_back(VerilogIdentifier(name));
    } else {
        named.module = VhdlIdentifier(module);
        // Plain names are equal in any case: a name that another port or the
        // entity has in another case (or the same) must be extended.
        const std::string entity = AsciiLowered(module);
        for (std::u16string_view name : names) {
            const std::string lowered = AsciiLowered(name);
            const bool clash =
                lowered == entity || std::ranges::count_if(names, [&](std::u16string_view other) {
                                         return AsciiLowered(other) == lowered;
                                     }) > 1;
            named.ports.push_back(clash ? VhdlExtended(name) : VhdlIdentifier(name));
        }
    }
    named.gatePrefix = GatePrefix(names, gates);
    return named;
}

}  // namespace hdl
}  // namespace kalvorin
