// SPDX-License-Identifier: MIT
#include "input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kalvorin {

namespace {

// Cuts the bytes of a file descriptor into lines through one buffer. ReadLine takes lines from
// start_ on and calls Fill only when no "\n" is left there; Fill drops the used bytes and reads
// one more block. After an end or a failed read, ended_ stops further reads, and what is left
// comes out as the last line.
constexpr std::size_t BlockSize = 64 * 1024;

// Whether a read of the descriptor would wait now.
bool WouldWait(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    int found = 0;
    // A zero timeout only asks, without waiting; a signal just repeats the question.
    while ((found = poll(&ready, 1, 0)) < 0 && errno == EINTR) {
    }
    return found == 0;
}

}  // namespace

FileLineReader::FileLineReader(int fd, std::function<void()> beforeWait)
    : fd_(fd), beforeWait_(std::move(beforeWait))
{
}

bool FileLineReader::Fill()
{
    if (ended_) return false;
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    if (beforeWait_ && WouldWait(fd_)) beforeWait_();
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + BlockSize);
    ssize_t got = 0;
    while ((got = read(fd_, buffer_.data() + kept, BlockSize)) < 0 && errno == EINTR) {
    }
    buffer_.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got > 0) return true;
    if (got < 0) error_ = errno;
    ended_ = true;
    return false;
}

bool FileLineReader::ReadLine(std::string& line)
{
    std::size_t end = buffer_.find('\n', start_);
    while (end == std::string::npos) {
        // Counted from start_, since Fill moves the unread bytes to the front: with 3 bytes
        // searched, the next search begins at the fourth.
        const std::size_t searched = buffer_.size() - start_;
        if (!Fill()) break;
        end = buffer_.find('\n', start_ + searched);
    }
    if (end == std::string::npos) {
        if (start_ == buffer_.size()) return false;
        end = buffer_.size();  // the last line, without its "\n"
    }
    line.assign(buffer_, start_, end - start_);
    start_ = end < buffer_.size() ? end + 1 : end;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace kalvorin
