// SPDX-License-Identifier: MIT
// Reading a PLA: line by line into the ON-, OFF- and DC-sets of each output,
// then the design, or the first fault.
#include <array>
#include <charconv>
#include <vector>

#include "pla_file.h"
#include "pla_text_p.h"

namespace kalvorin {
namespace {

using pla::IsBlank;

// The sets an output character may place a term's rows in, by type.
enum SetBits : unsigned { OnSet = 1, DcSet = 2, OffSet = 4 };

std::u16string Widened(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }
std::u16string Decimal(int value) { return Widened(std::to_string(value)); }

// "1 nom", "2 noms".
std::u16string Counted(int count, std::u16string_view one, std::u16string_view several)
{
    return Decimal(count) + u" " + std::u16string(count == 1 ? one : several);
}

// A character of the file as a message shows it: itself when printable
// ASCII, else its byte in hexadecimal.
std::u16string Shown(char c)
{
    // The cast comes first because char may be signed: a byte such as 0xC3 would otherwise be
    // negative and index Digits out of range. A space is outside the printable test too, so it
    // would show as "octet 0x20".
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F) return std::u16string(1, static_cast<char16_t>(byte));
    constexpr char Digits[] = "0123456789ABCDEF";
    return u"octet 0x" +
           std::u16string{static_cast<char16_t>(Digits[byte >> 4]), static_cast<char16_t>(Digits[byte & 15])};
}

// Splits at blanks into views of the line, without copying, so the words are valid as long as the
// text being read. A run of blanks gives no empty word; a line of blanks gives an empty list.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A count of .i, .o or .p: decimal digits only; -1 otherwise. Counts of
// more than six digits read as a million: all of them are out of range.
int Count(std::string_view word)
{
    if (word.empty()) return -1;
    for (char c : word)
        if (c < '0' || c > '9') return -1;
    // The length is tested before the conversion, so the largest value converted is 999999, which
    // fits an int; with digits alone admitted above, the result of from_chars needs no test.
    if (word.size() > 6) return 1000000;
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// Holds the state of one reading. Read cuts the text into lines, Line sends each to Keyword or
// Term, Term hands rows to Place, and Finish turns the gathered sets into the design. Each step
// returns false at a fault, with the message in reason_, and Read stops there. The sizes must be
// known before the first term, which allocates the tables of sets by them.
class PlaReader {
public:
    PlaRead Read(std::string_view text);

private:
    bool Line(std::string_view line);
    bool Keyword(const std::vector<std::string_view>& words);
    bool Size(const std::vector<std::string_view>& words, int& size, int least, int most,
              std::u16string_view what);
    bool Names(const std::vector<std::string_view>& words, int count, bool& given,
               std::vector<std::u16string>& names);
    bool Type(const std::vector<std::string_view>& words);
    bool Term(std::string_view line);
    bool Place(int output, const RowSet& rows, unsigned set);
    // Returns false so that a caller can write "return Fail(...)"; Read adds the line number when
    // the false reaches it.
    bool Fail(std::u16string reason)
    {
        reason_ = std::move(reason);
        return false;
    }
    Design Finish() const;
    std::u16string InputsText(int row) const;
    // "3 caractères d'entrée et 2 de sortie".
    std::u16string TermSize() const
    {
        return Counted(inputs_, u"caractère", u"caractères") + u" d'entrée et " + Decimal(outputs_) +
               u" de sortie";
    }
    std::u16string OutputName(int output) const
    {
        // Default names count from 0: y0, y1. The index is in range because Names accepts a list
        // only when it has one name per output.
        return outputNamesGiven_ ? outputNames_[output] : u"y" + Decimal(output);
    }

    // Counted from 1, and left at the last line read once the loop ends, so a missing .i or .o is
    // reported there.
    int line_ = 0;
    // Negative means not given yet. Zero cannot serve for that, since .i 0 is accepted.
    int inputs_ = -1;
    int outputs_ = -1;
    unsigned type_ = OnSet | DcSet;  // fd
    bool typeGiven_ = false;
    bool inputNamesGiven_ = false;
    bool outputNamesGiven_ = false;
    // Set by the first term. From then on .i, .o and .type are refused, because the tables have
    // been sized and rows placed by them. While it is false, the vectors of sets below are empty.
    bool termsSeen_ = false;
    bool ended_ = false;
    std::vector<std::u16string> inputNames_;
    std::vector<std::u16string> outputNames_;
    std::vector<RowSet> on_;
    std::vector<RowSet> off_;
    // May overlap the other two sets: Place looks for no clash here, and Finish lets the
    // don't-care win.
    std::vector<RowSet> dc_;
    // The first line that put each row of each output in its ON- and
    // OFF-set (0: none), for the message of a clash.
    std::vector<std::array<int, RowSet::Capacity>> onLine_;
    std::vector<std::array<int, RowSet::Capacity>> offLine_;
    std::u16string reason_;
};

PlaRead PlaReader::Read(std::string_view text)
{
    // A byte order mark is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    PlaRead read;
    auto fail = [&] {
        read.end = PlaReadEnd::Fault;
        read.line = line_;
        read.reason = reason_;
        return read;
    };
    std::size_t start = 0;
    line_ = 0;
    // The start may equal the size: an empty text is then still read as one blank line, and "ab\n"
    // comes back with start 3 and an empty line, which the break below drops. After a last line
    // without a line feed, start is one past the size and the loop ends.
    while (!ended_ && start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // A final line feed opens no line of its own.
        if (end == text.size() && line.empty() && line_ > 0) break;
        // Raised before the line is handled, since both the messages and the tables of first lines
        // store this number, where 0 means none.
        ++line_;
        if (!Line(line)) return fail();
        start = end + 1;
    }
    if (inputs_ < 0) {
        reason_ = u"Le nombre d'entrées manque (.i).";
        return fail();
    }
    if (outputs_ < 0) {
        reason_ = u"Le nombre de sorties manque (.o).";
        return fail();
    }
    read.design = Finish();
    return read;
}

bool PlaReader::Line(std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // A # opens a comment only as the first non-blank character of a line.
    if (first == line.size() || line[first] == '#') return true;
    if (line[first] == '.') return Keyword(Words(line));
    return Term(line);
}

bool PlaReader::Keyword(const std::vector<std::string_view>& words)
{
    const std::string_view key = words[0];
    // No inputs is a valid size, a function of one row, but a design needs at least one output.
    if (key == ".i") return Size(words, inputs_, 0, MaxFormVariables, u"d'entrées");
    if (key == ".o") return Size(words, outputs_, 1, MaxDesignOutputs, u"de sorties");
    if (key == ".ilb") {
        if (inputs_ < 0) return Fail(u".ilb doit suivre .i.");
        return Names(words, inputs_, inputNamesGiven_, inputNames_);
    }
    if (key == ".ob") {
        if (outputs_ < 0) return Fail(u".ob doit suivre .o.");
        return Names(words, outputs_, outputNamesGiven_, outputNames_);
    }
    if (key == ".type") return Type(words);
    if (key == ".p") {
        // The number is checked for its form alone; it is not compared with the terms that follow.
        if (words.size() != 2 || Count(words[1]) < 0) return Fail(u".p attend un nombre de termes.");
        return true;
    }
    if (key == ".e" || key == ".end") {
        // Ends the loop of Read, so whatever follows this line is not looked at.
        ended_ = true;
        return true;
    }
    // These have to fail before the catch-all return below, which would pass over them and let the
    // terms be read as plain two-valued ones.
    for (std::string_view other : {".mv", ".label", ".symbolic", ".symbolic-output", ".kiss"})
        if (key == other)
            return Fail(
                Widened(key) +
                u" n'est pas pris en charge : seules les fonctions à deux valeurs (.i, .o) sont lues.");
    return true;  // .phase, .pair and the keywords of other tools steer a minimiser, not the function
}

bool PlaReader::Size(const std::vector<std::string_view>& words, int& size, int least, int most,
                     std::u16string_view what)
{
    const std::u16string key = Widened(words[0]);
    if (size >= 0) return Fail(key + u" est donné deux fois.");
    if (termsSeen_) return Fail(key + u" doit précéder les termes.");
    // A wrong number of words and a word that is not a number both become -1 and share one
    // message. Past that test words[1] exists, and the range message quotes it as written, not the
    // million that Count may have put in its place.
    const int value = words.size() == 2 ? Count(words[1]) : -1;
    if (value < 0) return Fail(key + u" attend un nombre " + std::u16string(what) + u".");
    if (value < least || value > most)
        return Fail(u"Le nombre " + std::u16string(what) + u" doit aller de " + Decimal(least) + u" à " +
                    Decimal(most) + u" (" + key + u" " + Widened(words[1]) + u").");
    size = value;
    return true;
}

bool PlaReader::Names(const std::vector<std::string_view>& words, int count, bool& given,
                      std::vector<std::u16string>& names)
{
    const std::u16string key = Widened(words[0]);
    if (given) return Fail(key + u" est donné deux fois.");
    // The keyword itself is not a name, hence the minus one. With no inputs, a bare .ilb is right.
    if (static_cast<int>(words.size()) - 1 != count)
        return Fail(key + u" attend " + Counted(count, u"nom", u"noms") + u", la ligne en donne " +
                    Decimal(static_cast<int>(words.size()) - 1) + u".");
    std::vector<std::u16string> read;
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::optional<std::u16string> name = pla::NameFromUtf8(words[i]);
        if (!name)
            return Fail(u"Le nom n° " + Decimal(static_cast<int>(i)) + u" de " + key +
                        u" n'est pas du texte UTF-8 sans caractère de contrôle.");
        // Compares within this one list; an input and an output of the same name are not detected
        // here.
        for (const std::u16string& earlier : read)
            if (earlier == *name)
                return Fail(u"Le nom « " + *name + u" » est donné deux fois dans " + key + u".");
        read.push_back(std::move(*name));
    }
    // Stored once the whole list has passed, so a fault leaves the names and the flag as they
    // were.
    names = std::move(read);
    given = true;
    return true;
}

bool PlaReader::Type(const std::vector<std::string_view>& words)
{
    if (typeGiven_) return Fail(u".type est donné deux fois.");
    // Term masks each output character by the type as it reads it, so a later change would leave
    // earlier terms read by another rule.
    if (termsSeen_) return Fail(u".type doit précéder les termes.");
    if (words.size() != 2) return Fail(u".type attend un type : f, fd, fr ou fdr.");
    const std::string_view type = words[1];
    if (type == "f")
        type_ = OnSet;
    else if (type == "fd")
        type_ = OnSet | DcSet;
    else if (type == "fr")
        type_ = OnSet | OffSet;
    else if (type == "fdr")
        type_ = OnSet | DcSet | OffSet;
    else if (type == "r" || type == "dr")
        return Fail(u"Le type " + Widened(type) + u" n'est pas pris en charge : f, fd, fr ou fdr.");
    else
        return Fail(u"Type inconnu : « " + Widened(type) + u" » (f, fd, fr ou fdr).");
    typeGiven_ = true;
    return true;
}

bool PlaReader::Term(std::string_view line)
{
    if (inputs_ < 0 || outputs_ < 0) return Fail(u"Un terme avant .i et .o.");
    if (!termsSeen_) {
        termsSeen_ = true;
        on_.assign(outputs_, {});
        off_.assign(outputs_, {});
        dc_.assign(outputs_, {});
        onLine_.assign(outputs_, {});
        offLine_.assign(outputs_, {});
    }
    Cube cube;
    int read = 0;
    std::array<unsigned, MaxDesignOutputs> sets{};
    const int wanted = inputs_ + outputs_;
    for (char c : line) {
        // Blanks and bars are skipped wherever they stand, so "01-|1" and "0 1 - 1" are the same
        // term.
        if (IsBlank(c) || c == '|') continue;
        if (read == wanted) return Fail(u"Terme trop long : il faut " + TermSize() + u".");
        if (read < inputs_) {
            // The first character is the highest bit of the row number. With three inputs, "01-"
            // fixes bits 2 and 1 and sets bit 1: fixed is 6, values is 2, and the rows are 2 and
            // 3.
            const int bit = inputs_ - 1 - read;
            if (c == '0' || c == '1') {
                cube.fixed |= static_cast<std::uint8_t>(1u << bit);
                if (c == '1') cube.values |= static_cast<std::uint8_t>(1u << bit);
            } else if (c != '-' && c != '2') {
                return Fail(u"Caractère « " + Shown(c) +
                            u" » inattendu parmi les entrées d'un terme (0, 1 ou -).");
            }
        } else {
            unsigned set = 0;
            switch (c) {
            case '1':
            case '4': set = OnSet; break;
            case '0': set = OffSet; break;
            case '-':
            case '2': set = DcSet; break;
            case '~':
            case '3': break;
            default:
                return Fail(u"Caractère « " + Shown(c) +
                            u" » inattendu parmi les sorties d'un terme (0, 1, -, ~, 2, 3 ou 4).");
            }
            // A character whose set the type leaves out has no effect: under fd a 0 gives OffSet &
            // (OnSet | DcSet), which is 0, and the output is left alone.
            sets[read - inputs_] = set & type_;
        }
        ++read;
    }
    if (read < wanted)
        return Fail(u"Terme incomplet : il faut " + TermSize() + u", la ligne en a " + Decimal(read) + u".");
    // Worked out after the length check, so a malformed term places no row.
    const RowSet rows = cube.Rows(inputs_);
    // The test for 0 is needed: Place takes whatever is neither DcSet nor OnSet for the OFF-set.
    for (int j = 0; j < outputs_; ++j)
        if (sets[j] != 0 && !Place(j, rows, sets[j])) return false;
    return true;
}

// The rows of input values as the term's inputs write them: "011".
std::u16string PlaReader::InputsText(int row) const
{
    std::u16string text;
    for (int i = 0; i < inputs_; ++i) text += ((row >> (inputs_ - 1 - i)) & 1) ? u'1' : u'0';
    return text;
}

// Adds the rows to one set of one output; set must be exactly one of the three bits. It fails if a
// row is already in the opposite set. Under f and fd the OFF-set stays empty, so a clash can arise
// under fr and fdr only.
bool PlaReader::Place(int output, const RowSet& rows, unsigned set)
{
    if (set == DcSet) {
        dc_[output] |= rows;
        return true;
    }
    const bool one = set == OnSet;
    RowSet& mine = one ? on_[output] : off_[output];
    std::array<int, RowSet::Capacity>& lines = one ? onLine_[output] : offLine_[output];
    const RowSet clash = rows & (one ? off_[output] : on_[output]);
    if (!clash.Empty()) {
        const int row = clash.First();
        // Known to be set, since every row entering an ON- or OFF-set had its line recorded below.
        const int earlier = (one ? offLine_[output] : onLine_[output])[row];
        const std::u16string name = OutputName(output);
        std::u16string where = inputs_ > 0 ? u" pour les entrées " + InputsText(row) : u"";
        return Fail(u"Ce terme met la sortie « " + name + u" » à " + (one ? u"1" : u"0") + where +
                    u", que la ligne " + Decimal(earlier) + u" met à " + (one ? u"0" : u"1") + u".");
    }
    // Visits only the rows new to the set, so each keeps the first line that placed it. This must
    // come before the rows are merged into mine, or none would count as new.
    for (RowSet fresh = rows - mine; !fresh.Empty();) {
        const int row = fresh.First();
        fresh.Reset(row);
        lines[row] = line_;
    }
    mine |= rows;
    return true;
}

Design PlaReader::Finish() const
{
    Design design;
    for (int i = 0; i < inputs_; ++i)
        design.inputs.push_back(inputNamesGiven_ ? inputNames_[i]
                                                 : std::u16string(1, static_cast<char16_t>(u'a' + i)));
    // With no inputs this is 1 << 0, a single row.
    const RowSet all = RowSet::FirstRows(1 << inputs_);
    for (int j = 0; j < outputs_; ++j) {
        // Without a term the vectors have no element to index, so empty sets stand in: each output
        // is then constant 0 under f and fd, and all don't-cares under fr and fdr.
        const RowSet on = termsSeen_ ? on_[j] : RowSet{};
        const RowSet off = termsSeen_ ? off_[j] : RowSet{};
        const RowSet dc = termsSeen_ ? dc_[j] : RowSet{};
        RowSet ones;
        RowSet dontCares;
        if (!(type_ & OffSet)) {  // f, fd: what is not ON (nor DC) is OFF
            dontCares = dc;
            ones = on - dc;
        } else {  // fr, fdr: what is neither ON nor OFF is a don't-care
            // With two inputs, ON {0, 1}, OFF {2} and DC {1}: the ones are {0}, the rows still
            // decided are {0, 2}, and the don't-cares are {1, 3}.
            ones = on - dc;
            dontCares = all - ((on | off) - dc);
        }
        // The zeros are the remainder, {2} in that example, so the three sets are disjoint and
        // together make up all the rows.
        design.outputs.push_back(
            {OutputName(j), *TruthFunction::FromRows(inputs_, ones, all - ones - dontCares, dontCares)});
    }
    return design;
}

}  // namespace

// A new reader for each text: Read resets little more than the line number, so sizes and flags of
// an earlier text would make .i look repeated.
PlaRead ReadPla(std::string_view text) { return PlaReader{}.Read(text); }

}  // namespace kalvorin
