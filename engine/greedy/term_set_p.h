// SPDX-License-Identifier: MIT
// A set of term numbers 0..TermTableSize, kept as 64-bit words so that the
// members are found in order by counting zeros rather than one by one.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace kalvorin {

inline constexpr std::size_t TermTableSize = 256;

class TermSet {
public:
    static constexpr std::size_t Size = TermTableSize + 1;

    bool operator[](std::size_t t) const { return (words_[t / 64] >> (t % 64)) & 1u; }
    void Set(std::size_t t) { words_[t / 64] |= Bit(t); }
    void Set(std::size_t t, bool member)
    {
        if (member) {
            Set(t);
        } else {
            Reset(t);
        }
    }
    void Reset(std::size_t t) { words_[t / 64] &= ~Bit(t); }
    void Clear() { words_ = {}; }

    // The lowest member above `from`, or Size when there is none.
    std::size_t FindNext(std::size_t from) const
    {
        std::size_t t = from + 1;
        if (t >= Size) return Size;
        std::size_t word = t / 64;
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (t % 64));
        while (bits == 0) {
            if (++word == Words) return Size;
            bits = words_[word];
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

    friend TermSet operator|(const TermSet& a, const TermSet& b)
    {
        TermSet both;
        for (std::size_t w = 0; w < Words; ++w) both.words_[w] = a.words_[w] | b.words_[w];
        return both;
    }

private:
    static constexpr std::size_t Words = (Size + 63) / 64;
    static std::uint64_t Bit(std::size_t t) { return std::uint64_t{1} << (t % 64); }

    std::array<std::uint64_t, Words> words_{};
};

}  // namespace kalvorin
