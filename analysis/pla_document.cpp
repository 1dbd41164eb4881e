// SPDX-License-Identifier: MIT
#include "pla_document.h"

#include <fstream>
#include <iterator>

#include "multi_output.h"

namespace kalvorin {

namespace {

// No PLA of 8 inputs needs more: its lines could list every row of every
// output many times over.
constexpr std::uintmax_t MaxPlaBytes = 16u << 20;

std::u16string Quoted(std::u16string_view shown) { return u"« " + std::u16string(shown) + u" »"; }

std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace

PlaOpening OpenPlaFile(const std::filesystem::path& path, std::u16string_view shown)
{
    std::error_code error;
    // The size is checked before anything is read, so a file over the limit is refused without
    // loading it; one of exactly 16 MiB passes. The error-code overload reports a missing file in
    // error and does not throw.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MaxPlaBytes) {
        return {std::nullopt, u"Impossible de lire " + Quoted(shown) + u" : le fichier dépasse 16 Mio."};
    }
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that did not open has its fail bit set without the end-of-file bit and is refused
    // here, as is a path whose size could not be read. An empty file goes on to ReadPla.
    if (error || (!file.good() && !file.eof())) return {std::nullopt, u"Impossible de lire " + Quoted(shown) + u"."};
    PlaRead read = ReadPla(text);
    if (read.end != PlaReadEnd::Read) {
        return {std::nullopt, Quoted(shown) + u", ligne " + Number(read.line) + u" : " + read.reason};
    }
    return {std::move(read.design), {}};
}

PlaWrite MinimisedPla(const Design& design, const SearchLimits& limits)
{
    // The finder is local, so no search state passes from one call to the next. The form is fixed
    // to a sum of products because a PLA line is a product term.
    SharedCoverFinder finder;
    const SharedMinimum sum = finder.Find(design, FormKind::SumOfProducts, limits);
    if (sum.end != SharedCoverEnd::Found) return {false, {}, u"cette conception ne tient pas dans un fichier PLA"};
    return WritePla(design, sum.cover);
}

}  // namespace kalvorin
