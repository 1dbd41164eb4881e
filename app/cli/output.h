// SPDX-License-Identifier: MIT
// The standard output and error as the command line writes them: buffered,
// and keeping the first failed write, so that a full disk or a closed pipe
// is told once and ends the program with an exit code of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvorin {

// Where a buffer's bytes go: a file descriptor, or a test's string.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes every byte; 0, or the errno value of the failure.
    virtual int WriteAll(std::string_view bytes) = 0;
};

// write(2) on a descriptor, past short writes, EINTR and a non-blocking
// descriptor's EAGAIN. A descriptor found closed at the start fails every
// write with EBADF (the program puts /dev/null in its place, so that no file
// it opens takes the number).
class FileDescriptorSink final : public ByteSink {
public:
    explicit FileDescriptorSink(int fd, bool closed = false) : fd_(fd), closed_(closed) {}
    int WriteAll(std::string_view bytes) override;

private:
    int fd_;
    bool closed_;
};

// Keeps every byte in a string (a batch line's output, the tests' streams).
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    int WriteAll(std::string_view bytes) override
    {
        text_.append(bytes);
        return 0;
    }

private:
    std::string& text_;
};

// Takes every byte and keeps none.
class NullSink final : public ByteSink {
public:
    int WriteAll(std::string_view) override { return 0; }
};

class OutputBuffer {
public:
    // The buffer is written out whenever it holds `capacity` bytes.
    explicit OutputBuffer(ByteSink& sink, std::size_t capacity = 64 * 1024);

    void Write(std::string_view bytes);
    void Write(char byte);
    // The text in UTF-8; a lone surrogate becomes U+FFFD.
    void WriteUtf16(std::u16string_view text);
    // Hands the buffered bytes to the sink. After a failure, bytes are dropped.
    void Flush();

    // The errno value of the first failed write, or 0.
    int Error() const { return error_; }
    bool Failed() const { return error_ != 0; }

private:
    void FlushWhenFull();

    ByteSink& sink_;
    std::size_t capacity_;
    std::string pending_;
    int error_ = 0;
};

// The cause of a failed read or write in French: "plus de place sur le
// périphérique" for ENOSPC.
std::string ErrorCause(int error);

}  // namespace kalvorin
