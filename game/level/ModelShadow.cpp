/*
 * Each frame, sizes the shadow disc to the model's footprint and sets its opacity from the build
 * progress, writing to the renderer only when the strength has changed.
 */
#include "game/level/ModelShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/level/MVVoxModel.h"

void ModelShadow::lateUpdate() {
    MVVoxModel* m = model.get();
    float strength = 0.0f, radius = 1.0f;
    if (m && m->vox && !m->returnMain) {
        const MVVoxelChunk& vc = m->vox->voxelChunk;
        radius = 0.5f * std::hypot(float(vc.sizeX()), float(vc.sizeZ())) * m->sizePerVox;
        // Half a shade before the first cube, full once a third of the model stands.
        strength = m->iNext < 0 ? (m->justShow || m->prog >= 100 ? 1.0f : 0.0f)
                                : std::min(1.0f, 0.5f + m->prog / 60.0f);
    }
    transform().localScale = glm::vec3(std::max(radius, 0.01f), 1.0f, std::max(radius, 0.01f));
    // shown_ starts at -1, a value strength never takes, so the first frame always sets the
    // renderer's enabled state and colour.
    if (strength == shown_) return;
    shown_ = strength;
    if (auto* r = gameObject()->getComponent<eng::MeshRenderer>()) {
        r->setEnabled(strength > 0.0f);
        if (r->material) r->material->setColor("_Color", glm::vec4(1, 1, 1, strength * maxAlpha));
    }
}
