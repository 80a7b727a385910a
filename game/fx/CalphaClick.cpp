/*
 * Copies the threshold to the image beside it at awake and again at start; later changes are not
 * applied.
 */
#include "game/fx/CalphaClick.h"

#include "engine/ui/Graphic.h"

void CalphaClick::awake() { apply(); }
void CalphaClick::start() { apply(); }

void CalphaClick::apply() {
    if (auto* img = getComponent<eng::ui::Image>()) img->alphaHitTestMinimumThreshold = threshold;
}
