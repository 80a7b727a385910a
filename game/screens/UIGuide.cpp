/*
 * Presents one skill from the store table and holds the level while it does. OnShowData stops the
 * level's time, fills the panel and pops it open; onClose shrinks it, and finishClose then resumes
 * the level and hides the panel. The anim_ field links the two halves: it is nonzero while the
 * body moves, and onClose does nothing until it is back to 0.
 */
#include "game/screens/UIGuide.h"

#include "engine/core/Time.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIGameObjList.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }

// Gives an empty Ref when the index is outside the list or the part has no T, so callers test each
// control before using it.
template <class T>
eng::Ref<T> element(UIGameObjList& list, int i) {
    eng::GameObject* g = list.Get_GameObj(i);
    return eng::Ref<T>(g ? g->getComponent<T>() : nullptr);
}
}  // namespace

void UIGuide::bind() {
    if (bound_) return;
    bound_ = true;
    UIGameObjList* list = getComponent<UIGameObjList>();
    if (!list) return;
    // The numbers are positions in the prefab's list, so reordering that list means changing them
    // here too.
    tTitle = element<eng::ui::Text>(*list, 0);
    imgBg = element<eng::ui::Image>(*list, 1);
    imgIcon = element<eng::ui::Image>(*list, 2);
    imgPicture = element<eng::ui::Image>(*list, 3);
    tDesc = element<eng::ui::Text>(*list, 4);
    btnClose = element<eng::ui::Button>(*list, 5);
    tButton = element<eng::ui::Text>(*list, 6);
    body = eng::Ref<eng::GameObject>(list->Get_GameObj(7));
    tMsg = element<eng::ui::Text>(*list, 8);
    if (btnClose) btnClose->addListener([this] { onClose(); });
    Fun::OnCheckUIScale(transform());
}

void UIGuide::OnShowData(NetLiving* player, int index) {
    bind();
    nIndex = index;
    if (MVVoxModel* vox = levelController()) vox->stopTime();
    if (tButton) tButton->setText(Language::GetLang(2609));
    if (tMsg) tMsg->setText(Language::GetLang(2615));
    const ConfigTables* t = player ? player->tbl() : nullptr;
    if (const storeXML* row = t ? t->stroeXMLDict.tryGet(index) : nullptr) {
        if (tTitle) tTitle->setText(row->name);
        if (imgBg) imgBg->color = Fun::StrToColor(row->sIconColor, 255);
        if (tDesc) tDesc->setText(row->desc1);
        if (imgIcon) imgIcon->setSprite(eng::ui::loadSprite("images/comm/store/" + row->sIcon));
    }
    // Picked by index alone, without the table row: index 3 loads "images/comm/store/skill_3".
    if (imgPicture) imgPicture->setSprite(eng::ui::loadSprite("images/comm/store/skill_" + std::to_string(index)));
    // Set before the call, so the callback that clears it always runs after.
    anim_ = 1;
    eng::Ref<UIGuide> self(this);
    ScreenPop::open(gameObject(), body.get(), true, [self] {
        if (UIGuide* g = self.get()) g->anim_ = 0;
    });
}

void UIGuide::onClose() {
    // Taps during the growing or shrinking are dropped, so a double tap can't run finishClose
    // twice.
    if (anim_ != 0 || !shown()) return;
    anim_ = -1;
    eng::Ref<UIGuide> self(this);
    ScreenPop::popOut(gameObject(), body.get(), [self] {
        if (UIGuide* g = self.get()) {
            g->anim_ = 0;
            g->finishClose();
        }
    });
}

void UIGuide::finishClose() {
    if (imgIcon) imgIcon->setSprite(std::shared_ptr<eng::ui::Sprite>());
    if (imgPicture) imgPicture->setSprite(std::shared_ptr<eng::ui::Sprite>());
    if (UIMain* ui = UIMain::inst) ui->skillMeunStat = 1;
    // Pairs with the stopTime in OnShowData; leaving it out would keep the level stopped after the
    // panel is gone.
    if (MVVoxModel* vox = levelController()) vox->continueTime();
    gameObject()->setActive(false);
}

void UIGuide::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIGuide", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIGuide>();
    });
}
