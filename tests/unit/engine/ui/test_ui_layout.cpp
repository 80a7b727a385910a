#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {
const char* kScreen = R"({
  "name": "Canvas", "components": { "Canvas": {} },
  "children": [
    { "name": "corner", "anchor": "topright", "pivot": [1, 1], "pos": [-20, -30], "size": [200, 100],
      "components": { "Image": {} } },
    { "name": "bar", "anchor": "bottomstretch", "pivot": [0.5, 0], "size": [-40, 150], "pos": [0, 10],
      "components": { "Image": {} } },
    { "name": "middle", "pos": [0, 0], "size": [400, 400], "scale": 0.5, "components": { "Image": {} } }
  ]})";
}  // namespace

// One canvas at phone (9:16) and tablet (3:4) shapes: height is always 1920 units, width follows.
TEST_F(UiTest, AnchorsAndScalingFollowTheScreenShape) {
    struct Case {
        int w, h;
        float canvasWidth;
    } cases[] = {{1080, 1920, 1080.0f}, {540, 960, 1080.0f}, {1536, 2048, 1440.0f}, {768, 1024, 1440.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        useScreen(c.w, c.h);
        GameObject* root = build(kScreen);
        Layout::build(nullptr, c.w, c.h);
        float s = c.h / 1920.0f;
        EXPECT_NEAR(root->getComponent<Canvas>()->canvasSize().x, c.canvasWidth, 0.01f);

        auto [tl, br] = pixelRect(part(root, "corner"));
        EXPECT_NEAR(br.x, c.w - 20 * s, 0.01f);
        EXPECT_NEAR(tl.y, 30 * s, 0.01f);
        EXPECT_NEAR(br.x - tl.x, 200 * s, 0.01f);

        auto [btl, bbr] = pixelRect(part(root, "bar"));
        EXPECT_NEAR(btl.x, 20 * s, 0.01f);
        EXPECT_NEAR(bbr.x, c.w - 20 * s, 0.01f);
        EXPECT_NEAR(bbr.y, c.h - 10 * s, 0.01f);
        EXPECT_NEAR(bbr.y - btl.y, 150 * s, 0.01f);

        // Local scale shrinks around the pivot (pop-in animations rely on it).
        auto [mtl, mbr] = pixelRect(part(root, "middle"));
        EXPECT_NEAR(mbr.x - mtl.x, 200 * s, 0.01f);
        EXPECT_NEAR((mtl.x + mbr.x) * 0.5f, c.w * 0.5f, 0.01f);
        GameObject::destroyImmediate(root);
    }
}

// Code may move a part through its anchored position or its local position; both agree.
TEST_F(UiTest, AnchoredAndLocalPositionStayInStep) {
    GameObject* root = build(kScreen);
    auto* rt = RectTransform::of(part(root, "corner"));
    // top-right anchor with pivot (1,1): the anchor reference is the canvas corner
    rt->setAnchoredPosition({-100, -50});
    EXPECT_NEAR(rt->transform().localPosition.x, 540 - 100, 1e-3);
    EXPECT_NEAR(rt->transform().localPosition.y, 960 - 50, 1e-3);
    rt->transform().localPosition = glm::vec3(0, 300, 0);
    EXPECT_NEAR(rt->anchoredPosition().x, -540, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 300 - 960, 1e-3);
    // A resize keeps the anchored position, not the local one.
    useScreen(1536, 2048);
    Layout::build(nullptr, 1536, 2048);
    EXPECT_NEAR(rt->transform().localPosition.x, 720 - 540, 1e-3);
}

namespace {
const char* kStack = R"({
  "name": "Low", "components": { "Canvas": { "sortingOrder": 0 } },
  "children": [
    { "name": "back", "anchor": "stretch", "components": { "Image": {}, "Button": {} } },
    { "name": "View", "pos": [0, 0], "size": [400, 200], "components": { "Image": { "color": "#00000000" }, "RectMask": {} },
      "children": [
        { "name": "inside", "pos": [0, 150], "size": [300, 300], "components": { "Image": {}, "Button": {} },
          "children": [ { "name": "label", "anchor": "stretch",
                          "components": { "Text": { "color": "#FFFFFFFF", "outline": "#1F7A52FF" } } } ] } ] },
    { "name": "Raised", "pos": [0, -500], "size": [200, 200],
      "components": { "Canvas": { "overrideSorting": true, "sortingOrder": 20 }, "Image": {}, "Button": {} } }
  ]})";
const char* kHigh = R"({
  "name": "High", "components": { "Canvas": { "sortingOrder": 10 } },
  "children": [ { "name": "popup", "pos": [0, -500], "size": [600, 100], "components": { "Image": {}, "Button": {} } } ]})";
}  // namespace

TEST_F(UiTest, HitsRespectMasksAndSortingOrder) {
    GameObject* high = build(kHigh);  // created first, drawn above by its order
    GameObject* low = build(kStack);
    auto hit = [](glm::vec2 px) -> std::string {
        Graphic* g = Layout::raycast(px);
        return g ? g->gameObject()->name : "";
    };
    // View spans y -100..100 around the centre (960); "inside" spans 0..300 up from y = 150.
    EXPECT_EQ(hit({540, 960 - 50}), "inside");  // within the mask
    EXPECT_EQ(hit({540, 960 - 200}), "back");   // "inside" is there but clipped away
    // Raised (order 20) beats popup (order 10) at their overlap; popup beats the plain back.
    EXPECT_EQ(hit({540, 960 + 500}), "Raised");
    EXPECT_EQ(hit({540 + 250, 960 + 500}), "popup");
    // Hidden canvases and groups that do not block are skipped.
    high->setActive(false);
    EXPECT_EQ(hit({540 + 250, 960 + 500}), "back");
    auto* grp = part(low, "View")->addComponent<CanvasGroup>();
    grp->blocksRaycasts = false;
    EXPECT_EQ(hit({540, 960 - 50}), "back");

    // The draw list follows the same order: popup's quads come after Low's main bucket and
    // before Raised.
    high->setActive(true);
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    ASSERT_GE(list.quads.size(), 4u);
    EXPECT_TRUE(list.quads.back().corners[0].y < 960 + 500 && list.quads.back().corners[2].y > 960 + 500);
    // the masked child carries the mask's scissor in pixels
    bool sawClip = false;
    for (auto& q : list.quads)
        if (q.clipped) {
            sawClip = true;
            EXPECT_NEAR(q.clipRect.x, 540 - 200, 0.01);
            EXPECT_NEAR(q.clipRect.w, 960 + 100, 0.01);
        }
    EXPECT_TRUE(sawClip);
}

TEST_F(UiTest, ClicksRequirePressAndReleaseOnTheSameButton) {
    GameObject* root = build(kStack);
    int backClicks = 0, insideClicks = 0;
    part(root, "back")->getComponent<Button>()->addListener([&] { ++backClicks; });
    auto* inside = part(root, "inside")->getComponent<Button>();
    inside->addListener([&] { ++insideClicks; });

    EXPECT_TRUE(tapAt({540, 960 - 50}));
    EXPECT_EQ(insideClicks, 1);
    // pressed on one, released on another: nothing
    EventSystem::pointer({0, PointerPhase::Down, {540, 960 - 50}});
    EventSystem::pointer({0, PointerPhase::Up, {100, 100}});
    EXPECT_EQ(insideClicks + backClicks, 1);
    // a disabled button ignores taps and looks grey
    inside->setInteractable(false);
    tapAt({540, 960 - 50});
    EXPECT_EQ(insideClicks, 1);
    EXPECT_TRUE(isGreyMaterial(part(root, "inside")->getComponent<ui::Image>()->material.get()));
    // ... and so does its label, which drops its outline and gets it back with its colours
    auto* label = part(root, "label")->getComponent<Text>();
    EXPECT_TRUE(label->greyed);
    inside->setInteractable(true);
    EXPECT_FALSE(part(root, "inside")->getComponent<ui::Image>()->material);
    EXPECT_FALSE(label->greyed);
    EXPECT_TRUE(label->outline);
    EXPECT_EQ(label->color, glm::vec4(1.0f));
}

TEST_F(UiTest, EventTriggerListenerRelaysPressReleaseExitAndClick) {
    GameObject* root = build(kStack);
    std::vector<std::string> seen;
    auto* l = EventTriggerListener::Get(part(root, "inside"));
    l->onDown = [&](GameObject*) { seen.push_back("down"); };
    l->onUp = [&](GameObject*) { seen.push_back("up"); };
    l->onExit = [&](GameObject*) { seen.push_back("exit"); };
    l->onClick = [&](GameObject* g) { seen.push_back("click:" + g->name); };
    tapAt({540, 960 - 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click:inside", "exit"}));
    seen.clear();
    // sliding off the part while holding: exit, then release without a click
    EventSystem::pointer({1, PointerPhase::Down, {540, 960 - 50}});
    EventSystem::pointer({1, PointerPhase::Move, {540, 200}});
    EventSystem::pointer({1, PointerPhase::Up, {540, 200}});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "exit", "up"}));
    seen.clear();
    // hidden while held (a panel opens over it): the release is reported then, and a part that
    // hides with no finger on it reports nothing
    EventSystem::pointer({2, PointerPhase::Down, {540, 960 - 50}});
    part(root, "inside")->setActive(false);
    EventSystem::pointer({2, PointerPhase::Up, {540, 960 - 50}});
    part(root, "inside")->setActive(true);
    part(root, "inside")->setActive(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOnUnlessNoneIsAllowed) {
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
      { "name": "group", "components": { "ToggleGroup": {} }, "children": [
        { "name": "a", "components": { "Image": {}, "Toggle": { "group": "group", "isOn": true } } },
        { "name": "b", "components": { "Image": {}, "Toggle": { "group": "group" } } },
        { "name": "c", "components": { "Image": {}, "Toggle": { "group": "group" } } } ] } ] })");
    auto* a = part(root, "a")->getComponent<Toggle>();
    auto* b = part(root, "b")->getComponent<Toggle>();
    auto* c = part(root, "c")->getComponent<Toggle>();
    auto* g = part(root, "group")->getComponent<ToggleGroup>();
    std::vector<std::string> changes;
    a->onValueChanged.push_back([&](bool on) { changes.push_back(std::string("a") + (on ? "1" : "0")); });
    b->onValueChanged.push_back([&](bool on) { changes.push_back(std::string("b") + (on ? "1" : "0")); });

    b->setIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"a0", "b1"}));
    b->setIsOn(false);  // the only one on stays on
    EXPECT_TRUE(b->isOn());

    g->allowSwitchOff = true;
    b->setIsOn(false);
    EXPECT_FALSE(g->anyTogglesOn());
    c->setIsOn(true);
    g->setAllTogglesOff();
    EXPECT_FALSE(a->isOn() || b->isOn() || c->isOn());
}
