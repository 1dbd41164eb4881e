// SPDX-License-Identifier: MIT
#include "merge_passes_p.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "literals_p.h"
#include "minimizer_p.h"

// The pair filter runs eight lanes at a time on the vector extensions of GCC
// and Clang, and on x86-64 ELF also in a build for AVX2 that the loader picks
// when the processor has it. Elsewhere, or with KALVORIN_PORTABLE, a plain
// loop marks the same entries.
#if defined(__GNUC__) && !defined(KALVORIN_PORTABLE)
#define KALVORIN_VECTOR_LANES 1
#else
#define KALVORIN_VECTOR_LANES 0
#endif

// The loader's choice runs before ThreadSanitizer has started, which the
// sanitizer does not survive.
#if defined(__SANITIZE_THREAD__)
#define KALVORIN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KALVORIN_THREAD_SANITIZER 1
#endif
#endif

#if KALVORIN_VECTOR_LANES && defined(__x86_64__) && defined(__ELF__) && !defined(KALVORIN_THREAD_SANITIZER)
#define KALVORIN_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define KALVORIN_AVX2_CLONE
#endif

namespace kalvorin {

namespace {

constexpr std::size_t Entries = TermTableSize + 1;

// A necessary condition for MergeTermPair to change anything, read off the
// sets of characters: absorption needs one set inside the other; a duplicate
// or a merge needs sets that differ in at most two characters.
bool MayMerge(std::uint64_t maskA, std::uint8_t lengthA, std::uint64_t maskB, std::uint8_t lengthB)
{
    if (lengthA > lengthB) return (maskB & ~maskA) == 0;
    if (lengthA < lengthB) return (maskA & ~maskB) == 0;
    std::uint64_t difference = maskA ^ maskB;
    difference &= difference - 1;
    difference &= difference - 1;
    return difference == 0;
}

// The quick test of MayMerge for one entry against all entries at once, on
// 32-bit masks: each character that occurs in the table gets one bit (the
// test only compares sets, so any numbering of the characters serves). The
// loop has no branch and the compiler turns it into vector code.
class PairFilter {
public:
    explicit PairFilter(const TermTable& terms) : terms_(terms) {}

    // False when the table holds more than 32 distinct characters.
    bool Build()
    {
        std::uint64_t all = 0;
        for (std::size_t e = 1; e <= terms_.count; ++e) all |= literals::Mask(terms_[e]);
        if (std::popcount(all) > 32) return false;
        std::array<std::uint32_t, 54> bitOf{};
        int next = 0;
        for (std::uint64_t rest = all; rest != 0; rest &= rest - 1)
            bitOf[std::countr_zero(rest)] = 1u << next++;
        for (int c = 0; c < 256; ++c) charBits_[c] = bitOf[literals::BitNumbers[c]];
        for (std::size_t e = 0; e < Padded; ++e) Refresh(e);
        return true;
    }

    void Refresh(std::size_t e)
    {
        if (e == 0 || e > terms_.count || terms_[e].Empty()) {
            masks_[e] = ~0u;  // an empty entry passes no test
            lengths_[e] = 0;
            return;
        }
        std::uint32_t mask = 0;
        for (const char c : terms_[e].View()) mask |= charBits_[static_cast<unsigned char>(c)];
        masks_[e] = mask;
        lengths_[e] = terms_[e].length;
    }

    // Marks the entries after `from` that entry i may act with (i itself
    // among them when it comes after `from`).
    // Works on whole blocks of eight entries (the arrays are padded, and an
    // entry outside the table never passes).
    KALVORIN_AVX2_CLONE
    void Mark(std::size_t i, std::size_t from, std::size_t to)
    {
        const std::size_t end = (to / Block + 1) * Block;
#if KALVORIN_VECTOR_LANES
        using Lanes = std::uint32_t __attribute__((vector_size(4 * Block)));
        const Lanes maskA = Lanes{} + masks_[i];
        const Lanes lengthA = Lanes{} + lengths_[i];
        for (std::size_t block = (from + 1) / Block * Block; block < end; block += Block) {
            Lanes maskB;
            Lanes lengthB;
            std::memcpy(&maskB, &masks_[block], sizeof maskB);
            std::memcpy(&lengthB, &lengths_[block], sizeof lengthB);
            Lanes difference = maskA ^ maskB;
            difference &= difference - 1;
            difference &= difference - 1;
            const Lanes shorter = reinterpret_cast<Lanes>(lengthB < lengthA) & maskB & ~maskA;
            const Lanes longer = reinterpret_cast<Lanes>(lengthB > lengthA) & maskA & ~maskB;
            const Lanes same = reinterpret_cast<Lanes>(lengthB == lengthA) & difference;
            const Lanes passes = reinterpret_cast<Lanes>((shorter | longer | same) == 0);
            std::memcpy(&marks_[block], &passes, sizeof passes);
        }
#else
        const std::uint32_t maskA = masks_[i];
        const std::uint32_t lengthA = lengths_[i];
        for (std::size_t e = (from + 1) / Block * Block; e < end; ++e) {
            const std::uint32_t maskB = masks_[e];
            std::uint32_t difference = maskA ^ maskB;
            difference &= difference - 1;
            difference &= difference - 1;
            const std::uint32_t against = lengths_[e] < lengthA   ? maskB & ~maskA
                                          : lengths_[e] > lengthA ? maskA & ~maskB
                                                                  : difference;
            marks_[e] = against == 0 ? ~0u : 0u;
        }
#endif
        marks_[i] = 0;
    }

    // The first marked entry in (from, to], or 0.
    std::size_t NextMarked(std::size_t from, std::size_t to) const
    {
        std::size_t j = from + 1;
        // Two marks at a time: most are clear.
        if (j % 2 != 0 && j <= to && marks_[j] == 0) ++j;
        for (std::uint64_t pair; j + 1 <= to; j += 2) {
            std::memcpy(&pair, &marks_[j], sizeof pair);
            if (pair != 0) break;
        }
        for (; j <= to; ++j) {
            if (marks_[j] != 0) return j;
        }
        return 0;
    }

private:
    static constexpr std::size_t Block = 8;
    static constexpr std::size_t Padded = (Entries + Block - 1) / Block * Block;

    const TermTable& terms_;
    std::array<std::uint32_t, 256> charBits_{};
    std::array<std::uint32_t, Padded> masks_{};
    std::array<std::uint32_t, Padded> lengths_{};
    std::array<std::uint32_t, Padded> marks_{};
};

// A pair examined in the previous pass does the same nothing again unless
// one of its entries has changed since, so after the first pass a row only
// looks at the entries that changed lately. Every change is stamped with the
// position of its pair in the sequence of all pairs of all passes.
class MergePasses {
public:
    explicit MergePasses(TermTable& terms)
        : terms_(terms),
          stride_(terms.count + 1u),
          passSize_(std::uint64_t{stride_} * stride_),
          filter_(terms)
    {
        for (std::size_t e = 1; e <= terms_.count; ++e) Refresh(e);
        filtered_ = filter_.Build();
    }

    void Run()
    {
        for (bool changed = true; changed; ++pass_) {
            changed = false;
            lateThisPass_.Clear();
            for (std::size_t i = 1; i <= terms_.count; ++i) {
                if (lengths_[i] != 0) changed = Row(i, changed);
            }
            lateLastPass_ = lateThisPass_;
        }
    }

private:
    std::uint64_t Tick(std::uint64_t pass, std::size_t i, std::size_t j) const
    {
        return (pass + 1) * passSize_ + i * stride_ + j;
    }

    void Refresh(std::size_t e)
    {
        masks_[e] = literals::Mask(terms_[e]);
        lengths_[e] = terms_[e].length;
    }

    // One pair; stamps and re-indexes what it changed. Every change shortens
    // or empties an entry.
    bool Pair(std::size_t i, std::size_t j, bool changed, bool filtered = false)
    {
        if (j == i || lengths_[j] == 0) return changed;
        if (!filtered && !MayMerge(masks_[i], lengths_[i], masks_[j], lengths_[j])) return changed;
        const std::uint8_t before[2] = {lengths_[i], lengths_[j]};
        const bool result = MergeTermPair(terms_, i, j, changed);
        const std::size_t pair[2] = {i, j};
        for (int k = 0; k < 2; ++k) {
            const std::size_t e = pair[k];
            if (terms_[e].length == before[k]) continue;
            Refresh(e);
            if (filtered_) filter_.Refresh(e);
            changedAt_[e] = Tick(pass_, i, j);
            // An emptied entry never acts again.
            lateThisPass_.Set(e, lengths_[e] != 0);
            if (lengths_[e] == 0) lateLastPass_.Reset(e);
        }
        return result;
    }

    // Row i of the pass: the pairs (i, 1) to (i, terms_.count) in turn. Entry i
    // only ever changes in its own row, so the pairs of the previous pass
    // that it has to see again are those before its last change there.
    bool Row(std::size_t i, bool changed)
    {
        if (pass_ == 0) return AllPairs(i, 0, terms_.count, changed);
        const std::uint64_t previousRow = Tick(pass_ - 1, i, 0);
        const std::size_t lastChange = changedAt_[i] >= previousRow ? changedAt_[i] - previousRow : 0;
        const std::uint8_t length = lengths_[i];
        changed = AllPairs(i, 0, lastChange, changed);
        if (lengths_[i] != length) return changed;  // i changed again: AllPairs went on to the end

        // After that, only an entry changed since the previous pass looked at
        // the pair can make it act.
        const TermSet late = lateLastPass_ | lateThisPass_;
        for (std::size_t j = late.FindNext(lastChange); j <= terms_.count; j = late.FindNext(j)) {
            if (changedAt_[j] < Tick(pass_ - 1, i, j)) continue;
            changed = Pair(i, j, changed);
            if (lengths_[i] == 0) return changed;
            if (lengths_[i] != length) return AllPairs(i, j, terms_.count, changed);
        }
        return changed;
    }

    // The pairs (i, j) for from < j <= to; once entry i changes, every pair
    // after that one to the end of the row.
    bool AllPairs(std::size_t i, std::size_t from, std::size_t to, bool changed)
    {
        const std::uint8_t length = lengths_[i];
        if (!filtered_) {
            for (std::size_t j = from + 1; j <= to && lengths_[i] != 0; ++j) {
                changed = Pair(i, j, changed);
                if (lengths_[i] != length) to = terms_.count;  // i changed: every later pair counts
            }
            return changed;
        }
        if (to <= from) return changed;
        filter_.Mark(i, from, to);
        for (std::size_t j = filter_.NextMarked(from, to); j != 0; j = filter_.NextMarked(j, to)) {
            changed = Pair(i, j, changed, true);
            if (lengths_[i] == 0) return changed;
            if (lengths_[i] != length) return AllPairs(i, j, terms_.count, changed);  // mark afresh
        }
        return changed;
    }

    TermTable& terms_;
    std::uint32_t stride_;
    std::uint64_t passSize_;
    std::uint64_t pass_ = 0;
    bool filtered_ = false;
    PairFilter filter_;
    std::array<std::uint64_t, Entries> masks_{};
    std::array<std::uint8_t, Entries> lengths_{};
    std::array<std::uint64_t, Entries> changedAt_{};
    TermSet lateLastPass_;
    TermSet lateThisPass_;
};

}  // namespace

void RunMergePasses(TermTable& terms, StepRecorder* recorder)
{
    if (recorder != nullptr) {
        RunNotedMergePasses(terms, *recorder);
    } else {
        MergePasses(terms).Run();
    }
}

}  // namespace kalvorin
