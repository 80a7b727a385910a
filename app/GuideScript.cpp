/*
 * Lets a script report a tutorial event and look at where the tutorial stands. The guide-event
 * command calls checkFinish on the live CGuideClip, and the "guide" section turns that same
 * object's state into JSON: step numbers, what is visible, and where target and hand lie on
 * screen. Both go through CGuideClip::inst and cope with it being null.
 */
#include "app/GuideScript.h"

#include <algorithm>

#include "app/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/guide/CGuideClip.h"
#include "game/guide/CGuideImage.h"

namespace vp {
namespace {

nlohmann::ordered_json guideJson() {
    nlohmann::ordered_json j;
    const CGuideClip* g = CGuideClip::inst;
    // With no tutorial the section is a JSON null, not an object full of false values.
    if (!g) return j;
    j["built"] = !g->steps.empty();
    j["nowStep"] = g->nowStep;
    j["heroStep"] = g->heroStep;
    j["loading"] = g->guildLoading;
    const CGuideImage* mask = g->back.get();
    const bool spot = mask && mask->gameObject()->activeInHierarchy();
    j["spotlight"] = spot ? nlohmann::ordered_json{{"center", {mask->Center.x, mask->Center.y}},
                                                    {"size", {mask->Size.x, mask->Size.y}},
                                                    {"radius", mask->radius}}
                          : nlohmann::ordered_json();
    j["front"] = g->front && g->front->activeInHierarchy();
    j["text"] = g->readmeObj && g->readmeObj->activeInHierarchy() && g->readmetext ? g->readmetext->plainText() : "";
    auto pixels = [](eng::GameObject* o) -> nlohmann::ordered_json {
        auto* rt = o ? eng::ui::RectTransform::of(o) : nullptr;
        if (!rt) return nullptr;
        const eng::ui::Rect r = rt->rect();
        const glm::mat4 m = eng::ui::Layout::toPixels(o);
        // Two opposite corners go through the matrix and are then sorted per axis, so the order
        // holds even where the transform flips y: (10, 90) and (50, 20) give 10, 20, 50, 90.
        const glm::vec2 a(m * glm::vec4(r.min.x, r.max.y, 0, 1)), b(m * glm::vec4(r.max.x, r.min.y, 0, 1));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    // Where the step's target and the pointing hand are on screen, in pixels (x0, y0, x1, y1,
    // top-left origin).
    j["target"] = pixels(g->stepTarget());
    int arrows = 0;
    // Goes through the steps from first to last, not just the current one. kind() is tested before
    // the cast, which is valid for Movie clips only. With several hands alive, arrows counts them
    // and pointer keeps the last.
    for (const CGuideStep& s : g->steps)
        for (const auto& c : s.clips)
            if (c->kind() == CGuide::Kind::Movie && static_cast<const CGuideMovie&>(*c).obj) {
                ++arrows;
                j["pointer"] = pixels(static_cast<const CGuideMovie&>(*c).obj.get());
            }
    j["arrows"] = arrows;
    return j;
}

}  // namespace

void registerGuideScriptCommands() {
    // Events out of order, for tests.
    ScriptRunner::add({"guide-event", {ScriptArg::integer("ID", 0, 7)}, "the island reports tutorial event ID",
                       [](ScriptArgs& a, std::string&) {
                           if (CGuideClip::inst) CGuideClip::inst->checkFinish(a.integer(0));
                           return true;
                       }});
    ScriptRunner::registerDumpSection("guide", guideJson);
}

}  // namespace vp
