/*
 * Lets a script set up and inspect the chest, sign-in and settings screens. Two commands act on
 * the game, one seeding the chest draw and one moving the game clock; three dump functions read
 * the live screens through UIMain::inst and write their state as JSON. Each dump function returns
 * a null JSON value while the hub or its screen is absent, so a dump taken early simply has
 * nothing there. ScriptRunner knows none of this until registerRewardScreensScriptCommands has
 * run.
 */
#include "app/RewardScreensScript.h"

#include "app/ScriptRunner.h"
#include "engine/render/FpsMeter.h"
#include "engine/render/Screen.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIBoxOne.h"
#include "game/screens/UIMain.h"
#include "game/screens/UISetup.h"
#include "game/screens/UISign.h"
#include "game/screens/UISignOne.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

using Json = nlohmann::ordered_json;

// Asks for the whole chain of parents, so a button switched on inside a closed screen reads false.
// An unset reference reads false too.
template <class T>
bool shownPart(const eng::Ref<T>& c) {
    const T* p = c.get();
    return p && p->gameObject()->activeInHierarchy();
}
bool shownObj(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }
std::string textOf(const eng::Ref<eng::ui::Text>& t) { return t ? t->plainText() : std::string(); }

Json boxJson() {
    Json j;
    const UIBox* b = UIMain::inst ? UIMain::inst->uiBox.get() : nullptr;
    if (!b) return j;
    const NetLiving* hero = b->hero.get();
    // The prize table is reached through the player. Without a player the chests are still listed,
    // but without their prize fields, and "keys" reads 0.
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    j["shown"] = b->gameObject()->activeSelf();
    j["keys"] = hero ? hero->userData.keynum : 0;
    j["keysShown"] = b->keysShown();
    j["rollHightItem"] = b->rollHightItem;
    j["rBoxItem"] = b->rBoxItem;
    j["isoverGetisland"] = b->isoverGetisland;
    j["diamond"] = textOf(b->txtDiamond);
    j["grandPrizeShown"] = shownObj(b->zuigao);
    Json chests = Json::array();
    for (const auto& ref : b->boxList) {
        const UIBoxOne* one = ref.get();
        if (!one) continue;
        Json c;
        c["name"] = one->gameObject()->name;
        c["id"] = one->id;
        c["opening"] = one->opening;
        c["opened"] = one->opened;
        c["count"] = textOf(one->txtItemnum);
        // Without a table, or with a negative id, the row is null and the three prize fields are
        // left out, so a reader of the dump must test for them.
        if (const boxXML* row = t && one->id >= 0 ? t->boxXMLDict.tryGet(one->id) : nullptr) {
            c["rewardtype"] = row->rewardtype;
            c["rewardid"] = row->rewardid;
            c["data"] = row->data;
        }
        chests.push_back(c);
    }
    j["chests"] = chests;
    j["buttons"] = {{"btnAd", shownPart(b->btnAd)},
                    {"btnBuy", shownPart(b->btnBuy)},
                    {"btnNo", shownPart(b->btnNo)},
                    {"btnNext", shownPart(b->btnNext)},
                    {"txtReadme", shownPart(b->txtReadme)}};
    return j;
}

Json signJson() {
    Json j;
    const UISign* s = UIMain::inst ? UIMain::inst->uiSign.get() : nullptr;
    if (!s) return j;
    j["shown"] = s->gameObject()->activeSelf();
    j["dayOpen"] = s->dayOpen();
    j["adOpen"] = s->adOpen();
    // A button that is not bound reads as not pressable.
    j["getInteractable"] = s->btnGet && s->btnGet->interactable();
    j["adInteractable"] = s->btnAd && s->btnAd->interactable();
    j["adText"] = textOf(s->btnAdText);
    Json days = Json::array();
    for (const auto& ref : s->signDays) {
        const UISignOne* d = ref.get();
        if (!d) continue;
        // "taken" comes from the mark on the day's card and not from the saved record, so it tells
        // what the card displays.
        days.push_back({{"day", textOf(d->dayText)},
                        {"amount", textOf(d->itemDesc)},
                        {"taken", d->buyTransform && d->buyTransform->activeSelf()},
                        {"today", d->today}});
    }
    j["days"] = days;
    if (UIMain* ui = UIMain::inst) j["newIconSign"] = ui->newIconSign && ui->newIconSign->activeSelf();
    return j;
}

Json setupJson() {
    Json j;
    const UISetup* s = UIMain::inst ? UIMain::inst->uiSetup.get() : nullptr;
    if (!s) return j;
    j["shown"] = s->gameObject()->activeSelf();
    j["nOpenStat"] = s->nOpenStat;
    Json sw;
    // The list holds addresses of the references, hence the two steps: b->get() tests for a
    // button, then *b reaches its object. activeSelf ignores the parents, so the switches can be
    // read while the settings screen is closed.
    for (auto [name, b] : {std::pair{"btnSoundClose", &s->btnSoundClose}, {"btnSoundOpen", &s->btnSoundOpen},
                           {"btnVibrateClose", &s->btnVibrateClose}, {"btnVibrateOpen", &s->btnVibrateOpen},
                           {"btnQualityClose", &s->btnQualityClose}, {"btnQualityOpen", &s->btnQualityOpen}})
        sw[name] = b->get() && (*b)->gameObject()->activeSelf();
    j["switches"] = sw;
    j["qualityLevel"] = eng::QualitySettings::GetQualityLevel();
    const eng::FpsMeter* meter = gameRoot::inst ? gameRoot::inst->fps.get() : nullptr;
    j["fpsCounter"] = meter && meter->show;
    return j;
}

}  // namespace

void registerRewardScreensScriptCommands() {
    ScriptRunner::add({"box-seed", {ScriptArg::integer("N")}, "seed the chest draw", [](ScriptArgs& a, std::string&) {
                           // The cast wraps a negative N: with a 32-bit unsigned, -1 seeds
                           // 4294967295.
                           UIBox::Rng().seed(static_cast<unsigned>(a.integer(0)));
                           return true;
                       }});
    ScriptRunner::add({"clock-days", {ScriptArg::integer("N")}, "move the game's clock N days on", [](ScriptArgs& a, std::string&) {
                           // Counted from the present game time in seconds: 2 adds 172800, and a
                           // negative N goes back.
                           Fun::SetClockOverride(Fun::Now().AddSeconds(static_cast<double>(a.integer(0)) * 86400.0));
                           return true;
                       }});
    ScriptRunner::registerDumpSection("UIBox", boxJson);
    ScriptRunner::registerDumpSection("UISign", signJson);
    ScriptRunner::registerDumpSection("UISetup", setupJson);
}

}  // namespace vp
