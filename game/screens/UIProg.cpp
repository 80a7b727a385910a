/*
 * Gives a progress segment its width and turns percentages into the width of the fill, with
 * InitSize() called first because SetProg() scales by the iMax it stores.
 */
#include "game/screens/UIProg.h"

#include "engine/ui/Prefab.h"

void UIProg::bind() {
    if (!imgRoot) imgRoot = eng::Ref<eng::ui::RectTransform>(eng::ui::RectTransform::of(gameObject()));
    if (!imgProg)
        if (eng::GameObject* g = eng::ui::findPart(gameObject(), "imgProg"))
            imgProg = eng::Ref<eng::ui::RectTransform>(eng::ui::RectTransform::of(g));
}

void UIProg::InitSize(int width) {
    bind();
    iMax = width;
    if (eng::ui::RectTransform* r = imgRoot.get()) r->setSize({static_cast<float>(width), r->sizeDelta.y});
    if (eng::ui::RectTransform* f = imgProg.get()) {
        progsize = {0.0f, f->sizeDelta.y};
        f->setSize(progsize);
    }
    // -1 lies outside 0 to 100, so the first SetProg() after sizing draws even at 0.
    lastprog = -1;
}

void UIProg::SetProg(int p) {
    if (p == lastprog) return;
    bind();
    if (eng::ui::RectTransform* f = imgProg.get()) {
        progsize = {static_cast<float>(p) / 100.0f * static_cast<float>(iMax), f->sizeDelta.y};
        f->setSize(progsize);
    }
    lastprog = p;
}
