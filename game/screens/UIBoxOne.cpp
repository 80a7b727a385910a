/*
 * Runs one chest from closed to opened and reports both ends to the chest screen. Init wires the
 * button to the screen's GetOne, openBox takes the reward id and starts both the animation and
 * opensequence, and that sequence fills in the picture or icon, waits for the lid and calls
 * GetOne2. The opening and opened flags carry the state between these steps: both false means
 * closed, and openBox refuses to run unless both are. Init has to come first, because it binds the
 * parts and stores the player and screen the later steps read.
 */
#include "game/screens/UIBoxOne.h"

#include "engine/core/Sequence.h"
#include "engine/ui/Prefab.h"
#include "game/data/ConfigTables.h"
#include "game/screens/UIBox.h"
#include "game/shell/NetLiving.h"

namespace {
using eng::ui::partOf;
using eng::AnimKey;
using eng::AnimTrack;

AnimTrack track(AnimTrack::Property p, std::string path, std::vector<AnimKey> keys) {
    AnimTrack t;
    t.property = p;
    t.path = std::move(path);
    t.keys = std::move(keys);
    return t;
}
}  // namespace

// Built on the first call and kept in a static, so every chest's animator holds the same
// controller object and a change to it reaches them all. The "open" parameter starts at 0, which
// keeps a chest in idle until openBox sets it to 1.
std::shared_ptr<eng::AnimatorController> UIBoxOne::Controller() {
    static auto c = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "boxOne";
        c->parameters["open"] = 0;
        const std::string lid = "imgBox", open = "imgOpen", item = "imgItem", shine = "shine";
        auto& idle = c->addState("idle", 1.0f, true);
        idle.tracks.push_back(track(AnimTrack::Property::LocalScale, lid, {{0.0f, glm::vec3(1.0f)}}));
        idle.tracks.push_back(track(AnimTrack::Property::Active, open, {{0.0f, glm::vec3(0)}}));
        idle.tracks.push_back(track(AnimTrack::Property::Active, shine, {{0.0f, glm::vec3(0)}}));
        // The closed chest rattles and swells, bursts open, and the reward rises out of it.
        auto& opening = c->addState("open", 0.5f);
        opening.tracks.push_back(track(AnimTrack::Property::LocalEuler, lid,
                                       {{0.0f, glm::vec3(0)}, {0.06f, glm::vec3(0, 0, 9)}, {0.12f, glm::vec3(0, 0, -9)},
                                        {0.18f, glm::vec3(0, 0, 7)}, {0.24f, glm::vec3(0, 0, -5)}, {0.3f, glm::vec3(0)}}));
        // The lid swells to 1.15 by 0.28 s and is gone at 0.3 s. The open chest turns on at 0.29
        // s, inside that collapse, so there is no moment with neither picture.
        opening.tracks.push_back(track(AnimTrack::Property::LocalScale, lid,
                                       {{0.0f, glm::vec3(1.0f)}, {0.28f, glm::vec3(1.15f)}, {0.3f, glm::vec3(0.0f)}}));
        opening.tracks.push_back(track(AnimTrack::Property::Active, open, {{0.0f, glm::vec3(0)}, {0.29f, glm::vec3(1)}}));
        opening.tracks.push_back(track(AnimTrack::Property::Active, shine, {{0.0f, glm::vec3(0)}, {0.29f, glm::vec3(1)}}));
        // The reward stays at zero size until the lid has vanished at 0.3 s, overshoots to 1.2 at
        // 0.42 s and settles at 1 as the state ends.
        opening.tracks.push_back(track(AnimTrack::Property::LocalScale, item,
                                       {{0.0f, glm::vec3(0.0f)}, {0.3f, glm::vec3(0.0f)}, {0.42f, glm::vec3(1.2f)},
                                        {0.5f, glm::vec3(1.0f)}}));
        opening.tracks.push_back(track(AnimTrack::Property::LocalScale, shine,
                                       {{0.0f, glm::vec3(0.0f)}, {0.3f, glm::vec3(0.4f)}, {0.5f, glm::vec3(1.0f)}}));
        // Repeats the end values of the opening for lid, open chest and reward, so nothing jumps
        // on entry. The shine turns 360 degrees in 6 s, 60 a second, and ends at the angle it
        // began with, so the loop has no seam.
        auto& done = c->addState("opened", 6.0f, true);
        done.tracks.push_back(track(AnimTrack::Property::LocalScale, lid, {{0.0f, glm::vec3(0.0f)}}));
        done.tracks.push_back(track(AnimTrack::Property::Active, open, {{0.0f, glm::vec3(1)}}));
        done.tracks.push_back(track(AnimTrack::Property::LocalScale, item, {{0.0f, glm::vec3(1.0f)}}));
        done.tracks.push_back(track(AnimTrack::Property::LocalEuler, shine, {{0.0f, glm::vec3(0)}, {6.0f, glm::vec3(0, 0, -360)}}));
        c->defaultState = "idle";
        auto& go = c->addTransition("idle", "open");
        go.conditions.push_back({"open", eng::AnimCondition::Op::Equals, 1});
        c->addTransition("open", "opened").hasExitTime = true;
        return c;
    }();
    return c;
}

void UIBoxOne::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    // The whole chest is its button.
    btnClick = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
    imgItem = partOf<eng::ui::RawImage>(root, "imgItem");
    imgIcon = partOf<eng::ui::Image>(root, "imgIcon");
    txtItemnum = partOf<eng::ui::Text>(root, "txtItemnum");
    imgBox = eng::ui::objOf(root, "imgBox");
    ani = eng::Ref<eng::Animator>(root->getComponent<eng::Animator>());
    if (!ani) ani = eng::Ref<eng::Animator>(root->addComponent<eng::Animator>());
    ani->controller = Controller();
}

void UIBoxOne::Init(NetLiving* player, UIBox* box) {
    bind();
    hero = player;
    box_ = eng::Ref<UIBox>(box);
    id = -1;
    opening = false;
    opened = false;
    if (txtItemnum) txtItemnum->setText("");
    if (imgItem) imgItem->gameObject()->setActive(false);
    if (imgIcon) imgIcon->gameObject()->setActive(false);
    if (btnClick) {
        // Init can run again for a new set; without this each run would add another listener and
        // one click would call GetOne several times.
        btnClick->removeAllListeners();
        btnClick->setInteractable(true);
        btnClick->addListener([this] {
            if (UIBox* b = box_.get()) b->GetOne(this);
        });
    }
}

bool UIBoxOne::openBox(int rewardId) {
    if (opening || opened) return false;
    // Stored before the sequence starts, because opensequence looks up its row by this id.
    id = rewardId;
    opening = true;
    if (ani) ani->SetInteger("open", 1);
    if (btnClick) {
        btnClick->removeAllListeners();
        btnClick->setInteractable(false);
    }
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    const boxXML* row = t ? t->boxXMLDict.tryGet(id) : nullptr;
    if (row && txtItemnum) txtItemnum->setText(UIBox::PrizeCaption(*row));
    startSequence(opensequence());
    return true;
}

eng::Seq UIBoxOne::opensequence() {
    const ConfigTables* t = hero ? hero->tbl() : nullptr;
    const boxXML* row = t ? t->boxXMLDict.tryGet(id) : nullptr;
    // Without a table row the icon name stays empty and no picture is loaded, but the wait and the
    // report to the screen below still happen.
    const std::string icon = row && t ? UIBox::PrizeIcon(*t, *row) : std::string();
    if (imgIcon) {
        imgIcon->gameObject()->setActive(!icon.empty());
        if (!icon.empty()) imgIcon->setSprite(icon);
    }
    if (imgItem) {
        imgItem->gameObject()->setActive(true);
        // Under an icon the picture's own square stays clear.
        imgItem->color.a = icon.empty() ? 1.0f : 0.0f;
        if (row && icon.empty()) co_await UIBox::LoadPicture(imgItem, *row);
    }
    // Matches the 0.5 s length of the "open" state. A picture is awaited before this, so a slow
    // load delays the report to the screen but never shortens the wait.
    co_await eng::WaitSeconds(0.5);
    // Both flags change before GetOne2 runs, so the screen already sees this chest as opened.
    opening = false;
    opened = true;
    if (UIBox* b = box_.get()) b->GetOne2(this);
}

void UIBoxOne::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIBoxOne", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIBoxOne>();
    });
}
