#pragma once
// One day of the sign-in cycle: its label, reward icon, amount and the taken mark.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class UISignOne : public eng::Component {
public:
    eng::Ref<eng::ui::Text> dayText, itemDesc;
    eng::Ref<eng::ui::Image> itemraw;
    eng::Ref<eng::GameObject> buyTransform;

    void bind();
    // Day `day` (1..7) paying `amount` of reward kind `kind`, taken or not.
    void Set(int day, int kind, int amount, bool taken);
    // Today's cell stands out: a stronger card colour and a larger frame.
    void SetToday(bool on);
    bool today = false;
    // The icon of a day reward kind; empty for a kind without one.
    static std::string IconOf(int kind);

    static void RegisterPrefab();

private:
    bool bound_ = false;
    glm::vec4 normalColor_{1.0f};
};
