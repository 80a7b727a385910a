/*
 * Looks up a wall slot by object identity and moves a whole object tree, by recursion, onto one
 * layer.
 */
#include "game/level/CEnemyObject.h"

int CEnemyObject::slotIndexOf(const eng::GameObject* slot) const {
    if (!slot) return -1;
    for (size_t i = 0; i < walls.size(); ++i)
        if (walls[i].get() == slot) return static_cast<int>(i);
    return -1;
}

void CEnemyObject::setLayer(eng::GameObject* go, int layer) {
    if (!go) return;
    go->layer = layer;
    for (auto& ch : go->children()) setLayer(ch.get(), layer);
}
