/*
 * Reports the gallery's state as one JSON dump section, read from the UIFavorite singleton when a
 * dump asks for it. The function goes from the tabs to the selected tab's level list and then to
 * the active tiles, so a script can compare the data with what is on screen. Without a gallery
 * instance the section is null.
 */
#include "app/GalleryScript.h"

#include "app/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "game/gallery/FavoriteToggleChange.h"
#include "game/gallery/UIFavorite.h"
#include "game/gallery/UIFavoriteOne.h"

namespace vp {
namespace {

bool active(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

nlohmann::ordered_json galleryJson() {
    nlohmann::ordered_json j;
    const UIFavorite* fav = UIFavorite::inst;
    if (!fav) return j;
    j["shown"] = fav->gameObject()->activeInHierarchy();
    j["tab"] = fav->nowType;
    j["showIdx"] = fav->showIdx;
    j["adIdx"] = fav->adIdx;
    // Made an array up front so that having no tabs gives [] and not null.
    nlohmann::ordered_json tabs = nlohmann::ordered_json::array();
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
    // A selected tab without an entry in the map simply gives an empty list.
    if (auto it = fav->favTypeDataList.find(fav->nowType); it != fav->favTypeDataList.end())
        for (const FavoriteSortData& d : it->second)
            levels.push_back({{"idx", d.idx}, {"showlevel", d.showlevel}, {"hide", d.hide}});
    j["levels"] = levels;
    j["viewable"] = fav->szNowTabList;
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (const auto& ref : fav->oneNowList) {
        const UIFavoriteOne* one = ref.get();
        // Inactive tiles are passed over, so the array length is the number of tiles active now.
        if (!one || !one->gameObject()->activeInHierarchy()) continue;
        // Both conditions count: locklevel 5 with hidebuy 0 is locked, while locklevel 5 with
        // hidebuy 1, or locklevel 0, is not.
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
    // The view key exists only while showIdx is above 0; its text entries fall back to empty
    // strings.
    if (fav->showIdx > 0) {
        j["view"] = {{"name", fav->tModelName ? fav->tModelName->plainText() : std::string()},
                     {"score", fav->btnVoxShowScore ? fav->btnVoxShowScore->plainText() : std::string()},
                     {"cubes", fav->tTextKuaiShu ? fav->tTextKuaiShu->plainText() : std::string()},
                     {"next", fav->btnVoxShowNext && fav->btnVoxShowNext->gameObject()->activeInHierarchy()}};
    }
    return j;
}

}  // namespace

void registerGalleryScriptCommands() { ScriptRunner::registerDumpSection("UIFavorite", galleryJson); }

}  // namespace vp
