// SPDX-License-Identifier: MIT
// Lines of input: the answers of table mode, the lines of a batch file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kalvorin {

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its end ("\n", and any "\r" before it); false at
    // the end of the input or on a read fault. The last line may lack its "\n".
    virtual bool ReadLine(std::string& line) = 0;
    // Whether ReadLine can go on without waiting for more input (it may
    // still wait for the rest of a line being typed).
    virtual bool LineReady() { return true; }
    // The errno value of a failed read, or 0.
    virtual int Error() const { return 0; }
};

// Lines of a file descriptor, read in large blocks. Before a read that would
// wait (a terminal, a pipe not yet written), it calls `beforeWait`: the
// command line flushes its prompts and output there, so that a person sees
// them before answering, while answers already waiting in a pipe cost no
// write per prompt.
class FileLineReader final : public LineSource {
public:
    explicit FileLineReader(int fd, std::function<void()> beforeWait = {});
    bool ReadLine(std::string& line) override;
    bool LineReady() override;
    int Error() const override { return error_; }

private:
    // Reads one more block into the buffer; false at the end or on a fault.
    bool Fill();

    int fd_;
    std::function<void()> beforeWait_;
    std::unique_ptr<char[]> block_;  // what one read gives, before it joins buffer_
    std::string buffer_;
    std::size_t start_ = 0;  // the first byte not yet handed out
    bool ended_ = false;
    int error_ = 0;
};

// A file opened for reading, closed when done; Descriptor() is -1 (and
// errno tells why) when it could not be opened.
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

}  // namespace kalvorin
