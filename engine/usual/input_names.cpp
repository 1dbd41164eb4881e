// SPDX-License-Identifier: MIT
#include "input_names_p.h"

#include <algorithm>
#include <numeric>

#include "usual_text_p.h"

namespace kalvorin::usual {

namespace {

// The digits after a name's letter, without leading zeros.
std::u32string_view Number(std::u32string_view name)
{
    // The name must not be empty. One zero is kept, so x00 gives "0" while x gives an empty number
    // and sorts before x0.
    std::u32string_view digits = name.substr(1);
    while (digits.size() > 1 && digits.front() == U'0') digits.remove_prefix(1);
    return digits;
}

// Column order of undeclared names: letter, then number (none first), then
// the text as written, so that x01 and x1 keep one order.
bool ComesBefore(std::u32string_view a, std::u32string_view b)
{
    if (AsciiFolded(a[0]) != AsciiFolded(b[0])) return AsciiFolded(a[0]) < AsciiFolded(b[0]);
    const std::u32string_view na = Number(a);
    const std::u32string_view nb = Number(b);
    // Without leading zeros the shorter number is the smaller, so x9 comes before x10; at equal
    // length, comparing text is comparing values. No conversion means no overflow, however many
    // digits there are.
    if (na.size() != nb.size()) return na.size() < nb.size();
    if (na != nb) return na < nb;
    return a.size() < b.size();
}

}  // namespace

void InputNames::Declare(std::vector<std::u32string> names)
{
    declared_ = true;
    inputs_.clear();
    for (std::u32string& name : names) {
        if (name.size() == 1) byLetter_[LetterOf(name[0])] = static_cast<std::int8_t>(inputs_.size());
        inputs_.push_back({std::move(name), {}});
    }
    // The declared spellings count as written, so WrittenAs() finds them even if no expression
    // uses them.
    for (std::size_t k = 0; k < inputs_.size(); ++k) NoteWritten(static_cast<int>(k), inputs_[k].name);
}

// A one-letter name not met before, or a longer name.
int InputNames::MeetNew(std::u32string_view name)
{
    if (name.size() > 1) {
        for (std::size_t k = 0; k < inputs_.size(); ++k)
            if (SameName(inputs_[k].name, name)) return static_cast<int>(k);
    }
    // Checked after the search, so a longer name already known is still found when all eight
    // places are taken.
    if (inputs_.size() == Capacity) return -1;
    if (name.size() == 1) byLetter_[LetterOf(name[0])] = static_cast<std::int8_t>(inputs_.size());
    inputs_.push_back({std::u32string(name), {}});
    return static_cast<int>(inputs_.size() - 1);
}

InputNames::Prefix InputNames::LongestDeclaredPrefix(std::u32string_view rest) const
{
    Prefix longest;
    for (std::size_t k = 0; k < inputs_.size(); ++k) {
        const std::u32string& name = inputs_[k].name;
        // Strictly longer than the best so far, which starts at 0; without a match the result
        // keeps length 0 and input -1.
        if (name.size() > longest.length && name.size() <= rest.size() &&
            SameName(name, rest.substr(0, name.size())))
            longest = {static_cast<int>(k), name.size()};
    }
    return longest;
}

void InputNames::NoteLongerWritten(int input, std::u32string_view text)
{
    std::vector<std::u32string>& written = inputs_[input].written;
    // Compared with case, so cin and Cin are kept as two spellings of one input, each once.
    if (std::find(written.begin(), written.end(), text) == written.end()) written.emplace_back(text);
}

bool InputNames::WrittenAs(std::u32string_view text) const
{
    // One-letter spellings exist only as case bits: if just A was written the mask is 2, and
    // asking for a tests bit 1 and gives false.
    if (text.size() == 1) return (letterCases_[LetterOf(text[0])] & (text[0] >= U'a' ? 1 : 2)) != 0;
    for (const Input& input : inputs_)
        if (std::find(input.written.begin(), input.written.end(), text) != input.written.end()) return true;
    return false;
}

// Without a declaration, a name met later can shift the columns of earlier ones, so the result
// holds only until the next new input.
std::vector<int> InputNames::Columns() const
{
    std::vector<int> order(inputs_.size());
    std::iota(order.begin(), order.end(), 0);
    if (!declared_) {
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return ComesBefore(inputs_[a].name, inputs_[b].name); });
    }
    std::vector<int> columns(inputs_.size());
    for (std::size_t column = 0; column < order.size(); ++column)
        columns[order[column]] = static_cast<int>(column);
    return columns;
}

std::vector<std::u16string> InputNames::NamesInColumnOrder() const
{
    const std::vector<int> columns = Columns();
    std::vector<std::u16string> names(inputs_.size());
    for (std::size_t k = 0; k < inputs_.size(); ++k) {
        const std::u32string& name = inputs_[k].name;
        // Inputs are visited by number and each name is put in its column, in the spelling of its
        // declaration or first meeting.
        names[columns[k]] = Encoded(name.data(), name.data() + name.size());
    }
    return names;
}

std::u16string InputNames::DeclaredList() const
{
    std::u16string list;
    for (const Input& input : inputs_) {
        if (!list.empty()) list += u", ";
        list += Encoded(input.name.data(), input.name.data() + input.name.size());
    }
    return list;
}

}  // namespace kalvorin::usual
