// SPDX-License-Identifier: MIT
#include "temporary_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kalvorin::test {

namespace fs = std::filesystem;

// Gives a test its own folder, removed along with the object, and reads files back as raw bytes.
TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kalvorin-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Restores the owner's rights first, since a folder without them could not be emptied; the
    // error codes keep filesystem errors from throwing in the destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace kalvorin::test
