// SPDX-License-Identifier: MIT
// What the PLA tests share: a function as its column, and designs to write.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "design.h"

namespace kalvorin::test {

// One character per row: '1', '0' or 'x'.
inline std::string Column(const TruthFunction& f)
{
    std::string column;
    for (int r = 0; r < (1 << f.Variables()); ++r)
        column += f.Ones().Test(r) ? '1' : f.DontCares().Test(r) ? 'x' : '0';
    return column;
}

inline std::vector<std::string> Columns(const Design& design)
{
    std::vector<std::string> columns;
    for (const DesignOutput& output : design.outputs) columns.push_back(Column(output.function));
    return columns;
}

// Inputs a, b, c…; outputs named as given.
inline Design DesignOf(int inputs, const std::vector<std::u16string>& names,
                       const std::vector<std::string>& columns)
{
    Design design;
    for (int i = 0; i < inputs; ++i)
        design.inputs.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    for (std::size_t j = 0; j < columns.size(); ++j)
        design.outputs.push_back({names[j], *TruthFunction::FromColumn(columns[j])});
    return design;
}

// Random outputs over 1 to 7 inputs: each row 1, 0 or (one time in four) x.
inline Design RandomDesign(std::mt19937& random, int inputs, int outputs)
{
    std::vector<std::u16string> names;
    std::vector<std::string> columns(outputs);
    for (int j = 0; j < outputs; ++j) {
        names.push_back(u"out" + std::u16string(1, static_cast<char16_t>(u'A' + j)));
        for (int r = 0; r < (1 << inputs); ++r)
            columns[j] += random() % 4 == 0 ? 'x' : random() % 2 ? '1' : '0';
    }
    return DesignOf(inputs, names, columns);
}

}  // namespace kalvorin::test
