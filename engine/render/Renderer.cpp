/*
 * Flattens the scene tree into typed lists, so drawing needs no second walk. collect() empties the
 * lists, goes down from the root's children multiplying local matrices into world ones, then
 * orders cameras and lights. The lists hold raw pointers into the scene, so they go stale once a
 * listed component is destroyed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

void RenderList::clear() {
    meshes.clear();
    particles.clear();
    trails.clear();
    lines.clear();
    lights.clear();
    cameras.clear();
}

namespace {
void walk(GameObject* go, const glm::mat4& parent, RenderList& out) {
    // Returning here drops the whole subtree, so the children of an inactive object are skipped
    // whatever their own flag says.
    if (!go->activeSelf() || go->pendingDestroy()) return;
    const glm::mat4 world = parent * go->transform.localMatrix();
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            // A mesh without vertices is left out. The layer is clamped because shifting a 32-bit
            // value by 32 or more is undefined: layer 40 gives bit 31.
            if (mr->mesh && mr->mesh->vertexCount() > 0)
                out.meshes.push_back({mr, world, 1u << std::clamp(go->layer, 0, 31)});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            if (ps->particleCount() > 0) out.particles.push_back(ps);
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(comp)) {
            if (tr->positionCount() > 1) out.trails.push_back(tr);
        } else if (auto* lr = dynamic_cast<LineRenderer*>(comp)) {
            if (lr->positionCount() > 1) out.lines.push_back(lr);
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            out.lights.push_back(l);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            out.cameras.push_back(cam);
        }
    }
    for (auto& ch : go->children()) walk(ch.get(), world, out);
}
}  // namespace

void RenderList::collect(Scene& scene) {
    clear();
    // The scene root is invisible: its children are the top-level objects.
    for (auto& ch : scene.root()->children()) walk(ch.get(), glm::mat4(1.0f), *this);
    // The sort is stable, so cameras of equal depth keep their scene order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::stable_partition(lights.begin(), lights.end(),
                          [](const Light* l) { return l->type == LightType::Directional; });
}

}  // namespace eng
