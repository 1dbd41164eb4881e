// SPDX-License-Identifier: MIT
// The Karnaugh map as an SVG document, from the drawing model that the
// window paints (karnaugh_drawing.h): the same cells, loops open at the same
// edges, the same caption. No toolkit: the command line writes it too.
//
//   auto f = kalvorin::TruthFunction::FromColumn("01000101");
//   std::string reason;
//   std::string svg = kalvorin::KarnaughSvg(*f, "abc", u"X", kalvorin::FormKind::SumOfProducts, &reason);
//   // svg: "<?xml ...><svg ...>...</svg>\n"; "" and a reason past 6 variables
#pragma once

#include <string>
#include <string_view>

#include "karnaugh_drawing.h"
#include "map_ink.h"
#include "minimal_forms.h"

namespace kalvorin {

// The cell size of the pictures for documents, in the SVG's units (points);
// the PNG has twice as many pixels.
inline constexpr int DocumentCellSize = 40;

// The drawing as a standalone SVG document in the given inks; its viewBox is
// the drawing's size, and nothing is drawn outside it.
std::string MapDrawingSvg(const MapDrawing& drawing, const MapInks& inks, std::string_view title);

// Why a function has no map: "" for 1 to 6 variables, else
// « Le tableau de Karnaugh est dessiné jusqu'à 6 variables ; cette fonction en a 7. »
std::u16string NoMapReason(int variables);

// The map of the function with the loops of its minimal sum
// (FormKind::SumOfProducts) or minimal product, captioned with that form, in
// dark ink on white, as the analysis window saves it. `variables` holds one
// letter per variable in table order, `resultName` the function's name
// ("X"). Gives "" when the map cannot be drawn (no variable, more than 6, or
// letters that do not match the function), and then writes the reason, in
// UTF-8, to `reason` if given.
std::string KarnaughSvg(const TruthFunction& function, std::string_view variables,
                        std::u16string_view resultName, FormKind loops, std::string* reason = nullptr);

}  // namespace kalvorin
