/*
 * Paints one gallery tile as open or locked and turns a click on it into a call on the gallery
 * screen. InitFavoriteOne reads locklevel, hidebuy and xml, so they must be set before it runs;
 * idx and type are read at click time. Clicks go through UIFavorite::inst to the model view,
 * unLock or doOne, and only the way to the view clears the new mark.
 */
#include "game/gallery/UIFavoriteOne.h"

#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/Language.h"
#include "game/data/levelXML.h"
#include "game/gallery/UIFavorite.h"
#include "game/level/PlayerModels.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }
// 0 stands for no player, no record or a recorded score of 0 alike.
int storedScore(int id) {
    NetLiving* p = player();
    const LevelData* d = p ? p->userData.scoreDicts.tryGet(id) : nullptr;
    return d ? d->score : 0;
}
}  // namespace

// Called on every InitFavoriteOne; the flag keeps a reused tile from gaining a second listener,
// which would run onClick twice per click.
void UIFavoriteOne::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    imgHead = partOf<eng::ui::RawImage>(root, "imgHead");
    tModelName = partOf<eng::ui::Text>(root, "tModelName");
    newIcon = objOf(root, "newIcon");
    tPingJi = partOf<eng::ui::Image>(root, "tPingJi");
    buttonClick = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
    buttonImage = eng::Ref<eng::ui::Image>(root->getComponent<eng::ui::Image>());
    hidTxt = partOf<eng::ui::Text>(root, "hidTxt");
    hidZuanshiTxt = partOf<eng::ui::Text>(root, "hidZuanshiTxt");
    if (buttonClick) buttonClick->addListener([this] { onClick(); });
}

void UIFavoriteOne::InitFavoriteOne(bool havenew) {
    bind();
    const bool locked = locklevel > 0;
    if (buttonImage) buttonImage->setSprite(eng::ui::loadSprite(locked ? "images/comm/xiaodibanH" : "images/comm/xiaodiban"));
    // Tiles are reused as the list scrolls: an open tile must not keep a locked one's name.
    if (hidTxt) {
        hidTxt->setText(locked && xml ? xml->name : std::string());
        // Kept from before the first fit, so a long name's fitted size never becomes the starting
        // size for the next name.
        if (!hidTxtSize_) hidTxtSize_ = hidTxt->fontSize;
        if (auto* rt = eng::ui::RectTransform::of(hidTxt->gameObject())) hidTxt->fitFontSize(rt->size().x, hidTxtSize_, hidTxtSize_ / 2);
    }
    eng::GameObject* badge = hidZuanshiTxt ? hidZuanshiTxt->gameObject()->transform.parent()->gameObject() : nullptr;
    // A locked tile with nonzero hidebuy takes the else branch: locked background, but no badge or
    // grey picture.
    if (locked && hidebuy == 0) {
        if (badge) badge->setActive(true);
        if (hidZuanshiTxt) hidZuanshiTxt->setText(Language::GetLang(1211));
        if (imgHead) imgHead->material = UIFavorite::inst ? UIFavorite::inst->matGray : eng::ui::greyMaterial();
        if (tModelName) tModelName->gameObject()->setActive(false);
    } else {
        if (badge) badge->setActive(false);
        if (imgHead) imgHead->material.reset();
        if (tModelName) tModelName->gameObject()->setActive(true);
        if (!locked && hidTxt) hidTxt->gameObject()->setActive(false);
    }
    if (eng::GameObject* icon = newIcon.get()) icon->setActive(havenew);
}

void UIFavoriteOne::onClick() {
    UIFavorite* fav = UIFavorite::inst;
    if (!fav) return;
    if (type == PlayerModels::kType) doIt();  // a player's own model opens its view, played or not
    else if (locklevel > 0 && hidebuy == 0) fav->unLock(idx);
    else if (locklevel > 0 && storedScore(idx) == 0) fav->doOne(idx);
    else doIt();
}

void UIFavoriteOne::doIt() {
    if (UIFavorite* fav = UIFavorite::inst) fav->showOne(idx);
    SetHongDian();
}

// Hiding the icon lasts only until the next InitFavoriteOne sets it from havenew, so the player
// object is told as well.
void UIFavoriteOne::SetHongDian() {
    if (eng::GameObject* icon = newIcon.get()) icon->setActive(false);
    if (NetLiving* p = player()) p->newShowVox(type, idx);
}

void UIFavoriteOne::IconDisable() {
    if (imgHead) imgHead->setEnabled(false);
}

void UIFavoriteOne::RegisterPrefab() {
    // Only attaches the component; the child widgets are looked up later, in bind.
    eng::ui::Prefab::registerComponent("UIFavoriteOne", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIFavoriteOne>();
    });
}
