// The keyboard where there is one (a desktop window, a browser on a computer): Space held is a
// finger held on the fire area, Escape taps the topmost back or close button shown. Both act
// through the same pointer path as a finger, so a pop-up over a button takes the key as it
// would take the tap.
#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/screens/UIMain.h"

namespace {

// The parts that take the player one step back: screens' return buttons, pop-ups' close and
// cancel buttons, the in-level back button.
// A pop-up's close button missing here leaves the key dead while the pop-up is up: whatever
// lies under it is covered.
constexpr std::array<std::string_view, 15> kBackButtons = {
    "btnReturnMain", "btnCommReturn", "btnReturn", "btnVoxShowClose", "btnClose", "bClose", "bClosebtn",
    "btnSignClose", "btnSetupClose", "btnLangListClose", "btnListClose", "btnCancel", "btnNo", "bNoBut",
    "adVideoClose"};

bool isBackButton(const eng::GameObject* go) {
    for (std::string_view n : kBackButtons)
        if (go->name == n) return true;
    return false;
}

bool within(const eng::GameObject* go, const eng::GameObject* ancestor) {
    for (const eng::Transform* t = go ? &go->transform : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Where a finger on `part` would land on `part` itself (nothing covers its centre).
bool reachable(eng::GameObject* part, glm::vec2& centre) {
    if (!part || !part->activeInHierarchy() || !eng::ui::Layout::centreOf(part, centre)) return false;
    const eng::ui::Graphic* top = eng::ui::Layout::raycast(centre, false);
    return top && within(top->gameObject(), part);
}

// The topmost shown back button that a tap would reach, or none.
eng::GameObject* topBackButton(glm::vec2& centre) {
    const auto& hits = eng::ui::Layout::hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const eng::ui::Graphic* g = it->graphic.get();
        if (!g) continue;
        int depth = 0;
        for (eng::Transform* t = &g->gameObject()->transform; t && depth < 4; t = t->parent(), ++depth)
            if (isBackButton(t->gameObject()) && reachable(t->gameObject(), centre)) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

void UIMain::keysUpdate() {
    using eng::Input;
    using eng::KeyCode;
    const bool back = Input::GetKeyDown(KeyCode::Escape);
    const bool fireDown = Input::GetKeyDown(KeyCode::Space) && !spaceFire_;
    if (back || fireDown) {
        // This frame's layout, as a tap now would meet it.
        const glm::ivec2 px = eng::ui::Layout::pixelSize();
        eng::ui::Layout::build(nullptr, px.x, px.y);
    }
    if (back) {
        glm::vec2 centre;
        if (topBackButton(centre)) eng::Pointer::tap(centre);
    }
    glm::vec2 fire;
    if (fireDown && reachable(uiGameingCenterBack.get(), fire)) {
        spaceFire_ = true;
        spaceFireAt_ = fire;
        eng::Pointer::press(fire);
    }
    if (spaceFire_ && !Input::GetKey(KeyCode::Space)) {
        spaceFire_ = false;
        eng::Pointer::release(spaceFireAt_);
    }
}
