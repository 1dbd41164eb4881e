// SPDX-License-Identifier: MIT
// The INI reader and writer of the settings file, without Qt: reading keys,
// updating the text in place, malformed files and the atomic save.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "settings_file.h"
#include "temporary_folder.h"

namespace kalvorin {
namespace {

using test::ReadFile;
using test::TemporaryFolder;

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Runs INI text through parse, read, write and serialise, then runs the load and save functions on
// real files in a temporary folder. The tables hold named rows; a parameterised test gets one row
// at a time and its name becomes part of the test name, so names must be unique within a table.
// The save tests check the bytes on disk and count the folder's entries, which exposes a forgotten
// temporary file. The last suite swaps the file openers to force chosen errors and compares inode
// numbers to tell a renamed file from one overwritten in place.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Counts the direct entries of the folder, subfolders included but not their contents, so a stray
// temporary file raises the count by one.
int FilesIn(const fs::path& folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The fallback passed to ReadInteger. No text in the lookup table stores -1, so getting -1 back
// means that the key was not found.
constexpr std::int32_t Default = -1;

std::int32_t Read(std::string_view text, std::string_view section, std::string_view key)
{
    return IniDocument::Parse(text).ReadInteger(section, key, Default);
}

// Returns the whole text after one write, so a comparison covers the untouched bytes as well as
// the changed line.
std::string Written(std::string_view text, std::string_view section, std::string_view key, std::int32_t value)
{
    IniDocument document = IniDocument::Parse(text);
    document.WriteInteger(section, key, value);
    return document.Serialize();
}

struct ReadCase {
    const char* name;
    // A view with its own length, because two rows hold NUL bytes: with the sv suffix they keep
    // what follows the first NUL, where a plain C string would end.
    std::string_view text;
    std::int32_t expected;
};

// Failure lines name the case.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadIntegerTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadIntegerTest, FindsTheKeyOfTheSection)
{
    EXPECT_EQ(Read(GetParam().text, "GENERAL", "HAUT"), GetParam().expected);
}

// The rows fix which line counts when several could. A lookup goes to the first [GENERAL] and
// stays there: in repeated_section_first_counts that section holds only GAUCHE, so the answer is
// -1 although a second [GENERAL] has HAUT=2. Within a section the first HAUT wins, giving 1 for 1
// then 2. Undecodable bytes on other lines do not disturb the lookup, whereas UTF-16 text, with a
// NUL after each letter, does not match the section name and yields the fallback.
INSTANTIATE_TEST_SUITE_P(
    Lookup, ReadIntegerTest,
    ::testing::Values(
        ReadCase{"plain", "[GENERAL]\nHAUT=12\n", 12},
        ReadCase{"section_in_lower_case", "[general]\nHAUT=12\n", 12},
        ReadCase{"key_in_mixed_case", "[GENERAL]\nHaut=12\n", 12},
        ReadCase{"blanks_around_names_and_value", "  [ GENERAL ]  \n\t HAUT \t= 12 \n", 12},
        ReadCase{"crlf_line_ends", "[GENERAL]\r\nHAUT=12\r\n", 12},
        ReadCase{"last_line_without_line_end", "[GENERAL]\nHAUT=12", 12},
        ReadCase{"missing_file_content", "", Default},
        ReadCase{"missing_section", "[AUTRE]\nHAUT=12\n", Default},
        ReadCase{"missing_key", "[GENERAL]\nGAUCHE=12\n", Default},
        ReadCase{"key_before_any_section", "HAUT=12\n[GENERAL]\n", Default},
        ReadCase{"key_of_the_next_section", "[GENERAL]\n[AUTRE]\nHAUT=12\n", Default},
        ReadCase{"commented_key", "[GENERAL]\n;HAUT=12\n# HAUT=13\n", Default},
        ReadCase{"longer_key_is_another_key", "[GENERAL]\nHAUTR=12\n", Default},
        ReadCase{"repeated_key_first_counts", "[GENERAL]\nHAUT=1\nHAUT=2\n", 1},
        ReadCase{"repeated_section_first_counts", "[GENERAL]\nGAUCHE=0\n[GENERAL]\nHAUT=2\n", Default},
        ReadCase{"utf8_byte_order_mark", "\xEF\xBB\xBF[GENERAL]\nHAUT=12\n", 12},
        ReadCase{"nul_bytes_elsewhere", "\0\0[X]\0\n[GENERAL]\nHAUT=12\n\0"sv, 12},
        ReadCase{"invalid_utf8_elsewhere", "\xff\xfe\xc3(\n[GENERAL]\n\x80=\xff\nHAUT=12\n", 12},
        ReadCase{"utf16_text_is_not_read", "\xff\xfe[\0G\0E\0N\0E\0R\0A\0L\0]\0"sv, Default}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
    const char* name;
    const char* text;
    // Empty unless the text as a whole is a decimal number in range. There is no partial result,
    // so 12px gives nothing and not 12.
    std::optional<std::int32_t> expected;
};

// Failure lines name the case.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, DecimalWithin32Bits)
{
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().expected);
}

// The limits are tested on both sides: 2147483647 is accepted and 2147483648 refused, with no
// wrapping or clamping. The smallest value is spelled -2147483647 - 1 because the literal
// 2147483648 does not fit a 32-bit int before the minus applies. One sign and outer blanks are
// accepted, a blank between digits is not.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseIntegerTest,
    ::testing::Values(IntegerCase{"positive", "237", 237}, IntegerCase{"negative", "-5", -5},
                      IntegerCase{"plus_sign", "+7", 7}, IntegerCase{"blanks_around", " \t42 ", 42},
                      IntegerCase{"largest", "2147483647", 2147483647},
                      IntegerCase{"smallest", "-2147483648", -2147483647 - 1},
                      IntegerCase{"one_above_largest", "2147483648", std::nullopt},
                      IntegerCase{"one_below_smallest", "-2147483649", std::nullopt},
                      IntegerCase{"far_beyond", "99999999999999999999999", std::nullopt},
                      IntegerCase{"empty", "", std::nullopt}, IntegerCase{"sign_alone", "-", std::nullopt},
                      IntegerCase{"two_signs", "+-3", std::nullopt},
                      IntegerCase{"letters", "abc", std::nullopt},
                      IntegerCase{"trailing_letters", "12px", std::nullopt},
                      IntegerCase{"decimal_point", "1.5", std::nullopt},
                      IntegerCase{"hexadecimal", "0x10", std::nullopt},
                      IntegerCase{"blank_inside", "1 2", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    const char* before;
    const char* key;
    const char* after;
};

// Failure lines name the case.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteIntegerTest : public ::testing::TestWithParam<WriteCase> {};

// No row has HAUT=5 beforehand, so a write that did nothing would fail the comparison.
TEST_P(WriteIntegerTest, UpdatesTheTextInPlace)
{
    EXPECT_EQ(Written(GetParam().before, "GENERAL", GetParam().key, 5), GetParam().after);
}

// An existing key is rewritten on its own line: "  haut = 1 " becomes "haut=5", keeping the key's
// spelling but dropping the blanks. A missing key goes after the last non-blank line of the first
// [GENERAL], hence before the empty line that separates it from [AUTRE], and a missing section is
// appended at the end. New lines in a CRLF file end in CRLF too, and an unfinished last line is
// closed first so that the new header does not join it.
INSTANTIATE_TEST_SUITE_P(
    Update, WriteIntegerTest,
    ::testing::Values(
        WriteCase{"empty_file", "", "HAUT", "[GENERAL]\nHAUT=5\n"},
        WriteCase{"value_replaced_where_the_key_stands", "[GENERAL]\nHAUT=1\nGAUCHE=2\n", "HAUT",
                  "[GENERAL]\nHAUT=5\nGAUCHE=2\n"},
        WriteCase{"key_keeps_its_spelling", "[general]\n  haut = 1 \n", "HAUT", "[general]\nhaut=5\n"},
        WriteCase{"new_key_after_the_section_content", "[GENERAL]\nGAUCHE=2\n\n[AUTRE]\nX=1\n", "HAUT",
                  "[GENERAL]\nGAUCHE=2\nHAUT=5\n\n[AUTRE]\nX=1\n"},
        WriteCase{"new_key_in_an_empty_section", "[GENERAL]\n[AUTRE]\n", "HAUT",
                  "[GENERAL]\nHAUT=5\n[AUTRE]\n"},
        WriteCase{"new_section_at_the_end", "; notes\n[AUTRE]\nX=1\n", "HAUT",
                  "; notes\n[AUTRE]\nX=1\n[GENERAL]\nHAUT=5\n"},
        WriteCase{"last_line_gets_its_line_end", "[AUTRE]\nX=1", "HAUT", "[AUTRE]\nX=1\n[GENERAL]\nHAUT=5\n"},
        // The return stays part of the line: "\r\n" alone would read as its end.
        WriteCase{"last_line_ending_in_a_return_keeps_it", "[AUTRE]\nX=5\r", "HAUT",
                  "[AUTRE]\nX=5\r\r\n[GENERAL]\nHAUT=5\n"},
        WriteCase{"crlf_file_stays_crlf", "[AUTRE]\r\nX=1\r\n", "HAUT",
                  "[AUTRE]\r\nX=1\r\n[GENERAL]\r\nHAUT=5\r\n"},
        WriteCase{"repeated_key_first_one_written", "[GENERAL]\nHAUT=1\nHAUT=2\n", "HAUT",
                  "[GENERAL]\nHAUT=5\nHAUT=2\n"},
        WriteCase{"repeated_section_first_one_written", "[GENERAL]\nX=1\n[GENERAL]\nHAUT=2\n", "HAUT",
                  "[GENERAL]\nX=1\nHAUT=5\n[GENERAL]\nHAUT=2\n"},
        WriteCase{"commented_key_left_alone", "[GENERAL]\n;HAUT=1\n", "HAUT", "[GENERAL]\n;HAUT=1\nHAUT=5\n"},
        WriteCase{"byte_order_mark_kept", "\xEF\xBB\xBF[GENERAL]\nHAUT=1\n", "HAUT",
                  "\xEF\xBB\xBF[GENERAL]\nHAUT=5\n"},
        WriteCase{"other_bytes_kept", "\xff\xfe\xc3(\n[GENERAL]\r\n\x80=\xff\n", "HAUT",
                  "\xff\xfe\xc3(\n[GENERAL]\r\n\x80=\xff\nHAUT=5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocumentTest, UnchangedTextSerialisesToTheSameBytes)
{
    // The texts cover doubled returns, a missing final line end, a header without its closing
    // bracket and NUL bytes. The last one goes through a string view because a conversion from
    // const char* would stop at its leading NUL and test an empty string.
    const std::string texts[] = {
        "",
        "[GENERAL]\r\nHAUT=1\r\n\r\n; fin",
        "\xEF\xBB\xBF[A]\nx = 1 \n\n\n",
        std::string("\0binary\0\n\xff\xfe\r\r\n[GENERAL"sv),
    };
    for (const std::string& text : texts) EXPECT_EQ(IniDocument::Parse(text).Serialize(), text);
}

TEST(IniDocumentTest, NegativeAndExtremeValuesRoundTrip)
{
    // Starts from an empty document, so the first write has to create the section and the next two
    // add to it.
    IniDocument document;
    document.WriteInteger("GENERAL", "HAUT", -1);
    document.WriteInteger("GENERAL", "GAUCHE", -2147483647 - 1);
    document.WriteInteger("GENERAL", "HAUTR", 2147483647);
    const IniDocument again = IniDocument::Parse(document.Serialize());
    // The fallback 0 differs from the three stored values, so a lost key cannot pass for a stored
    // one. Having both HAUT and HAUTR also checks that a key is not taken for its prefix.
    EXPECT_EQ(again.ReadInteger("GENERAL", "HAUT", 0), -1);
    EXPECT_EQ(again.ReadInteger("GENERAL", "GAUCHE", 0), -2147483647 - 1);
    EXPECT_EQ(again.ReadInteger("GENERAL", "HAUTR", 0), 2147483647);
}

TEST(SettingsFileTest, LoadTellsWhatItFound)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "KALVORIN.INI";
    EXPECT_EQ(LoadSettingsFile(file).state, SettingsFileState::Missing);

    WriteFile(file, "[GENERAL]\nHAUT=3\n");
    const LoadedSettingsFile loaded = LoadSettingsFile(file);
    EXPECT_EQ(loaded.state, SettingsFileState::Loaded);
    EXPECT_EQ(loaded.document.ReadInteger("GENERAL", "HAUT", Default), 3);

    // A folder must not be reported as missing, because Missing lets a save go ahead.
    EXPECT_EQ(LoadSettingsFile(folder.Path()).state, SettingsFileState::NotAFile);
}

// A file far too large for settings is neither read nor replaced.
TEST(SettingsFileTest, HugeFileIsLeftAlone)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "KALVORIN.INI";
    // A valid key followed by MaxSettingsFileSize semicolons puts the file 17 bytes over the
    // limit. Reading HAUT below gives the fallback and not 3, so not even the start of the file
    // reached the document.
    WriteFile(file, "[GENERAL]\nHAUT=3\n" + std::string(MaxSettingsFileSize, ';'));
    const LoadedSettingsFile loaded = LoadSettingsFile(file);
    EXPECT_EQ(loaded.state, SettingsFileState::TooLarge);
    EXPECT_EQ(loaded.document.ReadInteger("GENERAL", "HAUT", Default), Default);
    EXPECT_FALSE(MayReplace(loaded.state));
}

// Replacing a file whose content was not read would lose that content, so the three states where
// something may stand at the path unread answer no.
TEST(SettingsFileTest, OnlyMissingOrReadFilesMayBeReplaced)
{
    EXPECT_TRUE(MayReplace(SettingsFileState::Loaded));
    EXPECT_TRUE(MayReplace(SettingsFileState::Missing));
    EXPECT_FALSE(MayReplace(SettingsFileState::NotAFile));
    EXPECT_FALSE(MayReplace(SettingsFileState::TooLarge));
    EXPECT_FALSE(MayReplace(SettingsFileState::Unreadable));
}

TEST(AtomicSaveTest, CreatesAndReplacesLeavingNoTemporaryFile)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "KALVORIN.INI";
    ASSERT_TRUE(SaveTextAtomically(file, "[GENERAL]\nHAUT=1\n"));
    EXPECT_EQ(ReadFile(file), "[GENERAL]\nHAUT=1\n");
    // The second text is shorter and no INI at all: the bytes are written as given, and nothing of
    // the old file may remain.
    ASSERT_TRUE(SaveTextAtomically(file, "x"));
    EXPECT_EQ(ReadFile(file), "x");
    EXPECT_EQ(FilesIn(folder.Path()), 1);
}

TEST(AtomicSaveTest, KeepsThePermissionsOfTheFile)
{
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "KALVORIN.INI";
    WriteFile(file, "old");
    // A file renamed over another brings its own mode, so the save has to end with the old file's
    // bits.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(SaveTextAtomically(file, "new"));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicSaveTest, FollowsASymbolicLink)
{
    TemporaryFolder folder;
    const fs::path target = folder.Path() / "real.ini";
    const fs::path link = folder.Path() / "KALVORIN.INI";
    WriteFile(target, "old");
    fs::create_symlink(target, link);
    ASSERT_TRUE(SaveTextAtomically(link, "new"));
    // Renaming onto the link itself would turn it into a regular file and leave real.ini with the
    // old text; the two checks together rule that out.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");
}

// Every failure leaves what stood at the path exactly as it was.
TEST(AtomicSaveTest, FailuresLeaveTheOldFileWhole)
{
    TemporaryFolder folder;
    const fs::path readOnly = folder.Path() / "read-only.ini";
    WriteFile(readOnly, "[GENERAL]\nHAUT=1\n");
    // Renaming needs write permission on the folder and not on the file, so a plain rename could
    // replace a read-only file. The save is expected to refuse instead.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(SaveTextAtomically(readOnly, "new"));
    EXPECT_EQ(ReadFile(readOnly), "[GENERAL]\nHAUT=1\n");

    const fs::path aFolder = folder.Path() / "folder.ini";
    fs::create_directory(aFolder);
    EXPECT_FALSE(SaveTextAtomically(aFolder, "new"));
    EXPECT_TRUE(fs::is_directory(aFolder));

    // A missing parent folder is a failure; the save must not create it.
    EXPECT_FALSE(SaveTextAtomically(folder.Path() / "absent" / "KALVORIN.INI", "new"));
    EXPECT_FALSE(fs::exists(folder.Path() / "absent"));
    // The two entries are read-only.ini and folder.ini; a third would be a leftover temporary
    // file.
    EXPECT_EQ(FilesIn(folder.Path()), 2);
}

// How the settings save ended: through a temporary file renamed into place,
// by writing over the file in place, or not at all.
enum class SaveWay { Atomic, InPlace, None };

// Creating the temporary file decides between renaming and writing in place. Whether the file
// exists and can be opened then decides if writing in place can work.
struct FolderCase {
    const char* name;
    int temporaryError;  // errno of creating the temporary file; 0: the system's own outcome
    bool fileExists;
    bool fileRefuses;  // opening the file itself fails with EACCES
    SaveWay expected;
};

// Failure lines name the case.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class SettingsSaveTest : public ::testing::TestWithParam<FolderCase> {};

// Returns 0 when stat fails, which here stands for no file. A rename puts another inode behind the
// name, while writing in place keeps it.
ino_t InodeOf(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The folder's and the file's refusals stand in for permission bits, which
// root, who runs these tests on build machines, would not meet.
TEST_P(SettingsSaveTest, AtomicWhereTheFolderAllowsItElseInPlace)
{
    const FolderCase& c = GetParam();
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "KALVORIN.INI";
    // This is 32 bytes in UTF-8 against 17 for the new text, so writing in place without cutting
    // the file would leave 15 old bytes at the end.
    const std::string old = "; réglages\n[GENERAL]\nHAUT=1000\n";
    if (c.fileExists) WriteFile(file, old);
    const ino_t oldInode = InodeOf(file);

    int inPlaceOpenings = 0;
    // Starts from the real openers; a row with error 0 keeps the real creation of the temporary
    // file.
    SaveFileOpeners openers = SystemFileOpeners();
    if (c.temporaryError != 0) {
        openers.createTemporary = [&c](std::string&) {
            // Imitates a failed system call, -1 with errno set, since the outcome expected of the
            // save depends on which error it meets.
            errno = c.temporaryError;
            return -1;
        };
    }
    openers.openExisting = [&](const fs::path& path) {
        // Counted before the refusal, so a refused attempt counts as well.
        ++inPlaceOpenings;
        if (!c.fileRefuses) return SystemFileOpeners().openExisting(path);
        errno = EACCES;
        return -1;
    };

    const std::string text = "[GENERAL]\nHAUT=5\n";
    EXPECT_EQ(SaveSettingsText(file, text, openers), c.expected != SaveWay::None);
    // A file is there afterwards if it was before or if the save succeeded, so a failed save in an
    // empty folder must leave it empty.
    const bool fileAfter = c.fileExists || c.expected != SaveWay::None;
    EXPECT_EQ(FilesIn(folder.Path()), fileAfter ? 1 : 0);  // no temporary file left
    switch (c.expected) {
    case SaveWay::Atomic:
        EXPECT_EQ(ReadFile(file), text);
        // The old file still exists while the temporary one is made, so the two cannot share an
        // inode number. Where there was no file, the old number is 0.
        EXPECT_NE(InodeOf(file), oldInode);  // a new file took the name
        EXPECT_EQ(inPlaceOpenings, 0);
        break;
    case SaveWay::InPlace:
        EXPECT_EQ(ReadFile(file), text);  // the longer old text cut after the new one
        EXPECT_EQ(InodeOf(file), oldInode);
        // The atomic save alone cannot get past such a folder.
        EXPECT_FALSE(SaveTextAtomically(file, "x", openers));
        // The refused atomic save must not touch the text that the first save wrote.
        EXPECT_EQ(ReadFile(file), text);
        break;
    case SaveWay::None:
        if (c.fileExists) {
            EXPECT_EQ(ReadFile(file), old);
        }
        // With EACCES the save may try the file itself before giving up. After another error,
        // ENOSPC in the table, it must not open the file at all.
        if (c.temporaryError != EACCES) {
            EXPECT_EQ(inPlaceOpenings, 0);
        }
        break;
    }
}

// EACCES and EPERM mean that the folder forbids new files, so an existing file is written in
// place. Without one there is nothing to open, the save fails and the folder stays empty.
INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsSaveTest,
    ::testing::Values(FolderCase{"writable_folder", 0, true, false, SaveWay::Atomic},
                      FolderCase{"writable_folder_new_file", 0, false, false, SaveWay::Atomic},
                      FolderCase{"read_only_folder", EACCES, true, false, SaveWay::InPlace},
                      FolderCase{"folder_not_permitted", EPERM, true, false, SaveWay::InPlace},
                      FolderCase{"read_only_folder_without_the_file", EACCES, false, false, SaveWay::None},
                      FolderCase{"read_only_folder_and_file", EACCES, true, true, SaveWay::None},
                      // A full disk could leave a file written over in place partial.
                      FolderCase{"full_disk_no_write_in_place", ENOSPC, true, false, SaveWay::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvorin
