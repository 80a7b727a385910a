/*
 * Fills a help pop-up with five text lines and opens it; create() sets the fixed texts on first
 * use, and each opening chooses the fourth line again, because land may have been bought since.
 */
#include "game/island/UIIslandHelp.h"

#include "engine/ui/Prefab.h"
#include "game/data/Language.h"
#include "game/screens/ScreenPop.h"
#include "game/shell/NetLiving.h"

using eng::ui::objOf;
using eng::ui::partOf;

namespace {
// Nine blocks are checked, and one missing from the list counts as locked: seven entries of 1 give
// true at b = 7. A null player gives false, so the income line is shown.
bool someLandLocked(const NetLiving* net) {
    if (!net) return false;
    const auto& owned = static_cast<const std::vector<int>&>(net->userData.islandBuy);
    for (size_t b = 0; b < 9; ++b)
        if (b >= owned.size() || owned[b] != 1) return true;
    return false;
}
}  // namespace

void UIIslandHelp::create() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* r = gameObject();
    txtTitle = partOf<eng::ui::Text>(r, "txtTitle");
    // Pointers to the members let one loop bind txtHelp1 to txtHelp5 and another give them texts
    // 1511 to 1515.
    eng::Ref<eng::ui::Text>* lines[] = {&txtHelp1, &txtHelp2, &txtHelp3, &txtHelp4, &txtHelp5};
    for (int i = 0; i < 5; ++i) *lines[i] = partOf<eng::ui::Text>(r, "txtHelp" + std::to_string(i + 1));
    btnClose = partOf<eng::ui::Button>(r, "btnClose");
    body = objOf(r, "body");
    if (btnClose) btnClose->addListener([this] { onClose(); });
    if (txtTitle) txtTitle->setText(Language::GetLang(1510));
    for (int i = 0; i < 5; ++i)
        if (*lines[i]) (*lines[i])->setText(Language::GetLang(1511 + i));
}

void UIIslandHelp::InitIslandHelp(NetLiving* net) {
    create();
    hero = net;
    // The land line only while there is land to buy; otherwise it says how income is collected.
    if (txtHelp4) txtHelp4->setText(Language::GetLang(someLandLocked(net) ? 1514 : 1526));
    ScreenPop::open(gameObject(), body.get());
}

void UIIslandHelp::onClose() {
    if (gameObject()->activeSelf()) ScreenPop::close(gameObject(), body.get());
}
