// SPDX-License-Identifier: MIT
// A fresh folder under the system's temporary folder, removed afterwards
// (read-only contents included), and whole-file reading for the settings tests.
#pragma once

#include <filesystem>
#include <string>

namespace kalvorin::test {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace kalvorin::test
