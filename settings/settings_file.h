// SPDX-License-Identifier: MIT
// The INI text of the settings file, read and updated in place: every line
// that the program does not write keeps its bytes, so hand-made sections,
// comments and other keys survive a save. Standard library only.
//
// Reading rules, for files written by hand as much as by the program:
// - the text is taken as bytes; line ends are "\n" or "\r\n" and are kept as
//   found. A file that is not text (NUL bytes, invalid UTF-8) is read the
//   same way: its lines keep their bytes and only lines shaped like a section
//   or a key count;
// - "[name]" opens a section (blanks around the name ignored); "key=value"
//   inside a section is a key; a line whose first non-blank byte is ";" or
//   "#" is a comment; section and key names match without regard to ASCII
//   letter case;
// - a repeated section or key: the first one counts, for reading and writing;
// - an integer value is an optional sign and decimal digits, blanks around
//   it ignored, within the 32-bit range; anything else takes the default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);

    // The value of the first such key of the first such section, blanks
    // around it removed; nothing when the section or the key is missing.
    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

    // Replaces the value where the key stands, else adds the key after the
    // last non-blank line of the section, else adds the section at the end.
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    std::string Serialize() const;

private:
    struct Line {
        std::string text;    // without its line end
        std::string ending;  // "\n", "\r\n", or "" for a last line without one
    };
    struct SectionSpan {
        std::size_t header;  // index of the "[name]" line
        std::size_t end;     // index of the next section's header, or the line count
    };

    std::optional<SectionSpan> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const SectionSpan& span, std::string_view key) const;
    void InsertLine(std::size_t index, std::string text);
    std::string NewLineEnding() const;

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
};

// A decimal 32-bit integer with an optional sign, blanks around it allowed.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// Files larger than this are not settings files: they are neither read nor
// replaced, so that a mistaken path cannot swallow memory or lose data.
inline constexpr std::uintmax_t MaxSettingsFileSize = 1024 * 1024;

enum class SettingsFileState {
    Loaded,      // read as INI text
    Missing,     // no such file: an empty document
    NotAFile,    // the path names a folder or another non-regular file
    TooLarge,    // above MaxSettingsFileSize
    Unreadable,  // exists but could not be read
};

struct LoadedSettingsFile {
    SettingsFileState state = SettingsFileState::Missing;
    IniDocument document;  // empty unless the state is Loaded
};

LoadedSettingsFile LoadSettingsFile(const std::filesystem::path& path);

// Whether a save may replace the file: it is missing or was read whole.
bool MayReplace(SettingsFileState state);

// How a save opens the file that it writes: each returns a descriptor open
// for writing, or -1 with errno set. The system's by default; tests put the
// refusals of a folder or of a file in their place.
struct SaveFileOpeners {
    // A new file beside the target, named by filling in mkstemp's pattern.
    std::function<int(std::string& pattern)> createTemporary;
    // The existing target itself, to write over it.
    std::function<int(const std::filesystem::path& path)> openExisting;
};

const SaveFileOpeners& SystemFileOpeners();

// Writes the text to a temporary file beside the target, flushes it to disk
// and renames it into place, so that the target holds either its old or its
// new content, never a part. Fails, leaving the target untouched, when the
// folder is missing or not writable, when the target is a folder, or when the
// target has no write permission bit (a read-only file stays read-only even
// for a user that the system would let write it). A symbolic link is
// followed: the file it points to is replaced, the link stays.
bool SaveTextAtomically(const std::filesystem::path& path, std::string_view text,
                        const SaveFileOpeners& openers = SystemFileOpeners());

// The save of the settings file: atomic as above where the folder lets the
// user create files; where it does not (a writable file in a read-only
// folder), the existing file is written over in place, which a crash during
// the write could leave partial. Any other failure leaves the file untouched.
bool SaveSettingsText(const std::filesystem::path& path, std::string_view text,
                      const SaveFileOpeners& openers = SystemFileOpeners());

}  // namespace kalvorin
