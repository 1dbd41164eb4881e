// SPDX-License-Identifier: MIT
// Sets of rows or columns of a covering problem, as runs of 64-bit words
// kept in buffers that the search owns: the sets have the problem's size,
// known only when it is given.
#pragma once

#include <bit>
#include <cstdint>

#include "rows.h"

namespace kalvorin::multi {

using Word = std::uint64_t;

inline int WordsFor(int bits) { return (bits + 63) / 64; }

inline bool TestBit(const Word* set, int bit) { return (set[bit >> 6] >> (bit & 63)) & 1u; }
inline void SetBit(Word* set, int bit) { set[bit >> 6] |= Word{1} << (bit & 63); }
inline void ResetBit(Word* set, int bit) { set[bit >> 6] &= ~(Word{1} << (bit & 63)); }

inline int CountSet(const Word* set, int words)
{
    int count = 0;
    for (int w = 0; w < words; ++w) count += CountBits(set[w]);
    return count;
}

inline int CountBoth(const Word* a, const Word* b, int words)
{
    int count = 0;
    for (int w = 0; w < words; ++w) count += CountBits(a[w] & b[w]);
    return count;
}

inline bool AnyBoth(const Word* a, const Word* b, int words)
{
    for (int w = 0; w < words; ++w)
        if ((a[w] & b[w]) != 0) return true;
    return false;
}

inline bool IsEmpty(const Word* set, int words)
{
    for (int w = 0; w < words; ++w)
        if (set[w] != 0) return false;
    return true;
}

// Every bit of `a` within `mask` is in `b`.
inline bool SubsetWithin(const Word* a, const Word* b, const Word* mask, int words)
{
    for (int w = 0; w < words; ++w)
        if ((a[w] & mask[w] & ~b[w]) != 0) return false;
    return true;
}

// The lowest bit set, or -1.
inline int FirstBit(const Word* set, int words)
{
    for (int w = 0; w < words; ++w)
        if (set[w] != 0) return 64 * w + std::countr_zero(set[w]);
    return -1;
}

// Calls visit(bit) for each bit set, ascending.
template <typename Visit>
void ForEachBit(const Word* set, int words, Visit visit)
{
    for (int w = 0; w < words; ++w)
        for (Word bits = set[w]; bits != 0; bits &= bits - 1) visit(64 * w + std::countr_zero(bits));
}

// Calls visit(bit) for each bit set in both, ascending.
template <typename Visit>
void ForEachBoth(const Word* a, const Word* b, int words, Visit visit)
{
    for (int w = 0; w < words; ++w)
        for (Word bits = a[w] & b[w]; bits != 0; bits &= bits - 1) visit(64 * w + std::countr_zero(bits));
}

}  // namespace kalvorin::multi
