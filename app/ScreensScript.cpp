#include "app/ScreensScript.h"

#include <cstdlib>

#include "app/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIProg.h"

namespace vp {
namespace {

bool partShown(const std::string& name) {
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots())
        if (eng::GameObject* g = eng::ui::findPart(c->gameObject(), name); g && g->activeInHierarchy()) return true;
    return false;
}

std::string textOf(const eng::Ref<eng::ui::Text>& t) { return t ? t->plainText() : std::string(); }

// wait-shown NAME [TIMEOUT] / wait-hidden NAME [TIMEOUT]
void registerWait(const char* command, bool wantShown) {
    ScriptRunner::registerCommand(command, [wantShown](const std::vector<std::string>& a, std::string& err) {
        if (a.empty() || a.size() > 2) {
            err = "expects NAME [TIMEOUT]";
            return false;
        }
        const std::string name = a[0];
        const double timeout = a.size() > 1 ? std::atof(a[1].c_str()) : 30.0;
        ScriptRunner::waitUntil([name, wantShown] { return partShown(name) == wantShown; }, timeout,
                                "UI part " + name + (wantShown ? " shown" : " hidden"));
        return true;
    });
}

nlohmann::ordered_json hudJson() {
    nlohmann::ordered_json j;
    UIMain* ui = UIMain::inst;
    if (!ui) return j;
    j["cameraStat"] = ui->cameraStat();
    j["skillMeunStat"] = ui->skillMeunStat;
    j["toolStat"] = ui->toolStat;
    j["backMouseDown"] = ui->backMouseDown;
    j["backMouseDownNo"] = ui->backMouseDownNo;
    j["scoreNow"] = ui->scoreNow;
    j["grade"] = ui->sOldScoreStr;
    j["progLv"] = ui->progLv;
    j["time"] = textOf(ui->haveTimeText);
    j["score"] = textOf(ui->scoreText);
    j["title"] = textOf(ui->txtLv);
    j["lobbyLevel"] = textOf(ui->lvText);
    j["hint"] = textOf(ui->clickBeginText);
    nlohmann::ordered_json segs = nlohmann::ordered_json::array();
    for (const auto& p : ui->progList) {
        const UIProg* s = p.get();
        if (!s || !s->gameObject()->activeSelf()) continue;
        segs.push_back({{"width", s->iMax}, {"prog", s->lastprog}});
    }
    j["segments"] = segs;
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (const auto& [id, ref] : ui->szSkillTransform)
        if (eng::GameObject* b = ref.get(); b && b->activeSelf()) skills.push_back(id);
    j["skills"] = skills;
    if (const UIMenu* m = ui->uiMenu.get()) {
        nlohmann::ordered_json mj;
        mj["shown"] = m->gameObject()->activeSelf();
        mj["lastLv"] = m->lastLv;
        mj["showrelife"] = m->showrelife;
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        for (const auto& k : m->keyImg) keys.push_back(k ? k->fillAmount : 0.0f);
        mj["keys"] = keys;
        j["menu"] = mj;
    }
    return j;
}

}  // namespace

void registerScreensScriptCommands() {
    registerWait("wait-shown", true);
    registerWait("wait-hidden", false);
    ScriptRunner::registerDumpSection("hud", hudJson);
}

}  // namespace vp
