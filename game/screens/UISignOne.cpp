/*
 * Fills one cell of the sign-in week from values handed to it; it keeps no reward rules of its
 * own. Set and SetToday both call bind first, so a fresh cell can take either call first.
 */
#include "game/screens/UISignOne.h"

#include "engine/ui/Prefab.h"
#include "game/data/Language.h"
#include "game/shell/ItemCodes.h"

void UISignOne::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    dayText = eng::ui::partOf<eng::ui::Text>(root, "dayText");
    itemDesc = eng::ui::partOf<eng::ui::Text>(root, "itemDesc");
    itemraw = eng::ui::partOf<eng::ui::Image>(root, "itemraw");
    buyTransform = eng::ui::objOf(root, "buyTransform");
    // The card's own colour is saved before SetToday can tint it. Were it read after a highlight,
    // switching the highlight off would put the gold back instead of the original.
    if (auto* card = root->getComponent<eng::ui::Image>()) normalColor_ = card->color;
}

void UISignOne::SetToday(bool on) {
    bind();
    today = on;
    if (auto* card = gameObject()->getComponent<eng::ui::Image>()) card->color = on ? glm::vec4(1.0f, 0.78f, 0.25f, 1.0f) : normalColor_;
    gameObject()->transform.localScale = glm::vec3(on ? 1.04f : 1.0f);
}

// Kinds outside these five give an empty path, which Set takes as "leave the picture alone".
std::string UISignOne::IconOf(int kind) {
    switch (kind) {
        case SignRewardKind::Diamond: return "images/comm/sign/get_zuanshi";
        case SignRewardKind::SkillBomb: return "images/comm/sign/get_zhadan";
        case SignRewardKind::SkillRapidShoot: return "images/comm/sign/get_chongneng";
        case SignRewardKind::SkillFreeze: return "images/comm/sign/get_dongjie";
        case SignRewardKind::SkillSet: return "images/comm/sign/get_3";
        default: return "";
    }
}

void UISignOne::Set(int day, int kind, int amount, bool taken) {
    bind();
    if (dayText) dayText->setText(Language::GetLang(1301, {day}));
    if (itemDesc) itemDesc->setText("x" + std::to_string(amount));
    // The mark is switched both ways, so a cell reused for a new cycle loses its old mark.
    if (eng::GameObject* mark = buyTransform.get()) mark->setActive(taken);
    // A kind without an icon keeps the one the cell had.
    if (const std::string icon = IconOf(kind); itemraw && !icon.empty()) itemraw->setSprite(icon);
}

void UISignOne::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UISignOne", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UISignOne>();
    });
}
