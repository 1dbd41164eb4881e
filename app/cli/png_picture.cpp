// SPDX-License-Identifier: MIT
#include "png_picture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#ifndef KALVORIN_LIBEXEC_FROM_BIN
// A string literal, as PictureHelperPath joins it to "/" at compile time; a build can define
// another. It is relative to the program's folder: from /usr/bin the candidate is
// /usr/bin/../libexec/kalvorin/kalvorin-picture.
#define KALVORIN_LIBEXEC_FROM_BIN "../libexec/kalvorin"
#endif

// Passed to posix_spawn, so the helper runs with this program's environment.
extern char** environ;

namespace kalvorin {

namespace {

constexpr std::string_view HelperName = "kalvorin-picture";
// The eight bytes that open a PNG file. None is zero, so the string_view built from the literal
// covers them all.
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";

// readlink gives a length and no final zero, hence the string built from both.
// /usr/bin/kalvorin-cli gives /usr/bin; a failed call gives "", which PictureHelperPath takes as
// no folder.
std::string OwnFolder()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string exe(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// Setting the descriptor to -1 makes a second call harmless, and keeps a number the system may
// have reused from being closed.
void CloseIfOpen(int& fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

// Writes every byte; send() with MSG_NOSIGNAL, so that a helper that quits
// early gives EPIPE here rather than SIGPIPE to the whole program.
bool SendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        // send() may take part of the bytes; the rest goes out on the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Ends when read() returns 0, which happens once every copy of the write end is closed. RunHelper
// must therefore close its own copy first.
bool ReadAll(int fd, std::string& bytes)
{
    std::array<char, 65536> block{};
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(block.data(), static_cast<std::size_t>(got));
    }
}

// An interrupted wait is retried, so the child is still reaped. A helper killed by a signal has no
// exit code and gives -1, which no real code (0 to 255) can equal.
int WaitFor(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the helper on the SVG; its exit code (-1: not started or killed) and output.
int RunHelper(const std::string& helper, std::string_view svg, std::string& png)
{
    // Its input is a socket, not a pipe: see SendAll.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    // Close-on-exec keeps the original descriptors out of the helper, which gets just the copies
    // made by adddup2 as 0 and 1. If it inherited input[0], it would hold its own input open and
    // not see its end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return -1;
    if (pipe2(output, O_CLOEXEC) != 0) {
        CloseIfOpen(input[0]);
        CloseIfOpen(input[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[1], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // Qt's warnings (no runtime folder, fonts) are not the user's business.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string name(HelperName);
    char* arguments[] = {name.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, helper.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The helper has its copies now. Keeping output[1] open here would make ReadAll wait forever,
    // and keeping input[1] open would hide the helper's exit from SendAll.
    CloseIfOpen(input[1]);
    CloseIfOpen(output[1]);
    if (spawned != 0) {
        CloseIfOpen(input[0]);
        CloseIfOpen(output[0]);
        return -1;
    }
    // The helper reads its whole input before it writes: send, then read.
    const bool sent = SendAll(input[0], svg);
    // Closing this end is what tells the helper that the SVG is complete; reading first would
    // leave both sides waiting.
    CloseIfOpen(input[0]);
    // Done even after a failed send, so that the helper can finish writing and WaitFor can reap
    // it.
    const bool read = ReadAll(output[0], png);
    CloseIfOpen(output[0]);
    const int code = WaitFor(child);
    return sent && read ? code : -1;
}

}  // namespace

std::string PictureHelperPath()
{
    // A path set here is final: if it cannot be executed the answer is "", with no search
    // elsewhere. An empty value counts as not set.
    if (const char* chosen = std::getenv("KALVORIN_PICTURE"); chosen != nullptr && *chosen != '\0') {
        return access(chosen, X_OK) == 0 ? std::string(chosen) : std::string();
    }
    const std::string folder = OwnFolder();
    if (folder.empty()) return {};
    for (const std::string& candidate :
         {folder + "/" + std::string(HelperName),
          folder + "/" KALVORIN_LIBEXEC_FROM_BIN "/" + std::string(HelperName)}) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

PngOutcome PngOfSvg(std::string_view svg)
{
    const std::string helper = PictureHelperPath();
    if (helper.empty()) {
        return {{},
                "le programme kalvorin-picture, qui dessine les PNG, est introuvable "
                "(l'export .svg n'en a pas besoin)"};
    }
    PngOutcome outcome;
    const int code = RunHelper(helper, svg, outcome.bytes);
    // Exit code 0 is not enough: the output must also start as a PNG. Otherwise the bytes received
    // are dropped and only the fault is returned.
    if (code != 0 || !outcome.bytes.starts_with(PngSignature)) {
        return {{}, "le programme kalvorin-picture n'a pas pu dessiner le PNG"};
    }
    return outcome;
}

}  // namespace kalvorin
