// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "greedy/term_buffer_p.h"

namespace kalvorin {
namespace {

// Checks the TermBuf functions on a buffer whose cells count from 1 and whose number of used cells
// is kept beside it. The fixture holds both: its constructor appends the text, and Text() copies
// cells 1 to count back out. The tests call one function, then compare the count, single cells or
// the text.
struct Buffer {
    TermBuffer cells;
    std::uint16_t count = 0;

    explicit Buffer(std::u16string_view text = u"") { TermBufAppend(cells, text, count); }
    std::u16string Text() const { return TermBufCopy(cells, 1, count, count); }
};

TEST(TermBufAppend, StopsSilentlyWhenFull)
{
    Buffer buffer;
    // Only the count moves; the cells before it stay unwritten. The append starts at the next
    // cell, so two of the five characters fit.
    buffer.count = TermBufferCapacity - 2;
    TermBufAppend(buffer.cells, u"(a.b)", buffer.count);
    EXPECT_EQ(buffer.count, TermBufferCapacity);
    EXPECT_EQ(buffer.cells[TermBufferCapacity - 1], '(');
    EXPECT_EQ(buffer.cells[TermBufferCapacity], 'a');
    TermBufAppend(buffer.cells, u"+", buffer.count);
    EXPECT_EQ(buffer.count, TermBufferCapacity);
}

TEST(TermBufAppend, CharactersBeyondEightBitsHaveNoCell)
{
    Buffer buffer(u"é\u0152");
    EXPECT_EQ(buffer.count, 2);
    // The cast is needed because a signed char would hold 0xE9 as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(buffer.cells[1]), 0xE9);
    EXPECT_EQ(buffer.cells[2], '?');
}

TEST(TermBufCountTerms, CountsEveryPlusCell)
{
    EXPECT_EQ(TermBufCountTerms(Buffer().cells, 0), 0);
    const Buffer one(u"(a.b)"), two(u"(a)+(b)"), grouped(u"(A.(B+C))");
    EXPECT_EQ(TermBufCountTerms(one.cells, one.count), 1);
    EXPECT_EQ(TermBufCountTerms(two.cells, two.count), 2);
    // The result is one more than the plus signs, even inside brackets: one plus gives 2.
    EXPECT_EQ(TermBufCountTerms(grouped.cells, grouped.count), 2);
}

TEST(TermBufDelete, ClampsTheRangeAtTheCount)
{
    Buffer tail(u"abcdef");
    TermBufDelete(tail.cells, 4, 10, tail.count);
    EXPECT_EQ(tail.Text(), u"abc");

    Buffer beyond(u"abcdef");
    TermBufDelete(beyond.cells, 8, 2, beyond.count);
    EXPECT_EQ(beyond.Text(), u"abcdef");

    Buffer none(u"abcdef");
    TermBufDelete(none.cells, 2, 0, none.count);
    EXPECT_EQ(none.Text(), u"abcdef");

    Buffer middle(u"abcdef");
    TermBufDelete(middle.cells, 2, 3, middle.count);
    EXPECT_EQ(middle.Text(), u"aef");
}

TEST(TermBufCopy, LeavesOutCellsBeyondTheLimit)
{
    const Buffer buffer(u"abcdefgh");
    // From position 5, three cells are asked for, but the limit 6 leaves only cells 5 and 6.
    EXPECT_EQ(TermBufCopy(buffer.cells, 5, 3, 6), u"ef");
    EXPECT_EQ(TermBufCopy(buffer.cells, 2, 0, 8), u"");
    EXPECT_EQ(TermBufCopy(buffer.cells, 9, 2, 8), u"");
}

TEST(TermBufFind, GivesTheLowestMatchingPosition)
{
    const Buffer sum(u"(a)+(b)"), product(u"(a.b)");
    EXPECT_EQ(TermBufFind(u"+", sum.cells, sum.count), 4);
    EXPECT_EQ(TermBufFind(u"(b)", sum.cells, sum.count), 5);
    // Positions start at 1, so 0 is free to mean no match.
    EXPECT_EQ(TermBufFind(u"+", product.cells, product.count), 0);
    EXPECT_EQ(TermBufFind(u"b)+", sum.cells, sum.count), 0);  // may not run past the count
}

TEST(TermBufFold, UpperFoldsLikeTheEquationLowerTouchesCapitalsOnly)
{
    Buffer upper(u"(/a.é*b)É");
    TermBufToUpper(upper.cells, upper.count);
    // é folds to E and * to a dot, while É stays.
    EXPECT_EQ(upper.Text(), u"(/A.E.B)É");

    Buffer lower(u"(/A.B)+C");
    TermBufToLower(lower.cells, lower.count);
    EXPECT_EQ(lower.Text(), u"(/a.b)+c");
}

}  // namespace
}  // namespace kalvorin
