/*
 * Looks up the tab's widgets by name once, fills them for a class, and keeps the pictures and
 * outline in step with the toggle. A change of the toggle comes in through its listener, which
 * redraws the tab and passes the change to the gallery. Code that sets the toggle without
 * notifying has to call applyLook itself, as the setup here does.
 */
#include "game/gallery/FavoriteToggleChange.h"

#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/gallery/UIFavorite.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
}  // namespace

// Both start and initFavoriteToggle call this; without the guard the toggle would get a second
// listener and report each change twice.
void FavoriteToggleChange::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    m_Toggle = eng::Ref<eng::ui::Toggle>(root->getComponent<eng::ui::Toggle>());
    imgShow = partOf<eng::ui::Image>(root, "imgShow");
    imgDisable = partOf<eng::ui::Image>(root, "imgDisable");
    txtName = partOf<eng::ui::Text>(root, "txtName");
    txtNum = partOf<eng::ui::Text>(root, "txtNum");
    newIcon = objOf(root, "newIcon");
    if (m_Toggle) m_Toggle->onValueChanged.push_back([this](bool on) { onValueChanged(on); });
}

void FavoriteToggleChange::initFavoriteToggle(int ftype, const std::string& fname, int now, int max, bool ison) {
    bind();
    favType = ftype;
    favName = fname;
    favNow = now;
    favMax = max;
    if (txtName) txtName->setText(fname);
    if (txtNum) txtNum->setText(std::to_string(now) + "/" + std::to_string(max));
    if (imgShow) imgShow->setSprite(eng::ui::loadSprite("images/comm/favorite/" + std::to_string(ftype) + "_on"));
    if (imgDisable) imgDisable->setSprite(eng::ui::loadSprite("images/comm/favorite/" + std::to_string(ftype) + "_off"));
    // Set silently, because filling the tab is not a choice of class; applyLook below does the
    // redraw the listener would have done.
    if (m_Toggle) m_Toggle->setIsOnWithoutNotify(ison);
    idxList.clear();
    checkIcon();
    applyLook();
}

// Without a player the badge is hidden.
void FavoriteToggleChange::checkIcon() {
    NetLiving* p = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
    if (eng::GameObject* icon = newIcon.get()) icon->setActive(p && p->haveNew(favType));
}

void FavoriteToggleChange::newIconClear() {
    if (eng::GameObject* icon = newIcon.get()) icon->setActive(false);
}

void FavoriteToggleChange::applyLook() {
    const bool on = m_Toggle && m_Toggle->isOn();
    if (imgShow) imgShow->gameObject()->setActive(on);
    if (imgDisable) imgDisable->gameObject()->setActive(!on);
    if (txtName) txtName->outlineColor = on ? cOn : cOff;
}

void FavoriteToggleChange::start() {
    bind();
    applyLook();
}

// Ignored while the gallery is filling or its model view is open. Off changes are passed on as
// well as on changes, since the look must follow either.
void FavoriteToggleChange::onValueChanged(bool on) {
    UIFavorite* fav = UIFavorite::inst;
    if (!fav || !fav->inited) return;
    applyLook();
    fav->onTabChanged(*this, on);
}

void FavoriteToggleChange::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("FavoriteToggleChange",
                                       [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
                                           go->addComponent<FavoriteToggleChange>();
                                       });
}
