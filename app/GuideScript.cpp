/*
 * Lets a script feed tutorial events to the CGuideClip singleton and see the result in a dump. The
 * event command calls checkFinish directly, and guideJson reads the steps, mask and text from the
 * same instance. Without an instance the section is null.
 */
#include "app/GuideScript.h"

#include "app/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "game/guide/CGuideClip.h"
#include "game/guide/CGuideImage.h"

namespace vp {
namespace {

nlohmann::ordered_json guideJson() {
    nlohmann::ordered_json j;
    const CGuideClip* g = CGuideClip::inst;
    if (!g) return j;
    j["built"] = !g->steps.empty();
    j["nowStep"] = g->nowStep;
    j["heroStep"] = g->heroStep;
    j["loading"] = g->guildLoading;
    const CGuideImage* mask = g->back.get();
    const bool spot = mask && mask->gameObject()->activeInHierarchy();
    // Null while the mask is missing or hidden, which differs from a spotlight of size zero.
    j["spotlight"] = spot ? nlohmann::ordered_json{{"center", {mask->Center.x, mask->Center.y}},
                                                    {"size", {mask->Size.x, mask->Size.y}},
                                                    {"radius", mask->radius}}
                          : nlohmann::ordered_json();
    j["front"] = g->front && g->front->activeInHierarchy();
    j["text"] = g->readmeObj && g->readmeObj->activeInHierarchy() && g->readmetext ? g->readmetext->plainText() : "";
    // Counts movie clips that have an object, over all steps and not just the current one. The
    // kind test has to come before the static_cast, which checks nothing itself.
    int arrows = 0;
    for (const CGuideStep& s : g->steps)
        for (const auto& c : s.clips)
            if (c->kind() == CGuide::Kind::Movie && static_cast<const CGuideMovie&>(*c).obj) ++arrows;
    j["arrows"] = arrows;
    return j;
}

}  // namespace

void registerGuideScriptCommands() {
    // Events out of order, for tests.
    ScriptRunner::add({"guide-event", {ScriptArg::integer("ID", 0, 7)}, "the island reports tutorial event ID",
                       [](ScriptArgs& a, std::string&) {
                           // Without a guide the event is dropped and the command still succeeds.
                           if (CGuideClip::inst) CGuideClip::inst->checkFinish(a.integer(0));
                           return true;
                       }});
    ScriptRunner::registerDumpSection("guide", guideJson);
}

}  // namespace vp
