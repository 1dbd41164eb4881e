// SPDX-License-Identifier: MIT
// Identifiers: legal names as they are, the others escaped (Verilog) or
// extended (VHDL), with the bytes that the languages cannot hold as %XX.
#include <algorithm>
#include <array>
#include <string_view>

#include "ascii_case.h"
#include "hdl_names_p.h"
#include "utf8_encoding.h"

namespace kalvorin {
namespace {

using namespace std::string_view_literals;

// IEEE 1364-2005, annex B.
constexpr std::array VerilogKeywords = {
    "always"sv, "and"sv, "assign"sv, "automatic"sv, "begin"sv, "buf"sv, "bufif0"sv, "bufif1"sv, "case"sv,
    "casex"sv, "casez"sv, "cell"sv, "cmos"sv, "config"sv, "deassign"sv, "default"sv, "defparam"sv,
    "design"sv, "disable"sv, "edge"sv, "else"sv, "end"sv, "endcase"sv, "endconfig"sv, "endfunction"sv,
    "endgenerate"sv, "endmodule"sv, "endprimitive"sv, "endspecify"sv, "endtable"sv, "endtask"sv, "event"sv,
    "for"sv, "force"sv, "forever"sv, "fork"sv, "function"sv, "generate"sv, "genvar"sv, "highz0"sv,
    "highz1"sv, "if"sv, "ifnone"sv, "incdir"sv, "include"sv, "initial"sv, "inout"sv, "input"sv,
    "instance"sv, "integer"sv, "join"sv, "large"sv, "liblist"sv, "library"sv, "localparam"sv,
    "macromodule"sv, "medium"sv, "module"sv, "nand"sv, "negedge"sv, "nmos"sv, "nor"sv,
    "noshowcancelled"sv, "not"sv, "notif0"sv, "notif1"sv, "or"sv, "output"sv, "parameter"sv, "pmos"sv,
    "posedge"sv, "primitive"sv, "pull0"sv, "pull1"sv, "pulldown"sv, "pullup"sv, "pulsestyle_ondetect"sv,
    "pulsestyle_onevent"sv, "rcmos"sv, "real"sv, "realtime"sv, "reg"sv, "release"sv, "repeat"sv,
    "rnmos"sv, "rpmos"sv, "rtran"sv, "rtranif0"sv, "rtranif1"sv, "scalared"sv, "showcancelled"sv,
    "signed"sv, "small"sv, "specify"sv, "specparam"sv, "strong0"sv, "strong1"sv, "supply0"sv,
    "supply1"sv, "table"sv, "task"sv, "time"sv, "tran"sv, "tranif0"sv, "tranif1"sv, "tri"sv, "tri0"sv,
    "tri1"sv, "triand"sv, "trior"sv, "trireg"sv, "unsigned"sv, "use"sv, "uwire"sv, "vectored"sv,
    "wait"sv, "wand"sv, "weak0"sv, "weak1"sv, "while"sv, "wire"sv, "wor"sv, "xnor"sv, "xor"sv,
};

// IEEE 1076-2008, 15.10, in lower case; then the names that the file itself
// uses, which a port of that name would hide.
constexpr std::array VhdlReservedWords = {
    "abs"sv, "access"sv, "after"sv, "alias"sv, "all"sv, "and"sv, "architecture"sv, "array"sv, "assert"sv,
    "assume"sv, "assume_guarantee"sv, "attribute"sv, "begin"sv, "block"sv, "body"sv, "buffer"sv, "bus"sv,
    "case"sv, "component"sv, "configuration"sv, "constant"sv, "context"sv, "cover"sv, "default"sv,
    "disconnect"sv, "downto"sv, "else"sv, "elsif"sv, "end"sv, "entity"sv, "exit"sv, "fairness"sv,
    "file"sv, "for"sv, "force"sv, "function"sv, "generate"sv, "generic"sv, "group"sv, "guarded"sv, "if"sv,
    "impure"sv, "in"sv, "inertial"sv, "inout"sv, "is"sv, "label"sv, "library"sv, "linkage"sv, "literal"sv,
    "loop"sv, "map"sv, "mod"sv, "nand"sv, "new"sv, "next"sv, "nor"sv, "not"sv, "null"sv, "of"sv, "on"sv,
    "open"sv, "or"sv, "others"sv, "out"sv, "package"sv, "parameter"sv, "port"sv, "postponed"sv,
    "procedure"sv, "process"sv, "property"sv, "protected"sv, "pure"sv, "range"sv, "record"sv,
    "register"sv, "reject"sv, "release"sv, "rem"sv, "report"sv, "restrict"sv, "restrict_guarantee"sv,
    "return"sv, "rol"sv, "ror"sv, "select"sv, "sequence"sv, "severity"sv, "shared"sv, "signal"sv,
    "sla"sv, "sll"sv, "sra"sv, "srl"sv, "strong"sv, "subtype"sv, "then"sv, "to"sv, "transport"sv,
    "type"sv, "unaffected"sv, "units"sv, "until"sv, "use"sv, "variable"sv, "vmode"sv, "vprop"sv,
    "vunit"sv, "wait"sv, "when"sv, "while"sv, "with"sv, "xnor"sv, "xor"sv,
    "ieee"sv, "std_logic_1164"sv, "std_logic"sv,
};

constexpr bool IsAsciiLetter(char16_t c) { return IsAsciiLower(c) || IsAsciiUpper(c); }
constexpr bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::string AsciiLowered(std::u16string_view name)
{
    std::string lowered;
    for (char16_t c : name) lowered += c < 0x80 ? static_cast<char>(AsciiLower(c)) : '\x80';
    return lowered;
}

template <std::size_t N>
bool Listed(const std::array<std::string_view, N>& words, std::string_view word)
{
    return std::ranges::find(words, word) != words.end();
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
        if (lowered.size() <= prefix.size() || lowered.compare(0, prefix.size(), std::string(prefix.size(), 'g')))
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
            const bool clash = lowered == entity || std::ranges::count_if(names, [&](std::u16string_view other) {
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
