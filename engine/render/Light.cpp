/*
 * Collects the current scene's lights by walking the object tree from the root, then moves the
 * directional ones to the front.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace eng {

static void collectLights(GameObject* go, std::vector<Light*>& out) {
    // Returning here skips the whole subtree, not just this object.
    if (!go->activeSelf() || go->pendingDestroy()) return;
    for (auto& c : go->components())
        if (auto* l = dynamic_cast<Light*>(c.get()); l && l->enabled()) out.push_back(l);
    for (auto& ch : go->children()) collectLights(ch.get(), out);
}

std::vector<Light*> Light::sceneLights() {
    std::vector<Light*> out;
    if (Scene* s = Scene::current()) collectLights(s->root(), out);
    // Stable, so lights of each kind keep their tree order.
    std::stable_partition(out.begin(), out.end(), [](Light* l) { return l->type == LightType::Directional; });
    return out;
}

}  // namespace eng
