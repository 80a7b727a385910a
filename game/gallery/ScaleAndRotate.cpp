/*
 * Reads the touches every frame: one finger's sideways movement turns the object about its y axis,
 * two fingers change its scale. Scaling works on the difference between frames, so the last pair
 * of touches is kept, and dropped once fewer than two fingers are down.
 */
#include "game/gallery/ScaleAndRotate.h"

#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

void ScaleAndRotate::resetSize() { transform().localScale = glm::vec3(1.0f); }

void ScaleAndRotate::update() {
    const int n = eng::Input::touchCount();
    if (n <= 0) {
        havePair_ = false;
        return;
    }
    if (n == 1) {
        havePair_ = false;
        const eng::Touch t = eng::Input::GetTouch(0);
        if (t.phase == eng::TouchPhase::Moved) {
            glm::vec3 e = transform().localEulerAngles();
            e.y -= t.deltaPosition.x;
            transform().setLocalEulerAngles(e);
        }
        return;
    }
    if (!isAr) return;
    const eng::Touch t1 = eng::Input::GetTouch(0), t2 = eng::Input::GetTouch(1);
    // A new pair only sets the reference; measured against stale positions, the model would jump
    // in size.
    if (!havePair_ || t2.phase == eng::TouchPhase::Began) {
        oldTouch1 = t1;
        oldTouch2 = t2;
        havePair_ = true;
        return;
    }
    const NetLiving* p = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
    const bool ar = p && p->isAR;
    const float change = glm::distance(t1.position, t2.position) - glm::distance(oldTouch1.position, oldTouch2.position);
    // Fingers moving 50 further apart add 0.5 to each axis, or 0.05 in AR. A result below the
    // least size is discarded whole, keeping the old scale.
    const glm::vec3 scale = transform().localScale + glm::vec3(change / (ar ? 1000.0f : 100.0f));
    const float least = ar ? 0.01f : 0.1f;
    if (scale.x >= least && scale.y >= least && scale.z >= least) transform().localScale = scale;
    oldTouch1 = t1;
    oldTouch2 = t2;
}
