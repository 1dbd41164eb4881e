// SPDX-License-Identifier: MIT
// PLA files for the analysis window: a file read into a design, or why not
// (the file, the line and the reason, as the command line says it); and
// the text of the shown design's minimised shared cover, to be saved.
//
//   const kalvorin::PlaOpening opened = kalvorin::OpenPlaFile("adder.pla", u"adder.pla");
//   if (opened.design) ShowDesign(*opened.design); else Say(opened.fault);
//   // opened.fault: u"« adder.pla », ligne 4 : …"
//   const kalvorin::PlaWrite text = kalvorin::MinimisedPla(*opened.design);   // .type f
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "design.h"
#include "pla_file.h"
#include "search_limits.h"

namespace kalvorin {

struct PlaOpening {
    std::optional<Design> design;  // nothing on a fault
    std::u16string fault;          // why not, in French, naming the file as `shown`
};

// Reads the whole file (at most 16 MiB, as the command line) and then the
// PLA text; nothing is half read.
PlaOpening OpenPlaFile(const std::filesystem::path& path, std::u16string_view shown);

// The exact shared sum of products of every output, as a PLA of .type f
// (pla_file.h). A search ended by its limits writes the best cover found:
// right on every care row, possibly not the least.
PlaWrite MinimisedPla(const Design& design, const SearchLimits& limits = {});

}  // namespace kalvorin
