// SPDX-License-Identifier: MIT
// The analysis window's PLA saves: the least shared cover of a design, and
// within a deadline the best cover found, right on every care row.
#include <gtest/gtest.h>

#include <string>

#include "pla_document.h"
#include "search_deadline.h"

using namespace kalvorin;

namespace {

Design OneOutput(const std::string& column, int inputs)
{
    Design design;
    for (int i = 0; i < inputs; ++i) design.inputs.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    design.outputs.push_back({u"F", *TruthFunction::FromColumn(column)});
    return design;
}

// The design a PLA text reads back as.
Design ReadBack(const PlaWrite& written)
{
    EXPECT_TRUE(written.written);
    PlaRead read = ReadPla(written.text);
    EXPECT_EQ(read.end, PlaReadEnd::Read) << written.text;
    return read.design;
}

int CubeLines(const std::string& pla)
{
    int count = 0;
    for (std::size_t at = 0; (at = pla.find('\n', at)) != std::string::npos; ++at) {
        const std::size_t next = at + 1;
        if (next < pla.size() && (pla[next] == '0' || pla[next] == '1' || pla[next] == '-')) ++count;
    }
    return count;
}

}  // namespace

TEST(PlaDocumentTest, TheFullAdderSavesItsSevenSharedTerms)
{
    Design adder;
    adder.inputs = {u"a", u"b", u"cin"};
    adder.outputs.push_back({u"S", *TruthFunction::FromColumn("01101001")});
    adder.outputs.push_back({u"Cout", *TruthFunction::FromColumn("00010111")});
    const PlaWrite written = MinimisedPla(adder);
    EXPECT_EQ(CubeLines(written.text), 7) << written.text;
    EXPECT_EQ(ReadBack(written), adder);
}

// The ones are the rows that do not leave 1 when divided by 5: a sum whose
// proof takes minutes. Stopped, the save still writes a cover of exactly
// those rows.
TEST(PlaDocumentTest, AStoppedSearchWritesARightCover)
{
    std::string column(256, '1');
    for (int row = 1; row < 256; row += 5) column[row] = '0';
    const Design design = OneOutput(column, 8);
    const SearchDeadline deadline(0.2);
    const PlaWrite written = MinimisedPla(design, {0, deadline.Token()});
    EXPECT_EQ(ReadBack(written), design);
}
