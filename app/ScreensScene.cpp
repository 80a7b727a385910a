/*
 * Builds the UI hub from its prefab and ties it to the scene that already exists.
 * registerScreenPrefabs first teaches the prefab loader which component each name in the prefab
 * data stands for, including "ScreenAnim", which picks one of the small animation controllers made
 * in code here. buildScreens then instantiates "UIMain", leaves four heavy screens out and gives
 * their slots a builder to run later, binds the camera and its shake, and calls create() last. The
 * level must be built before this, or the camera and shake are not found and stay unbound.
 */
#include "app/ScreensScene.h"

#include "game/screens/ScreenFit.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/ui/Prefab.h"
#include "game/fx/Accessibility.h"
#include "game/fx/CameraShake.h"
#include "game/island/IslandScreens.h"
#include "game/gallery/DragScrollViewForFavorite.h"
#include "game/gallery/FavoriteToggleChange.h"
#include "game/gallery/UIFavorite.h"
#include "game/gallery/UIFavoriteGroup.h"
#include "game/gallery/UIFavoriteOne.h"
#include "game/guide/CGuideClip.h"
#include "game/screens/UIGuide.h"
#include "game/screens/UIVrMain.h"
#include "game/screens/UIGameObjList.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/UIProg.h"
#include "game/screens/UIFree.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIScrollViewTest.h"
#include "game/screens/UISetup.h"
#include "game/screens/UISign.h"
#include "game/screens/UISkinCon.h"
#include "game/screens/UIStore.h"
#include "game/screens/UITools.h"
#include "game/services/adsloading.h"

namespace {

using eng::AnimKey;
using eng::AnimTrack;

AnimTrack track(AnimTrack::Property p, std::string path, std::vector<AnimKey> keys) {
    AnimTrack t;
    t.property = p;
    t.path = std::move(path);
    t.keys = std::move(keys);
    return t;
}

// The time display: "click" pulses the digits, "recover" settles them.
std::shared_ptr<eng::AnimatorController> timePulse() {
    // Built on the first call and then shared by each Animator that asks for it, so a change made
    // to the returned controller would show on them all.
    static auto c = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "haveTime";
        c->addState("idle", 1.0f, true);
        auto& pulse = c->addState("pulse", 0.35f);
        // The digits swell to 1.35 times their size in 0.12 s and are back at 1 at 0.35 s, which
        // is also the state's length, so the return to idle causes no jump.
        pulse.tracks.push_back(track(AnimTrack::Property::LocalScale, "",
                                     {{0.0f, glm::vec3(1.0f)}, {0.12f, glm::vec3(1.35f)}, {0.35f, glm::vec3(1.0f)}}));
        auto& rest = c->addState("recover", 0.05f);
        rest.tracks.push_back(track(AnimTrack::Property::LocalScale, "", {{0.0f, glm::vec3(1.0f)}}));
        c->defaultState = "idle";
        // Leaving from "Any" lets a trigger act whatever state is playing, so "recover" can cut a
        // pulse short and set the scale back to 1.
        auto& a = c->addTransition("Any", "pulse");
        a.conditions.push_back({"click", eng::AnimCondition::Op::If, 0});
        auto& b = c->addTransition("Any", "recover");
        b.conditions.push_back({"recover", eng::AnimCondition::Op::If, 0});
        // No condition here: the state plays to its end and then falls back to idle.
        auto& e1 = c->addTransition("pulse", "idle");
        e1.hasExitTime = true;
        auto& e2 = c->addTransition("recover", "idle");
        e2.hasExitTime = true;
        c->triggers = {"click", "recover"};
        return c;
    }();
    return c;
}

// Tells a flash whether the player asked for less motion, each time its part shows.
class StillWhenReduced : public eng::Component {
public:
    // Set by the ScreenAnim builder only after addComponent has returned, so onEnable may run
    // while this is still null; tell() tests for that and update() passes the value on later.
    eng::Animator* animator = nullptr;
    void onEnable() override { tell(); }
    // Repeated each frame so that a change of the setting also reaches a flash that is already on
    // screen.
    void update() override { tell(); }

private:
    void tell() {
        // "still" must keep this name and these values: flash() compares it with 1 to leave its
        // opening state.
        if (animator) animator->SetInteger("still", Accessibility::reduceMotion() ? 1 : 0);
    }
};

// A flash that grows and fades out of sight each time its part is shown.
std::shared_ptr<eng::AnimatorController> flash() {
    static auto c = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "flash";
        auto& f = c->addState("flash", 0.6f);
        // Starts at 0.6 of full size, peaks at 1.3 after 0.3 s and ends at 0, the same scale
        // "done" holds, so the part stays out of sight without being switched off.
        f.tracks.push_back(track(AnimTrack::Property::LocalScale, "",
                                 {{0.0f, glm::vec3(0.6f)}, {0.3f, glm::vec3(1.3f)}, {0.6f, glm::vec3(0.0f)}}));
        c->addState("done", 1.0f, true)
            .tracks.push_back(track(AnimTrack::Property::LocalScale, "", {{0.0f, glm::vec3(0.0f)}}));
        c->defaultState = "flash";
        c->addTransition("flash", "done").hasExitTime = true;
        // With reduced motion the flash is skipped.
        c->addTransition("flash", "done").conditions.push_back({"still", eng::AnimCondition::Op::Equals, 1});
        return c;
    }();
    return c;
}

// The tutorial's pointer: its picture bobs towards what it points at.
std::shared_ptr<eng::AnimatorController> bob() {
    static auto c = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->name = "bob";
        auto& s = c->addState("bob", 0.8f, true);
        // Moves the child named "arrow" and not the animated object itself, so the pointer's own
        // position stays free for whoever places it. The first and last keys are equal, which
        // keeps the loop smooth.
        s.tracks.push_back(track(AnimTrack::Property::LocalPosition, "arrow",
                                 {{0.0f, glm::vec3(0.0f)}, {0.4f, glm::vec3(0, -28, 0)}, {0.8f, glm::vec3(0.0f)}}));
        c->defaultState = "bob";
        return c;
    }();
    return c;
}

// Shows the named children a moment after the part is shown (the win panel's home and retry).
std::shared_ptr<eng::AnimatorController> reveal(const std::vector<std::string>& parts, float after) {
    // Made anew for each call, unlike the shared controllers above, because the parts and the
    // delay differ from one use to the next.
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "reveal";
    // The extra 0.01 s keeps the last key inside the state: with a delay of 1 s the state lasts
    // 1.01 s and the parts switch on at 1 s.
    auto& s = c->addState("reveal", after + 0.01f);
    for (const std::string& p : parts)
        s.tracks.push_back(track(AnimTrack::Property::Active, p, {{0.0f, glm::vec3(0.0f)}, {after, glm::vec3(1.0f)}}));
    c->defaultState = "reveal";
    return c;
}

}  // namespace

void registerScreenPrefabs() {
    // buildScreens calls this each time it runs; the flag makes later calls return before
    // registering anything twice.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::RegisterPrefab();
    UIMenu::RegisterPrefab();
    UITools::RegisterPrefab();
    registerIslandScreenPrefabs();
    UIFavorite::RegisterPrefab();
    FavoriteToggleChange::RegisterPrefab();
    UIFavoriteGroup::RegisterPrefab();
    UIFavoriteOne::RegisterPrefab();
    UIGuide::RegisterPrefab();
    UIVrMain::RegisterPrefab();
    CGuideClip::RegisterPrefab();
    UIGameObjList::RegisterPrefab();
    eng::ui::Prefab::registerComponent("DragScrollViewForFavorite",
                                       [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
                                           go->addComponent<DragScrollViewForFavorite>();
                                       });
    UIStore::RegisterPrefab();
    UISkinCon::RegisterPrefab();
    UIScrollViewTest::RegisterPrefab();
    UIFree::RegisterPrefab();
    UIIconAD::RegisterPrefab();
    UIBox::RegisterPrefab();
    UISign::RegisterPrefab();
    UISetup::RegisterPrefab();
    ScreenFit::RegisterPrefab();
    eng::ui::Prefab::registerComponent("adsloading", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<adsloading>();
    });
    eng::ui::Prefab::registerComponent("UIProg", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIProg>();
    });
    // { "ScreenAnim": { "kind": "timePulse" | "flash" | "reveal", "parts": [...], "after": s } }
    eng::ui::Prefab::registerComponent("ScreenAnim", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        // A missing or unknown kind still adds the Animator, but with no controller set.
        const std::string kind = s.value("kind", std::string());
        auto* a = go->addComponent<eng::Animator>();
        if (kind == "timePulse") {
            a->controller = timePulse();
        } else if (kind == "flash") {
            a->controller = flash();
            // Only the flash controller has a transition on "still", so only this kind gets the
            // companion component.
            go->addComponent<StillWhenReduced>()->animator = a;
        } else if (kind == "bob") {
            a->controller = bob();
        } else if (kind == "reveal") {
            std::vector<std::string> parts;
            // "parts" is ignored unless it is an array. Its entries must be strings, since
            // get<std::string>() throws on another type.
            if (s.contains("parts") && s["parts"].is_array())
                for (const auto& p : s["parts"]) parts.push_back(p.get<std::string>());
            a->controller = reveal(parts, s.value("after", 1.0f));
        }
    });
}

namespace {
// The slot's screen is built from its left-out part the first time it is asked for.
template <class T>
void buildOnFirstUse(ScreenSlot<T>& slot, const std::vector<eng::ui::LeftOutPart>& parts, const std::string& prefab) {
    // Finds the left-out part by prefab name and hands the slot a builder. The builder keeps its
    // own copy of the part, because the list is a local of buildScreens and is gone by the time
    // the screen is opened. It returns null when the part cannot be built or lacks the component;
    // a name with no match leaves the slot without a builder from here.
    for (const eng::ui::LeftOutPart& part : parts)
        if (part.prefab == prefab)
            slot.buildWith([part]() -> T* {
                eng::GameObject* g = eng::ui::Prefab::buildLeftOut(part);
                return g ? g->getComponent<T>() : nullptr;
            });
}
}  // namespace

eng::GameObject* buildScreens(eng::GameObject* canvasRoot) {
    // Must come before the instantiation, which looks the components up by name.
    registerScreenPrefabs();
    // Screens the lobby does not show and nothing asks for before they are opened are built
    // when first opened: they were a third of the start-up's work.
    static const std::vector<std::string> onFirstUse = {"uiskincon", "uiBox", "uiSign", "uiSetup"};
    // Filled by the call below with the parts it skipped. A name added to onFirstUse also needs
    // its own buildOnFirstUse line, or nothing here would build that screen.
    std::vector<eng::ui::LeftOutPart> leftOut;
    eng::GameObject* go = eng::ui::Prefab::instantiateLeavingOut(
        "UIMain", canvasRoot ? &canvasRoot->transform : nullptr, onFirstUse, leftOut);
    UIMain* ui = go ? go->getComponent<UIMain>() : nullptr;
    // Without a hub there is nothing to bind, so the caller gets the bare object, or null if the
    // prefab gave none.
    if (!ui) return go;
    buildOnFirstUse(ui->uiskincon, leftOut, "uiskincon");
    buildOnFirstUse(ui->uiBox, leftOut, "uiBox");
    buildOnFirstUse(ui->uiSign, leftOut, "uiSign");
    buildOnFirstUse(ui->uiSetup, leftOut, "uiSetup");
    buildIslandScreens(go);
    if (eng::GameObject* cam = eng::GameObject::find("Main Camera")) ui->mycamera = eng::Ref<eng::GameObject>(cam);
    if (eng::Scene* scene = eng::Scene::current())
        if (CameraShake* shake = scene->root()->getComponentInChildren<CameraShake>())
            ui->cShake = eng::Ref<CameraShake>(shake);
    // Comes last so that the hub starts with its slots, island screens, camera and shake already
    // in place.
    ui->create();
    return go;
}
