// SPDX-License-Identifier: MIT
#include "steps_map_link.h"

#include <algorithm>

#include "karnaugh_map.h"
#include "steps_view.h"

namespace kalvorin {

// Each handler starts from a fresh call of `formContent`, so loops added for an earlier selection
// do not pile up. The map is the context object of the three connections, which therefore end with
// either widget.
void LinkStepsToMap(StepsView& steps, KarnaughMap& map, std::function<MapContent()> formContent)
{
    QObject::connect(&steps, &StepsView::PrimeSelected, &map, [&map, formContent](Cube cube) {
        MapContent content = formContent();
        auto at = std::find(content.loops.begin(), content.loops.end(), cube);
        // A prime the form lacks goes at the end, so the form's own loops keep their indices.
        if (at == content.loops.end()) at = content.loops.insert(content.loops.end(), cube);
        // The index is taken before `content` is moved into the map.
        const int loop = static_cast<int>(at - content.loops.begin());
        map.SetContent(std::move(content));
        map.HighlightLoop(loop);
    });
    QObject::connect(&steps, &StepsView::SolutionSelected, &map,
                     [&map, formContent](const std::vector<Cube>& terms) {
                         MapContent content = formContent();
                         content.loops = terms;
                         map.SetContent(std::move(content));
                     });
    QObject::connect(&steps, &StepsView::SelectionCleared, &map,
                     [&map, formContent] { map.SetContent(formContent()); });
}

}  // namespace kalvorin
