#include "game/screens/UIVrMain.h"

#include "engine/platform/ArSession.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/ScreenPop.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }
// In the camera's picture the model stands on the real table, not on the game's ground.
void showGround(bool on) {
    eng::GameObject* game = gameRoot::inst ? gameRoot::inst->game.get() : nullptr;
    if (eng::Transform* g = game ? game->transform.find("Ground") : nullptr) g->gameObject()->setActive(on);
}
}  // namespace

void UIVrMain::bind() {
    if (bound_) return;
    bound_ = true;
    btnPut = eng::ui::partOf<eng::ui::Button>(gameObject(), "btnPut");
    btnReturn = eng::ui::partOf<eng::ui::Button>(gameObject(), "btnReturn");
    if (btnPut) btnPut->addListener([this] { onPut(); });
    if (btnReturn) btnReturn->addListener([this] { onReturn(); });
}

void UIVrMain::InitVrUI(NetLiving* player) {
    (void)player;
    bind();
    if (btnPut) btnPut->gameObject()->setActive(true);
    gameObject()->setActive(true);
    gameRoot::playUiSound("uiopen");
    // The desktop's camera image is a still picture of a room; the model stands on its table.
    if (MVVoxModel* vox = levelController()) {
        auto picture = eng::ui::loadSprite("images/comm/ar/room");
        eng::ArSession::start(vox->transform().position(), viewDistance, picture ? picture->texture : nullptr);
        showGround(false);
    }
}

// The model is placed: from now on a press fires again.
void UIVrMain::onPut() {
    if (btnPut) btnPut->gameObject()->setActive(false);
    if (MVVoxModel* vox = levelController()) vox->arPut();
}

void UIVrMain::onReturn() {
    gameObject()->setActive(false);
    eng::ArSession::stop();
    showGround(true);
    if (MVVoxModel* vox = levelController()) vox->arEnd();
    gameRoot::playUiSound("uiclose");
}

void UIVrMain::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIVrMain", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIVrMain>();
    });
}
