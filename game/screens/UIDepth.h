#pragma once
// Sets the drawing order of a control (its own canvas with a sorting override) or of the 3-D
// renderers below a part.
#include "engine/core/Object.h"

class UIDepth : public eng::Component {
public:
    int order = 0;
    bool isUI = true;
    bool isUpdata = false;  // apply once more on the next frame

    void SetUIDepth(int order, bool isUI);
    void start() override;
    void update() override;

    static void RegisterPrefab();

private:
    void apply();
};
