/*
 * Reports the store, skin and free-reward screens as JSON for the script runner's dumps. Each
 * section function finds its screen through UIMain and reads mostly the labels, buttons and
 * visibility flags on it, so a dump reflects the interface more than the saved data. The small
 * helpers at the top absorb null references, and the advert icon has one function shared by two of
 * the sections. Nothing here changes the game.
 */
#include "app/EconomyScript.h"

#include "app/ScriptRunner.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/screens/OneSkinCon.h"
#include "game/screens/OneStoreItem.h"
#include "game/screens/UIFree.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIScrollViewTest.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

using Json = nlohmann::ordered_json;

// A missing label and an empty one both give "", so the dump can't tell them apart.
std::string textOf(const eng::Ref<eng::ui::Text>& t) { return t ? t->plainText() : std::string(); }
bool shown(const eng::GameObject* g) { return g && g->activeInHierarchy(); }
// Takes a reference to a component and asks the object it sits on; shownObj does the same for a
// reference to the object itself. An empty reference counts as not shown in both.
template <class T>
bool shownRef(const eng::Ref<T>& r) {
    return r && shown(r->gameObject());
}
bool shownObj(const eng::Ref<eng::GameObject>& r) { return shown(r.get()); }

// Without a UIMain or a store screen the result stays a default JSON value, which dumps as null.
// The other sections do the same, so null means "no such screen" and "shown": false means the
// screen exists but is closed.
Json storeJson() {
    Json j;
    UIStore* s = UIMain::inst ? UIMain::inst->uiStore.get() : nullptr;
    if (!s) return j;
    j["shown"] = s->isShown();
    j["nOpenStat"] = s->nOpenStat;
    j["nIsBuyItem"] = s->nIsBuyItem;
    // The field tZsNum is the reward here but the price on a row below, so the member's name alone
    // doesn't tell its meaning.
    j["reward"] = textOf(s->tZsNum);
    j["videosLeft"] = textOf(s->tCsNum);
    Json rows = Json::array();
    for (OneStoreItem* r : s->rows()) {
        Json row;
        row["id"] = r->gameObject()->name;
        // Rows come in two shapes: with store data they have name, price and so on, without it
        // just id, empty and text. A reader should look at "empty" first.
        row["empty"] = !r->xStoreXml.has_value();
        if (r->xStoreXml) {
            row["name"] = textOf(r->djname);
            row["quantity"] = textOf(r->tNumText);
            row["price"] = textOf(r->tZsNum);
            row["owned"] = textOf(r->tNowNum);
            // Also false when the row has no button.
            row["canBuy"] = r->bBuyBut && r->bBuyBut->interactable();
            row["canAdd"] = r->canAddOne();
            row["priceShown"] = shownObj(r->oLuckObj);
            row["lock"] = textOf(r->tLuckText);
        } else {
            row["text"] = textOf(r->tJqTxt);
        }
        rows.push_back(row);
    }
    j["rows"] = rows;
    return j;
}

// A missing icon gives null, so the parent section keeps its "ad" or "freeAd" key either way.
Json adIconJson(const UIIconAD* ad) {
    Json j;
    if (!ad) return j;
    j["mustInteractable"] = ad->mustInteractable;
    j["AdReady"] = ad->AdReady;
    j["waiting"] = shownObj(ad->childTrm);
    j["seconds"] = textOf(ad->txtAdSec);
    j["interactable"] = ad->btnAd && ad->btnAd->interactable();
    return j;
}

Json skinJson() {
    Json j;
    UISkinCon* s = UIMain::inst ? UIMain::inst->uiskincon.get() : nullptr;
    if (!s) return j;
    j["shown"] = s->isShown();
    j["diamond"] = textOf(s->tDiamondNum);
    OneSkinCon* sel = s->nowSelectSkin.get();
    // -1 stands for no selection as well as for a selected cell without skin data.
    j["selected"] = sel && sel->skinxml ? sel->skinxml->id : -1;
    j["luckDesc"] = textOf(s->tLuckDesc);
    j["use"] = shownRef(s->bUseBut);
    j["buy"] = shownRef(s->bBuyBut);
    j["buyInteractable"] = s->bBuyBut && s->bBuyBut->interactable();
    j["price"] = textOf(s->tBuyText);
    // The model is tested first, so it wins if both previews are visible.
    j["preview"] = shownObj(s->gVoxModel) ? "model" : shownObj(s->gPaoTai) ? "launcher" : "none";
    // The launcher the level shows.
    if (gameRoot::inst)
        if (const MVVoxModel* vox = gameRoot::inst->voxModel.get()) j["launcher"] = vox->beVoxelShooter;
    j["freeReward"] = textOf(s->tZsNum);
    j["videosLeft"] = textOf(s->tHdNum);
    j["freeDot"] = shownObj(s->freeHong);
    j["freeAd"] = adIconJson(s->freeAdIcon.get());
    // The three page keys are left out altogether when there is no scroll view.
    if (UIScrollViewTest* p = s->uiScrollView.get()) {
        j["page"] = p->currentPage;
        j["pageCount"] = p->pageCount;
        j["pageMoving"] = p->bMove;
    }
    Json cells = Json::array();
    for (OneSkinCon* c : s->cells()) {
        Json cj;
        cj["id"] = c->skinxml->id;
        // The page is the name of the cell's parent object, or empty for a cell without a parent.
        cj["page"] = c->transform().parent() ? c->transform().parent()->gameObject()->name : "";
        // Reads the cell's own active flag, unlike the other visibility fields, which go by the
        // whole hierarchy.
        cj["shown"] = c->gameObject()->activeSelf();
        cj["owned"] = c->owned();
        // Derived from the image having any material set; which material it is isn't checked.
        cj["grey"] = c->rawimg && c->rawimg->material != nullptr;
        cj["inUse"] = shownObj(c->useskin);
        cj["new"] = shownObj(c->newskin);
        // The text is reported only while the lock tag is visible, so words left in a hidden label
        // don't make a cell look locked.
        cj["lock"] = shownObj(c->lockTag) && c->txtLock ? c->txtLock->plainText() : std::string();
        cells.push_back(cj);
    }
    j["cells"] = cells;
    return j;
}

// The section is about UIFree, but lobbyDot is read from UIMain, where the marker for this screen
// lives.
Json freeJson() {
    Json j;
    UIFree* f = UIMain::inst ? UIMain::inst->uiFree.get() : nullptr;
    if (!f) return j;
    j["shown"] = f->isShown();
    j["amount"] = textOf(f->txtDiamond);
    j["readme"] = textOf(f->txtDiamondReadme);
    j["badge"] = shownObj(f->imgNum);
    j["count"] = textOf(f->txtNum);
    j["ad"] = adIconJson(f->btnAdIcon.get());
    j["lobbyDot"] = UIMain::inst && shownObj(UIMain::inst->newFree);
    return j;
}

}  // namespace

// The functions themselves are registered, not their results, so the screens need not exist yet at
// this point.
void registerEconomyScriptCommands() {
    ScriptRunner::registerDumpSection("UIStore", storeJson);
    ScriptRunner::registerDumpSection("UISkinCon", skinJson);
    ScriptRunner::registerDumpSection("UIFree", freeJson);
}

}  // namespace vp
