// SPDX-License-Identifier: MIT
// The settings file against what a disk, a hand or a crash may leave at its
// path, driven the way the program drives it: load, read, write the eight
// keys, save only what may be replaced, through the atomic save.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "settings_file.h"
#include "temporary_folder.h"

namespace kalvorin {
namespace {

using test::ReadFile;
using test::TemporaryFolder;

namespace fs = std::filesystem;

// Runs the load, read, write and save cycle of a settings file against damaged, oversized,
// read-only, missing or misplaced files, then interrupts saves with a size limit and with a kill.
// LoadAndSave performs the cycle, and the parameterized test compares the folder before and after
// it. The two last tests fork a child to do the saving, so the limit or the signal strikes the
// child and the parent can inspect what is left on the disk. Keys and Written are parallel arrays:
// the value at an index belongs to the key at the same index.
constexpr std::array<const char*, 8> Keys = {"HAUT",  "GAUCHE",  "HAUTR", "GAUCHER",
                                             "HAUTT", "GAUCHET", "HAUTI", "GAUCHEI"};
// Covers both ends of the 32-bit range, zero and negative numbers. None of them is 1, the default
// used when the file is read again, so a missing key cannot pass for a written one.
constexpr std::array<std::int32_t, 8> Written = {100, 200, -1, INT32_MIN, INT32_MAX, 0, 7, -7};

void WriteFile(const fs::path& path, std::string_view bytes)
{
    // The stream is a temporary, so it is closed at the end of this statement and the bytes can be
    // read back as soon as the function returns. Binary mode keeps line ends and NUL bytes as
    // given.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t EntriesIn(const fs::path& folder)
{
    std::size_t count = 0;
    // Counts direct entries only, whatever their names, so a leftover temporary file shows without
    // the test knowing what it is called.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

struct Outcome {
    SettingsFileState state;
    std::int32_t haut;
    bool saved;
};

// What the program does at its start and at its end, in one go.
Outcome LoadAndSave(const fs::path& path)
{
    const LoadedSettingsFile loaded = LoadSettingsFile(path);
    // HAUT is read before the loop below overwrites it, so the outcome shows what the old file
    // gave, or -1 when it gave no usable number.
    Outcome outcome{loaded.state, loaded.document.ReadInteger("GENERAL", "HAUT", -1), false};
    IniDocument document = loaded.document;
    for (std::size_t i = 0; i < Keys.size(); ++i) document.WriteInteger("GENERAL", Keys[i], Written[i]);
    // The state is tested first, so no save is even tried on a file that may not be replaced.
    outcome.saved = MayReplace(loaded.state) && SaveTextAtomically(path, document.Serialize());
    return outcome;
}

// The length must be given because the first byte is NUL, which would otherwise end the text at
// once. The 13 bytes are four control or high bytes, "garbage", 80 and the line end.
const std::string NotText = std::string("\0\xff\xfe\x01garbage\x80\n", 13) + "[GENERAL]\nHAUT=12\n";

struct SettingsCase {
    const char* rule;
    std::string file;                              // the settings path within the folder
    std::function<void(const fs::path&)> prepare;  // makes what stands at that path
    SettingsFileState state;
    std::int32_t haut;  // what the program reads for HAUT (-1: the default)
    bool saved;
    std::string kept;  // saved: bytes of the old file that must still be there
};

// Failure lines name the case.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.rule; }

class HostileSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(HostileSettingsTest, ReadsWhatItCanAndNeverDamagesTheFile)
{
    const SettingsCase& c = GetParam();
    TemporaryFolder folder;
    const fs::path path = folder.Path() / c.file;
    c.prepare(path);
    // Taken after prepare and before the save, this snapshot is what the folder is compared with
    // below.
    const bool existed = fs::exists(path);
    const bool wasFolder = fs::is_directory(path);
    const std::string before = existed && !wasFolder ? ReadFile(path) : "";
    const std::size_t entries = EntriesIn(folder.Path());

    const Outcome outcome = LoadAndSave(path);
    EXPECT_EQ(outcome.state, c.state);
    EXPECT_EQ(outcome.haut, c.haut);
    // Stops on a mismatch, since the branches below only make sense for the expected result.
    ASSERT_EQ(outcome.saved, c.saved);
    if (c.saved) {
        const std::string after = ReadFile(path);
        const IniDocument reread = IniDocument::Parse(after);
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            EXPECT_EQ(reread.ReadInteger("GENERAL", Keys[i], 1), Written[i]) << Keys[i];
        }
        EXPECT_NE(after.find(c.kept), std::string::npos);
        EXPECT_EQ(EntriesIn(folder.Path()), existed ? entries : entries + 1) << "a temporary file is left";
    } else {
        EXPECT_EQ(fs::exists(path), existed);
        EXPECT_EQ(fs::is_directory(path), wasFolder);
        if (existed && !wasFolder) {
            // Compared with == inside EXPECT_TRUE so that a failure does not print both contents,
            // which are over 3 MB in the huge_file case.
            EXPECT_TRUE(ReadFile(path) == before) << "the file changed";
        }
        EXPECT_EQ(EntriesIn(folder.Path()), entries);
    }
}

// The returned function runs long after this call, so it captures its own copy of the bytes.
auto Content(std::string bytes)
{
    return [bytes](const fs::path& path) { WriteFile(path, bytes); };
}

// The first of two equal keys or sections wins, and the later one must survive the save: with
// HAUT=1 and HAUT=2 the program reads 1. 2147483648 is one above the 32-bit range and gives the
// default -1, while -2147483648 is still read as it stands. The read-only file loads normally,
// like others that are saved, so there the refusal comes from the save itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettingsTest,
    ::testing::Values(
        SettingsCase{"not_text", "KALVORIN.INI", Content(NotText), SettingsFileState::Loaded, 12, true,
                     NotText.substr(0, 13)},
        SettingsCase{"huge_file", "KALVORIN.INI", Content("[GENERAL]\nHAUT=12\n" + std::string(3 << 20, ';')),
                     SettingsFileState::TooLarge, -1, false, ""},
        SettingsCase{"key_repeated", "KALVORIN.INI", Content("[GENERAL]\nHAUT=1\nHAUT=2\n"),
                     SettingsFileState::Loaded, 1, true, "HAUT=2\n"},
        SettingsCase{"section_repeated", "KALVORIN.INI", Content("[GENERAL]\nGAUCHE=5\n[GENERAL]\nHAUT=2\n"),
                     SettingsFileState::Loaded, -1, true, "[GENERAL]\nHAUT=2\n"},
        SettingsCase{"value_above_32_bits", "KALVORIN.INI",
                     Content("[GENERAL]\nHAUT=2147483648\n[AUTRE]\nX=1\n"), SettingsFileState::Loaded, -1,
                     true, "[AUTRE]\nX=1\n"},
        SettingsCase{"value_below_32_bits", "KALVORIN.INI", Content("[GENERAL]\nHAUT=-2147483649\n"),
                     SettingsFileState::Loaded, -1, true, "[GENERAL]\n"},
        SettingsCase{"value_far_beyond_32_bits", "KALVORIN.INI",
                     Content("[GENERAL]\nHAUT=" + std::string(400, '9') + "\n"), SettingsFileState::Loaded,
                     -1, true, "[GENERAL]\n"},
        SettingsCase{"smallest_32_bit_value", "KALVORIN.INI", Content("[GENERAL]\nHAUT=-2147483648\n"),
                     SettingsFileState::Loaded, INT32_MIN, true, "[GENERAL]\n"},
        SettingsCase{"empty_file", "KALVORIN.INI", Content(""), SettingsFileState::Loaded, -1, true, ""},
        SettingsCase{"read_only_file", "KALVORIN.INI",
                     [](const fs::path& path) {
                         WriteFile(path, "[GENERAL]\nHAUT=3\n");
                         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
                     },
                     SettingsFileState::Loaded, 3, false, ""},
        SettingsCase{"missing_folder", "absent/KALVORIN.INI", [](const fs::path&) {},
                     SettingsFileState::Missing, -1, false, ""},
        SettingsCase{"path_is_a_folder", "KALVORIN.INI",
                     [](const fs::path& path) {
                         fs::create_directory(path);
                         WriteFile(path / "inside", "x");
                     },
                     SettingsFileState::NotAFile, -1, false, ""}),
    [](const auto& info) { return std::string(info.param.rule); });

// A save that the disk cuts short (here the file size limit, as a full disk
// would) fails and leaves the old file whole and no temporary file behind.
TEST(InterruptedSaveTest, SaveCutShortLeavesTheOldFileWhole)
{
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "KALVORIN.INI";
    const std::string old = "[GENERAL]\nHAUT=1\n";
    WriteFile(path, old);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal would kill the child at the limit. Ignored, it lets the write
        // fail with an error that the save has to notice.
        signal(SIGXFSZ, SIG_IGN);
        // 64 KiB for both the soft and the hard limit, against a text of just over 1 MiB. Set in
        // the child only, it does not affect the test program.
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = SaveTextAtomically(path, "[GENERAL]\n" + std::string(1 << 20, ';'));
        // _exit runs no destructors or exit handlers, so the child does not clean up objects that
        // belong to the parent. Code 0 means that the save reported failure, as expected.
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut save reported success";
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A program killed at any moment of its save leaves either the old or the
// new file, never a part of one.
TEST(InterruptedSaveTest, SaveKilledAtAnyMomentLeavesOneWholeFile)
{
    TemporaryFolder folder;
    const fs::path path = folder.Path() / "KALVORIN.INI";
    const std::string first = "[GENERAL]\nHAUT=1\n" + std::string(256 * 1024, 'a') + "\n";
    // Differs from first in number, letter and length, so a shortened or mixed file can equal
    // neither.
    const std::string second = "[GENERAL]\nHAUT=2\n" + std::string(300 * 1024, 'b') + "\n";
    WriteFile(path, first);

    for (int round = 0; round < 24; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop; only the kill ends it, so it cannot run the
            // parent's code below.
            for (int i = 0;; ++i) SaveTextAtomically(path, i % 2 == 0 ? second : first);
        }
        // The delay grows from 300 to 39,400 microseconds over the 24 rounds, so the kill falls at
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 1700));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read, and keeps ended processes
        // from piling up.
        waitpid(child, &status, 0);
        const std::string found = ReadFile(path);
        ASSERT_TRUE(found == first || found == second)
            << "round " << round << ": a file of " << found.size() << " bytes";
    }
}

}  // namespace
}  // namespace kalvorin
