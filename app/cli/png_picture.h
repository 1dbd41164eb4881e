// SPDX-License-Identifier: MIT
// --export=FILE.png: the PNG of a drawing's SVG document. The command line
// has no Qt (it is one static program, quick to start), so the helper
// kalvorin-picture (app/picture/), a small Qt program, draws it: the SVG on
// its standard input, the PNG on its standard output. The helper is looked
// for in KALVORIN_PICTURE when that is set (a path), else beside this
// program, else in the package's libexec folder next to its bin folder.
//
//   const kalvorin::PngOutcome png = kalvorin::PngOfSvg(svg);
//   // png.fault empty: png.bytes is the PNG; otherwise why not, in French
#pragma once

#include <string>
#include <string_view>

namespace kalvorin {

struct PngOutcome {
    std::string bytes;
    std::string fault;  // "" when made
};

PngOutcome PngOfSvg(std::string_view svg);

// The helper's path, or "" when none is found.
std::string PictureHelperPath();

}  // namespace kalvorin
