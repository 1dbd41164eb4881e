// SPDX-License-Identifier: MIT
// The command line's options, read with getopt_long: bundled short options
// (-tm), --option=value, unambiguous abbreviations (--tab), and "--" before
// operands that begin with a dash. Options and operands may come in any order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalvorin {

struct CliOptions {
    enum class Action { Solve, Compare, Batch, Help, Version };

    Action action = Action::Solve;
    bool tableMode = false;             // -t, --table
    std::optional<std::string> column;  // -c, --column=BITS
    bool minimal = false;               // -m, --minimal
    bool json = false;                  // -j, --json
    std::string file;                   // -f, --file=FILE ("-": standard input)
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
