// SPDX-License-Identifier: MIT
#include "settings_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ascii_case.h"

namespace kalvorin {

namespace {

// Turns INI text into a list of lines, changes single integer keys in that list, and loads and
// saves such text on disk. Parse keeps every line with its own line end, lookups go through
// FindSection and then FindKey, and Serialize joins the lines again, so lines that were not
// written come back byte for byte. Loading yields a document together with a state. Both save
// functions first settle the real target with TargetOf, then write a temporary file and rename it;
// only the settings save can fall back to writing over the existing file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Compares byte by byte after AsciiUpper. The length test comes first because the loop indexes b
// by the length of a.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first closing bracket is ignored: "[ ab ] x" has its bracket at index 5, so
    // four characters are taken from index 1 and trimmed to "ab".
    return TrimBlanks(trimmed.substr(1, close - 1));
}

bool IsComment(std::string_view line)
{
    const std::string_view trimmed = TrimBlanks(line);
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> KeyName(std::string_view line)
{
    // Without this test, a commented-out line such as ";width=80" would count as a key named
    // ";width".
    if (IsComment(line)) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

// Expects a line that KeyName accepted. The cut is at the first equals sign, so "a=b=c" has the
// value "b=c".
std::string_view ValueOf(std::string_view line) { return TrimBlanks(line.substr(line.find('=') + 1)); }

std::string KeyLine(std::string_view key, std::int32_t value)
{
    return std::string(key) + "=" + std::to_string(value);
}

// True only when owner, group and others all lack the write bit: mode 0444 counts, 0464 does not.
// It looks at the bits and not at what the current user may do.
bool HasNoWritePermission(const std::filesystem::path& path)
{
    using std::filesystem::perms;
    const perms mode = std::filesystem::status(path).permissions();
    return (mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// One write call may take only part of the text, so the loop drops what was taken and goes on with
// the rest. A call interrupted by a signal is repeated; any other error ends the loop with part of
// the text possibly written.
bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder entry of the rename must reach the disk too, or a crash right
// after the save could bring the old name back.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The rename has already happened at this point, so a folder that cannot be opened does not
    // turn the save into a failure.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A rename replaces a link itself and not the file behind it, so the save needs the resolved path.
// A path that is no link is returned as given, as is one whose resolution fails.
std::filesystem::path ResolveLinks(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    // The mark is taken off and remembered; left in place it would precede the bracket of a header
    // on the first line and hide that section.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        document.byteOrderMark_ = true;
        text.remove_prefix(ByteOrderMark.size());
    }
    // Each pass consumes one line. "a\nb" gives "a" with an ending and "b" without one, while
    // "a\n" gives a single line and no empty one after it.
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        Line line;
        if (newline == std::string_view::npos) {
            line.text = std::string(text);
            text = {};
        } else {
            std::string_view body = text.substr(0, newline);
            line.ending = "\n";
            // Only a carriage return directly before the line feed belongs to the line end; one
            // elsewhere stays in the text.
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                line.ending = "\r\n";
            }
            line.text = std::string(body);
            text.remove_prefix(newline + 1);
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

// The span runs from the first matching header up to the next header of any name. A later section
// with the same name is therefore outside it and is not searched.
std::optional<IniDocument::SectionSpan> IniDocument::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i].text);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const SectionSpan& span, std::string_view key) const
{
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = KeyName(lines_[i].text);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::ReadString(std::string_view section, std::string_view key) const
{
    const auto span = FindSection(section);
    if (!span) return std::nullopt;
    const auto index = FindKey(*span, key);
    if (!index) return std::nullopt;
    return std::string(ValueOf(lines_[*index].text));
}

// A missing section, a missing key and a value that is not a 32-bit integer all give the default.
std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue) const
{
    const auto text = ReadString(section, key);
    if (!text) return defaultValue;
    return ParseInteger(*text).value_or(defaultValue);
}

// New lines take the first line end found in the document, so a "\r\n" file gets "\r\n" additions.
// A document without line ends uses "\n".
std::string IniDocument::NewLineEnding() const
{
    for (const Line& line : lines_) {
        if (!line.ending.empty()) return line.ending;
    }
    return "\n";
}

void IniDocument::InsertLine(std::size_t index, std::string text)
{
    const std::string ending = NewLineEnding();
    // A last line without its line end gets one before anything follows it;
    // a line whose text ends in a carriage return needs "\r\n", or that
    // return would read back as part of the line end.
    if (index == lines_.size() && !lines_.empty() && lines_.back().ending.empty()) {
        Line& last = lines_.back();
        last.ending = !last.text.empty() && last.text.back() == '\r' ? std::string("\r\n") : ending;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), ending});
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    const auto span = FindSection(section);
    if (!span) {
        // The size is read afresh for the second call, which puts the key below the header just
        // added.
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), KeyLine(key, value));
        return;
    }
    if (const auto index = FindKey(*span, key)) {
        // The key keeps the spelling it has in the file.
        Line& line = lines_[*index];
        // KeyName returns a view into the line being replaced. KeyLine copies it into a new string
        // before the assignment, so the view is not used after its text changes.
        line.text = KeyLine(*KeyName(line.text), value);
        return;
    }
    // Blank lines before the next header stay below the new key: with the header at 0, a key at 1,
    // a blank at 2 and the next header at 3, the insertion index goes from 3 to 2. The bound keeps
    // the key below its own header.
    std::size_t after = span->end;
    while (after > span->header + 1 && TrimBlanks(lines_[after - 1].text).empty()) --after;
    InsertLine(after, KeyLine(key, value));
}

std::string IniDocument::Serialize() const
{
    std::string text;
    if (byteOrderMark_) text += ByteOrderMark;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    text = TrimBlanks(text);
    // from_chars accepts a minus but no plus, so the plus is removed here. "+-5" must be refused
    // explicitly, or it would then read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop position must be the end of the text, which rejects "12ab"; a value such as
    // 2147483648 is rejected through the error code.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

LoadedSettingsFile LoadSettingsFile(const std::filesystem::path& path)
{
    LoadedSettingsFile loaded;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        loaded.state = SettingsFileState::Missing;
        return loaded;
    }
    if (!std::filesystem::is_regular_file(status)) {
        loaded.state = SettingsFileState::NotAFile;
        return loaded;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        loaded.state = SettingsFileState::Unreadable;
        return loaded;
    }
    if (size > MaxSettingsFileSize) {
        loaded.state = SettingsFileState::TooLarge;
        return loaded;
    }
    std::ifstream stream(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened leaves the stream failed without end of file, and is
    // reported here instead of passing as an empty document.
    if (!stream && !stream.eof()) {
        loaded.state = SettingsFileState::Unreadable;
        return loaded;
    }
    // The file may have grown between the size check and the read.
    if (text.size() > MaxSettingsFileSize) {
        loaded.state = SettingsFileState::TooLarge;
        return loaded;
    }
    loaded.state = SettingsFileState::Loaded;
    loaded.document = IniDocument::Parse(text);
    return loaded;
}

// Neither save function calls this, so a caller that loaded the file has to ask before saving.
bool MayReplace(SettingsFileState state)
{
    return state == SettingsFileState::Loaded || state == SettingsFileState::Missing;
}

namespace {

// FolderRefused is kept apart from Failed because it means that no temporary file was created and
// the target is untouched, so another way of writing can still be tried.
enum class AtomicSave { Saved, FolderRefused, Failed };

// Where a save writes: the file that a symbolic link points to, with its
// status; nothing when the target may not be written at all.
struct SaveTarget {
    std::filesystem::path path;
    std::filesystem::file_status status;
    bool exists = false;
};

// A missing target is accepted with exists left false, which lets a save create the file.
std::optional<SaveTarget> TargetOf(const std::filesystem::path& requested)
{
    SaveTarget target;
    target.path = ResolveLinks(requested);
    std::error_code error;
    target.status = std::filesystem::status(target.path, error);
    target.exists = std::filesystem::exists(target.status);
    if (target.exists && !std::filesystem::is_regular_file(target.status)) return std::nullopt;
    if (target.exists && HasNoWritePermission(target.path)) return std::nullopt;
    return target;
}

AtomicSave SaveThroughTemporary(const SaveTarget& target, std::string_view text,
                                const SaveFileOpeners& openers)
{
    std::filesystem::path folder = target.path.parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    if (folder.empty()) folder = ".";
    // The temporary file lies in the target's own folder, since a rename cannot cross file
    // systems. The opener fills in the pattern in place, so the string afterwards holds the real
    // name.
    std::string temporary = (folder / (target.path.filename().string() + ".XXXXXX")).string();
    const int descriptor = openers.createTemporary(temporary);
    if (descriptor < 0) {
        // The folder exists but refuses new files to this user.
        return errno == EACCES || errno == EPERM ? AtomicSave::FolderRefused : AtomicSave::Failed;
    }

    // The new file keeps the permissions of the one it replaces.
    const mode_t mode =
        target.exists ? static_cast<mode_t>(target.status.permissions()) : static_cast<mode_t>(0644);
    // The flush comes before the rename; otherwise a crash could leave the target's name on
    // content that had not reached the disk.
    bool written = ::fchmod(descriptor, mode) == 0 && WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    // The close stands on the left of the condition so that it runs even after a failed write, and
    // its own failure counts too.
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return AtomicSave::Failed;
    }
    SyncFolder(folder);
    return AtomicSave::Saved;
}

// Needs an existing file opened without truncation. For a new text of 80 bytes over an old one of
// 100, the first 80 are overwritten and the cut then drops the last 20.
bool WriteOver(const SaveTarget& target, std::string_view text, const SaveFileOpeners& openers)
{
    const int descriptor = openers.openExisting(target.path);
    if (descriptor < 0) return false;
    // Cut after writing, not before: a write that fails early leaves more
    // of the old text.
    bool written = WriteAll(descriptor, text) &&
                   ::ftruncate(descriptor, static_cast<off_t>(text.size())) == 0 && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    return written;
}

}  // namespace

// The static object is built once and outlives each call, so the returned reference can serve as
// the default argument of both save functions.
const SaveFileOpeners& SystemFileOpeners()
{
    static const SaveFileOpeners openers{
        [](std::string& pattern) { return ::mkstemp(pattern.data()); },
        [](const std::filesystem::path& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); },
    };
    return openers;
}

bool SaveTextAtomically(const std::filesystem::path& requested, std::string_view text,
                        const SaveFileOpeners& openers)
{
    const auto target = TargetOf(requested);
    // A folder that refuses new files is a plain failure here, with no attempt to write in place.
    return target && SaveThroughTemporary(*target, text, openers) == AtomicSave::Saved;
}

bool SaveSettingsText(const std::filesystem::path& requested, std::string_view text,
                      const SaveFileOpeners& openers)
{
    const auto target = TargetOf(requested);
    if (!target) return false;
    switch (SaveThroughTemporary(*target, text, openers)) {
    case AtomicSave::Saved: return true;
    // A file that does not exist yet cannot be written over, so in a refusing folder its save
    // fails.
    case AtomicSave::FolderRefused: return target->exists && WriteOver(*target, text, openers);
    case AtomicSave::Failed: return false;
    }
    return false;
}

}  // namespace kalvorin
