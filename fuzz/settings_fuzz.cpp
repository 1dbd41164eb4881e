// SPDX-License-Identifier: MIT
// The settings file's reader and writer on arbitrary file contents: read,
// write the eight window keys, write back.
//
// What must hold for every content:
// - a document that is only read serialises to the very same bytes;
// - after the save every other key of every section reads as before, and
//   every line of the old file that is not one of the eight keys is still
//   there, in the same order;
// - the file read again gives each of the eight keys the value written, and
//   saving the same values again changes nothing;
// - an integer value reads exactly when it is an optional sign and decimal
//   digits within 32 bits, blanks around it allowed;
// - through the file system: the loaded file is the parsed text, and the
//   atomic save leaves exactly the new text and no temporary file.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "settings_file.h"

namespace kalvorin::fuzz {
namespace {

constexpr std::string_view Section = "GENERAL";
constexpr std::array<std::string_view, 8> Keys = {"HAUT",  "GAUCHE",  "HAUTR", "GAUCHER",
                                                  "HAUTT", "GAUCHET", "HAUTI", "GAUCHEI"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool IsWindowKey(std::string_view key)
{
    for (std::string_view k : Keys) {
        if (SameName(k, key)) return true;
    }
    return false;
}

// The lines as the reader sees them: cut at "\n", one "\r" before it dropped.
std::vector<std::string_view> FileLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<std::string_view> KeyOf(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#')) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

std::optional<std::string_view> SectionOf(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

struct KeyPlace {
    std::string section;
    std::string key;
};

// Every key that stands inside a section, with that section's name.
std::vector<KeyPlace> KeysInSections(std::string_view text)
{
    std::vector<KeyPlace> places;
    std::optional<std::string_view> section;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::string_view line : FileLines(text)) {
        if (const auto name = SectionOf(line)) {
            section = name;
        } else if (const auto key = KeyOf(line); key && section) {
            places.push_back({std::string(*section), std::string(*key)});
        }
    }
    return places;
}

std::optional<std::int32_t> ReferenceInteger(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Values for the eight keys, taken from the content so that every run writes
// others, the ends of the range among them.
std::array<std::int32_t, 8> ValuesFor(std::string_view text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::array<std::int32_t, 8> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        hash = hash * 6364136223846793005ull + 1442695040888963407ull;
        switch ((hash >> 60) % 4) {
        case 0: values[i] = INT32_MIN; break;
        case 1: values[i] = INT32_MAX; break;
        case 2: values[i] = -1; break;
        default: values[i] = static_cast<std::int32_t>(hash >> 32); break;
        }
    }
    return values;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// One folder for the whole fuzzing process, removed when it ends.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvorin-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail("no scratch folder");
        folder_ = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

void CheckThroughFiles(std::string_view text, const std::string& saved)
{
    static Scratch scratch;
    const std::filesystem::path file = scratch.Folder() / "KALVORIN.INI";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const LoadedSettingsFile loaded = LoadSettingsFile(file);
    FUZZ_REQUIRE(loaded.state == SettingsFileState::Loaded, "a small file did not load");
    FUZZ_REQUIRE(loaded.document.Serialize() == text, "the loaded file differs from its text");
    FUZZ_REQUIRE(SaveTextAtomically(file, saved), "the save failed");
    FUZZ_REQUIRE(ReadWholeFile(file) == saved, "the saved file differs from the text saved");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.Folder()))
        ++entries;
    FUZZ_REQUIRE(entries == 1, "the save left a temporary file");
}

void CheckContent(std::string_view text)
{
    const IniDocument original = IniDocument::Parse(text);
    FUZZ_REQUIRE(original.Serialize() == text, "reading alone changed the bytes");

    const std::vector<KeyPlace> places = KeysInSections(text);
    std::vector<std::optional<std::string>> before;
    for (const KeyPlace& place : places) {
        // Nothing for a key of a repeated section: the first section counts.
        before.push_back(original.ReadString(place.section, place.key));
        if (before.back()) {
            FUZZ_REQUIRE(ParseInteger(*before.back()) == ReferenceInteger(*before.back()),
                         "integer reading of \"" + *before.back() + "\"");
        }
    }

    const auto values = ValuesFor(text);
    IniDocument updated = original;
    for (std::size_t i = 0; i < Keys.size(); ++i) updated.WriteInteger(Section, Keys[i], values[i]);
    const std::string saved = updated.Serialize();

    IniDocument reread = IniDocument::Parse(saved);
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        FUZZ_REQUIRE(reread.ReadInteger(Section, Keys[i], 0) == values[i] &&
                         reread.ReadInteger(Section, Keys[i], 1) == values[i],
                     std::string(Keys[i]) + " does not read back as " + std::to_string(values[i]));
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (SameName(places[i].section, Section) && IsWindowKey(places[i].key)) continue;
        FUZZ_REQUIRE(reread.ReadString(places[i].section, places[i].key) == before[i],
                     "[" + places[i].section + "] " + places[i].key + " changed by the save");
    }

    // Every old line that is not a window key stands in the new file, in order.
    // The byte order mark stays at the head of the file, whatever line follows it.
    const auto withoutMark = [](std::string_view bytes) {
        return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
    };
    FUZZ_REQUIRE(withoutMark(text).size() == text.size() || withoutMark(saved).size() != saved.size(),
                 "the save lost the byte order mark");
    const std::vector<std::string_view> oldLines = FileLines(withoutMark(text));
    const std::vector<std::string_view> newLines = FileLines(withoutMark(saved));
    std::size_t next = 0;
    for (std::string_view line : oldLines) {
        const auto key = KeyOf(line);
        if (key && IsWindowKey(*key)) continue;
        while (next < newLines.size() && newLines[next] != line) ++next;
        FUZZ_REQUIRE(next < newLines.size(), "the save lost the line \"" + std::string(line) + "\"");
        ++next;
    }

    for (std::size_t i = 0; i < Keys.size(); ++i) reread.WriteInteger(Section, Keys[i], values[i]);
    FUZZ_REQUIRE(reread.Serialize() == saved, "saving the same values again changed the file");

    // A save syncs the disk: through the file system only one content in eight.
    if (std::hash<std::string_view>{}(text) % 8 == 0) CheckThroughFiles(text, saved);
}

}  // namespace
}  // namespace kalvorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kalvorin::fuzz::CheckContent(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
