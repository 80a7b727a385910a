/*
 * Lets scripts inspect the gallery and the player's own models, and add or delete such models. One
 * dump section reads the gallery screen, with its tabs, tiles and opened model; the other reads
 * the PlayerModels store and joins each entry with its level row and grade. The two commands go
 * through UIFavorite where they can, so a script takes the same path as the interface, and their
 * effect can be checked in both sections.
 */
#include "app/GalleryScript.h"

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/gallery/FavoriteToggleChange.h"
#include "game/gallery/UIFavorite.h"
#include "game/gallery/UIFavoriteOne.h"
#include "game/data/ConfigTables.h"
#include "game/level/PlayerModels.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

// A null object counts as not active, so callers can pass optional parts unchecked.
bool active(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

// Returns null JSON when there is no gallery screen. When the gallery exists but is closed,
// "shown" is false and the other keys are still filled.
nlohmann::ordered_json galleryJson() {
    nlohmann::ordered_json j;
    const UIFavorite* fav = UIMain::inst ? UIMain::inst->uiFavorite.get() : nullptr;
    if (!fav) return j;
    j["shown"] = fav->gameObject()->activeInHierarchy();
    j["tab"] = fav->nowType;
    j["showIdx"] = fav->showIdx;
    j["adIdx"] = fav->adIdx;
    nlohmann::ordered_json tabs = nlohmann::ordered_json::array();
    // Entries with an empty reference are skipped, so the list can be shorter than the dictionary;
    // "type" carries the key that identifies each tab.
    for (const auto& [k, ref] : fav->favoriteClassDict) {
        const FavoriteToggleChange* t = ref.get();
        if (!t) continue;
        tabs.push_back({{"type", k},
                        {"now", t->favNow},
                        {"max", t->favMax},
                        {"on", t->m_Toggle && t->m_Toggle->isOn()},
                        {"badge", t->newIcon && t->newIcon->activeSelf()}});
    }
    j["tabs"] = tabs;
    j["order"] = fav->allShowData;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    // Uses find because the gallery is const here and a dump must not insert an entry. A tab
    // without data gives an empty "levels" array.
    if (auto it = fav->favTypeDataList.find(fav->nowType); it != fav->favTypeDataList.end())
        for (const FavoriteSortData& d : it->second)
            levels.push_back({{"idx", d.idx}, {"showlevel", d.showlevel}, {"hide", d.hide}});
    j["levels"] = levels;
    j["viewable"] = fav->szNowTabList;
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    // Tiles that are not active are left out, so a position in this list isn't a position in
    // oneNowList; use "idx" to identify a tile.
    for (const auto& ref : fav->oneNowList) {
        const UIFavoriteOne* one = ref.get();
        if (!one || !one->gameObject()->activeInHierarchy()) continue;
        // Both conditions are needed: locklevel 5 with hidebuy 0 is locked, locklevel 5 with
        // hidebuy 1 is not, and locklevel 0 never is.
        const bool locked = one->locklevel > 0 && one->hidebuy == 0;
        tiles.push_back({{"idx", one->idx},
                         {"name", one->tModelName ? one->tModelName->plainText() : std::string()},
                         {"locked", locked},
                         {"new", active(one->newIcon.get())},
                         {"grade", active(one->tPingJi ? one->tPingJi->gameObject() : nullptr)},
                         {"picture", one->imgHead && one->imgHead->enabled()}});
    }
    j["tiles"] = tiles;
    j["none"] = fav->txtNone && fav->txtNone->gameObject()->activeInHierarchy();
    // The "view" key exists only while a model is selected, that is while showIdx is above 0.
    if (fav->showIdx > 0) {
        j["view"] = {{"name", fav->tModelName ? fav->tModelName->plainText() : std::string()},
                     {"score", fav->btnVoxShowScore ? fav->btnVoxShowScore->plainText() : std::string()},
                     {"cubes", fav->tTextKuaiShu ? fav->tTextKuaiShu->plainText() : std::string()},
                     {"next", fav->btnVoxShowNext && fav->btnVoxShowNext->gameObject()->activeInHierarchy()},
                     {"renaming", fav->renaming()}};
        // Must follow the assignment of "view", which would otherwise overwrite the nested key.
        // The text and focus are added only during a rename, so the presence of "field" also tells
        // that one is going on.
        if (const eng::ui::InputField* f = fav->renameField.get(); f && fav->renaming())
            j["view"]["field"] = {{"text", f->text()}, {"focused", f->isFocused()}};
    }
    return j;
}

// Count, bytes and the entries come straight from PlayerModels and are reported even without a
// game root. The game-side keys are added per model where their source exists.
nlohmann::ordered_json myModelsJson() {
    nlohmann::ordered_json j;
    NetLiving* p = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
    j["count"] = PlayerModels::entries().size();
    j["bytes"] = PlayerModels::bytesUsed();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlayerModels::Entry& e : PlayerModels::entries()) {
        nlohmann::ordered_json m = {{"level", e.level()}, {"name", e.name},   {"size", {e.sx, e.sy, e.sz}},
                                    {"cubes", e.cubes},   {"factor", e.factor}, {"bytes", e.bytes}};
        // A model whose level has no row in the table simply lacks these four keys, which tells a
        // missing row apart from one holding zeros.
        if (const levelXML* row = gameRoot::inst ? gameRoot::inst->levelXMLDict.tryGet(e.level()) : nullptr) {
            m["npc"] = row->npc;
            m["longtime"] = row->longtime;
            m["maxscore"] = row->nMaxSorce;
            m["scale"] = row->scale;
        }
        // Left out, not zero, when there is no player.
        if (p) m["grade"] = p->GetLevelGrade(e.level(), false);
        list.push_back(m);
    }
    j["models"] = list;
    return j;
}

}  // namespace

// Handlers here report failure with a comma expression: it fills err and then returns false in one
// statement.
void registerGalleryScriptCommands() {
    using A = ScriptArg;
    ScriptRunner::registerDumpSection("UIFavorite", galleryJson);
    ScriptRunner::registerDumpSection("myModels", myModelsJson);
    ScriptRunner::add({"mymodels-add", {A::text("FILE")},
                       "add a .vox file to \"My models\" as a drop on the window does; logs \"my model FILE: level N\" or \"my model FILE: refused CODE\"",
                       [](ScriptArgs& a, std::string& err) {
                           // Both parts matter: the root can exist while its tables are still
                           // loading, and adding a model has to wait until that has finished.
                           if (!gameRoot::inst || !gameRoot::inst->loadFinished) return err = "the game has not loaded", false;
                           // A refused file is an outcome, not a script error: the handler returns
                           // true either way and the log line carries the level or the refusal
                           // code. A script can therefore go on after trying a bad file.
                           const PlayerModels::AddResult r = UIFavorite::AddModelFile(a.text(0));
                           if (r.error == PlayerModels::AddError::None)
                               eng::Log::info("my model " + a.text(0) + ": level " + std::to_string(r.level));
                           else
                               eng::Log::info("my model " + a.text(0) + ": refused " + PlayerModels::errorName(r.error));
                           return true;
                       }});
    ScriptRunner::add({"mymodels-delete", {A::integer("LEVEL")}, "delete the player's model of that level, its picture and result",
                       [](ScriptArgs& a, std::string& err) {
                           // A non-null player also proves that gameRoot::inst is set, which the
                           // fallback below relies on when it dereferences it.
                           NetLiving* p = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
                           if (!p) return err = "no player", false;
                           // With a gallery screen the deletion goes through it, so the screen
                           // takes part in the change. Without one the model is removed from the
                           // store directly.
                           if (UIFavorite* fav = UIMain::inst ? UIMain::inst->uiFavorite.get() : nullptr) {
                               if (!fav->deleteModel(a.integer(0))) return err = "no such model", false;
                           } else if (!PlayerModels::remove(a.integer(0), *gameRoot::inst, p->userData)) {
                               return err = "no such model", false;
                           } else {
                               // Belongs to the fallback path alone and runs only after a
                               // successful removal; an unknown level returns earlier and saves
                               // nothing.
                               gameRoot::inst->saveData();
                           }
                           return true;
                       }});
}

}  // namespace vp
