/*
 * Resolves a row's parts by name from its own object, so bind must run before they are used.
 */
#include "game/island/OneIslandTopIcon.h"

#include "engine/ui/Prefab.h"

void OneIslandTopIcon::bind() {
    eng::GameObject* r = gameObject();
    tsfHave = eng::ui::objOf(r, "tsfHave");
    rawImage = eng::ui::partOf<eng::ui::RawImage>(r, "rawImage");
    voxDiamond = eng::ui::partOf<eng::ui::Text>(r, "voxDiamond");
    tsfNone = eng::ui::objOf(r, "tsfNone");
}
