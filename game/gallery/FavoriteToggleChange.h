#pragma once
// One class tab of the gallery: its name, "now/max" count, badge and on/off pictures.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class FavoriteToggleChange : public eng::Component {
public:
    eng::Ref<eng::ui::Toggle> m_Toggle;
    eng::Ref<eng::ui::Image> imgShow, imgDisable;
    eng::Ref<eng::ui::Text> txtName, txtNum;
    eng::Ref<eng::GameObject> newIcon;
    int favType = 0, favNow = 0, favMax = 0;
    std::string favName;
    glm::vec4 cOn{0.925f, 0.58f, 0.129f, 1.0f};
    glm::vec4 cOff{0.207f, 0.51f, 0.796f, 1.0f};
    std::vector<int> idxList;

    void initFavoriteToggle(int ftype, const std::string& fname, int now, int max, bool ison);
    void newIconClear();
    void checkIcon();
    // The pictures and outline follow the toggle.
    void applyLook();

    void start() override;
    static void RegisterPrefab();

private:
    void bind();
    void onValueChanged(bool on);
    bool bound_ = false;
};
