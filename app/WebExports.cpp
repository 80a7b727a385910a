// What the page (and its tests) can ask the game in the browser: the same JSON snapshot the
// script command `dump` writes, and where a shown UI part is on the canvas, so a test can touch
// it as a player would.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gallery/UIFavorite.h"

namespace {
std::string g_text;

eng::GameObject* findShown(eng::GameObject* go, const std::string& name) {
    if (!go->activeInHierarchy() || go->pendingDestroy()) return nullptr;
    if (go->name == name) return go;
    for (auto& ch : go->children())
        if (eng::GameObject* g = findShown(ch.get(), name)) return g;
    return nullptr;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vp_dump_json() {
    g_text = vp::ScriptRunner::dumpJson().dump();
    return g_text.c_str();
}

// A model file from the page's file input or a drop: 0 added, else the refusal's code.
extern "C" EMSCRIPTEN_KEEPALIVE int vp_add_model(const char* name, const uint8_t* bytes, int size) {
    if (!name || (!bytes && size > 0) || size < 0) return static_cast<int>(PlayerModels::AddError::Damaged);
    const PlayerModels::AddResult r =
        UIFavorite::AddModel(name, std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
    return static_cast<int>(r.error);
}

// [left, top, right, bottom] in canvas pixels, or null when no such part is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vp_part_rect(const char* name) {
    g_text = "null";
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots()) {
        eng::GameObject* g = findShown(c->gameObject(), name);
        auto* rt = g ? eng::ui::RectTransform::of(g) : nullptr;
        if (!rt) continue;
        const eng::ui::Rect r = rt->rect();
        const glm::mat4 m = eng::ui::Layout::toPixels(g);
        const glm::vec2 a(m * glm::vec4(r.min.x, r.max.y, 0, 1)), b(m * glm::vec4(r.max.x, r.min.y, 0, 1));
        g_text = nlohmann::json({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}).dump();
        break;
    }
    return g_text.c_str();
}
#endif
