/*
 * Writes one sorting order either to a canvas on the object itself, added if absent, or to the
 * mesh renderers among its children. The order is applied when set, again at start, and once more
 * on an update when isUpdata is raised.
 */
#include "game/screens/UIDepth.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"

void UIDepth::SetUIDepth(int o, bool ui) {
    order = o;
    isUI = ui;
    apply();
}

void UIDepth::start() { apply(); }

void UIDepth::update() {
    if (!isUpdata) return;
    // Cleared first, so each request costs a single apply.
    isUpdata = false;
    apply();
}

void UIDepth::apply() {
    if (isUI) {
        auto* c = gameObject()->getComponent<eng::ui::Canvas>();
        if (!c) c = gameObject()->addComponent<eng::ui::Canvas>();
        c->overrideSorting = true;
        c->sortingOrder = order;
        return;
    }
    for (auto* r : gameObject()->getComponentsInChildren<eng::MeshRenderer>(true)) r->sortingOrder = order;
}

void UIDepth::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIDepth", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        auto* d = go->addComponent<UIDepth>();
        d->isUpdata = s.value("isUpdata", false);
        d->SetUIDepth(s.value("order", 0), s.value("isUI", true));
    });
}
