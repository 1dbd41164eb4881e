// SPDX-License-Identifier: MIT
#include "input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kalvorin {

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

// Whether a read of the descriptor would wait now.
bool WouldWait(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    int found = 0;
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
    // Read into a block left uninitialised: growing the string by a block
    // would clear 64 KB and fault in all its pages, for the few hundred
    // bytes of a table's answers.
    if (!block_) block_.reset(new char[BlockSize]);
    ssize_t got = 0;
    while ((got = read(fd_, block_.get(), BlockSize)) < 0 && errno == EINTR) {
    }
    if (got > 0) {
        buffer_.append(block_.get(), static_cast<std::size_t>(got));
        return true;
    }
    if (got < 0) error_ = errno;
    ended_ = true;
    return false;
}

bool FileLineReader::LineReady()
{
    return ended_ || buffer_.find('\n', start_) != std::string::npos || !WouldWait(fd_);
}

bool FileLineReader::ReadLine(std::string& line)
{
    std::size_t end = buffer_.find('\n', start_);
    while (end == std::string::npos) {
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

OpenedFile::OpenedFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

OpenedFile::~OpenedFile()
{
    if (fd_ >= 0) close(fd_);
}

}  // namespace kalvorin
