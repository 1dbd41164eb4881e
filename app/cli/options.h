// SPDX-License-Identifier: MIT
// The command line's options, read with getopt_long: bundled short options
// (-tm), --option=value, unambiguous abbreviations (--tab), and "--" before
// operands that begin with a dash. Options and operands may come in any order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "circuit.h"

namespace kalvorin {

// Which exact forms --minimal writes: -m and --minimal both, --minimal=sum
// or --minimal=product one.
enum class MinimalSides : std::uint8_t { Both, Sum, Product };

struct CliOptions {
    enum class Action { Solve, Compare, Batch, Pla, Help, Version };

    Action action = Action::Solve;
    bool tableMode = false;             // -t, --table
    std::optional<std::string> column;  // -c, --column=BITS
    bool minimal = false;               // -m, --minimal[=sum|product]
    MinimalSides sides = MinimalSides::Both;
    bool all = false;                   // --all: every minimal form (implies --minimal)
    bool steps = false;                 // --steps: the derivation
    std::optional<double> timeLimit;    // --time-limit=SECONDS, for all the searches of one input
    std::optional<CircuitVariant> circuit;  // --circuit=VARIANT
    int fanIn = NoFanInLimit;               // --fan-in=K, with --circuit
    std::string exportFile;                 // --export=FILE
    FormKind loops = FormKind::SumOfProducts;  // --loops=sum|product: the map's loops in a .svg
    std::string output;                     // --output=NAME: the output a map shows (several outputs)
    std::string plaOut;                     // --pla-out=FILE, with --pla
    bool usual = false;                     // -n usual, --notation=usual (program: the default)
    bool json = false;                  // -j, --json
    std::string file;                   // -f, --file=FILE or --pla=FILE ("-": standard input)
    std::vector<std::string> operands;  // the equation, or the two of --compare
};

// A usage fault of the command: the message that follows "kalvorin-cli : ".
struct UsageMessage {
    std::string text;
};

// The options, or the first usage fault. Help and version are taken as soon
// as they are met; the combinations and operand counts are checked after.
std::variant<CliOptions, UsageMessage> ParseOptions(const std::vector<std::string_view>& arguments);

extern const std::string_view HelpText;
extern const std::string_view VersionText;

}  // namespace kalvorin
