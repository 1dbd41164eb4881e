// SPDX-License-Identifier: MIT
// What the « Étapes » view's selection does to the map: a selected prime's
// loop is drawn thicker (added to the form's loops when it is none of
// them), a selected solution's terms become the loops, and without a
// selection the form's own loops come back.
#pragma once

#include <functional>

#include "karnaugh_drawing.h"

namespace kalvorin {

class KarnaughMap;
class StepsView;

// `formContent` gives what the map shows without a selection (the window's
// MapContentNow).
void LinkStepsToMap(StepsView& steps, KarnaughMap& map, std::function<MapContent()> formContent);

}  // namespace kalvorin
