// SPDX-License-Identifier: MIT
// kalvorin-cli: the solve run on stdio. See cli.h for the contract.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli.h"

namespace {

// Connects RunCommandLine to the process's own streams. It gets ReadLine for standard input and
// WriteError for standard error, while its output gathers in streams.output and goes to stdout
// only after it returns.
bool ReadLine(std::string& line)
{
    char* buffer = nullptr;
    std::size_t capacity = 0;
    const ssize_t length = getline(&buffer, &capacity, stdin);
    if (length < 0) {
        // getline may have allocated the buffer even when it fails.
        std::free(buffer);
        return false;
    }
    line.assign(buffer, static_cast<std::size_t>(length));
    std::free(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return true;
}

void WriteError(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    kalvorin::CliStreams streams{ReadLine, WriteError, {}};
    const int code = kalvorin::RunCommandLine(arguments, streams);
    std::fwrite(streams.output.data(), 1, streams.output.size(), stdout);
    // Output that cannot be flushed, as on a full disk, replaces the run's own code.
    return std::fflush(stdout) == 0 ? code : kalvorin::ExitUsage;
}
