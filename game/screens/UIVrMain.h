#pragma once
// The AR view's panel: the model of the level stands, shrunk, in the device camera's picture.
// Put leaves it where it is shown; return ends the AR view.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

class NetLiving;

class UIVrMain : public eng::Component {
public:
    // Distance of the AR camera from the shrunken model, in world units (metres at AR scale).
    float viewDistance = 0.6f;

    eng::Ref<eng::ui::Button> btnPut, btnReturn;

    void InitVrUI(NetLiving* player);
    void onPut();
    void onReturn();

    static void RegisterPrefab();

private:
    void bind();
    bool bound_ = false;
};
