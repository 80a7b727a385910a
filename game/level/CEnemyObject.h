#pragma once
// One ring of 72 wall slots around a platform. The ring turns by its local yaw; a slot is a
// child placed around the ring, holding the wall's collider and renderer one level further down.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"

class CEnemyObject : public eng::Component {
public:
    int way = 1;
    std::vector<eng::Ref<eng::GameObject>> walls;
    std::vector<eng::Ref<eng::MeshRenderer>> wallsRender;
    // Per slot the ice effect attached at level start (or none) and its template id.
    std::vector<eng::Ref<eng::Animator>> icesAnimator;
    std::vector<int> icesAnimatorGID;
    eng::Ref<eng::GameObject> road;

    // Index of `slot` in `walls`, or -1.
    int slotIndexOf(const eng::GameObject* slot) const;
    // Layer of the slot and everything under it (the collider sits on the slot's child).
    static void setLayer(eng::GameObject* go, int layer);
};
