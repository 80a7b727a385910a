#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {
// A 600-unit-high list of 100-unit rows with 10 units between them.
const char* kList = R"({
  "name": "C", "components": { "Canvas": {} }, "children": [
    { "name": "list", "size": [500, 600],
      "components": { "Image": {}, "RectMask": {}, "ScrollRect": { "content": "Content", "movement": "clamped" },
                      "ListView": { "spacing": 10, "template": "row" } },
      "children": [
        { "name": "Content", "anchor": "topstretch", "pivot": [0.5, 1], "size": [0, 0], "children": [
          { "name": "row", "size": [500, 100], "active": false,
            "components": { "Image": {}, "Button": {} },
            "children": [ { "name": "label", "anchor": "stretch", "components": { "Text": { "fontSize": 30 } } } ] } ] } ] } ]})";
}  // namespace

TEST_F(UiTest, RecyclingListReusesRowsAndKeepsIndexesAfterScrolling) {
    GameObject* root = build(kList);
    auto* lv = part(root, "list")->getComponent<ListView>();
    auto* sr = part(root, "list")->getComponent<ScrollRect>();
    std::vector<int> asked;
    lv->init(100, [&](ListView& l, int i) {
        asked.push_back(i);
        GameObject* row = l.newItem("row");
        findPart(row, "label")->getComponent<Text>()->setText("row " + std::to_string(i));
        return row;
    });
    // 600 units show rows 0..5 (the sixth starts at 550)
    EXPECT_EQ(lv->shownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    int created = lv->createdCount();
    EXPECT_EQ(created, 6);
    EXPECT_NEAR(sr->content->rect().size().y, 100 * 100 + 99 * 10, 0.01);

    // Scroll down to row 50: rows come back from the pool, none are made.
    sr->content->setAnchoredPosition({0, 50 * 110});
    lv->updateShown();
    EXPECT_EQ(lv->shownIndexes(), (std::vector<int>{50, 51, 52, 53, 54, 55}));
    EXPECT_EQ(lv->createdCount(), created);
    for (int i : lv->shownIndexes()) {
        GameObject* row = lv->shownItem(i);
        EXPECT_EQ(findPart(row, "label")->getComponent<Text>()->text(), "row " + std::to_string(i));
        // each shown row sits where its index says
        EXPECT_NEAR(RectTransform::of(row)->anchoredPosition().y, -(i * 110.0f), 0.01);
    }
    // the end clamps: normalised position 0 is the bottom
    sr->setVerticalNormalizedPosition(0.0f);
    lv->updateShown();
    EXPECT_EQ(lv->shownIndexes().back(), 99);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0f, 1e-4);
    lv->setItemCount(3);
    EXPECT_EQ(lv->shownIndexes(), (std::vector<int>{0, 1, 2}));
}

// A row template that stretches across the content (the gallery's rows of two tiles): the
// source sizes each row to the content's width, and fresh clones and pooled rows alike keep it.
TEST_F(UiTest, PlacedRowsKeepTheSizeTheirSourceGave) {
    std::string json = kList;
    const std::string from = R"("name": "row", "size": [500, 100])";
    json.replace(json.find(from), from.size(), R"("name": "row", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 100])");
    GameObject* root = build(json.c_str());
    auto* lv = part(root, "list")->getComponent<ListView>();
    auto* sr = part(root, "list")->getComponent<ScrollRect>();
    lv->init(100, [&](ListView& l, int) {
        GameObject* row = l.newItem("row");
        RectTransform::of(row)->setSize({sr->content->rect().size().x, 100.0f});
        return row;
    });
    auto widths = [&] {
        std::vector<float> w;
        for (int i : lv->shownIndexes()) w.push_back(RectTransform::of(lv->shownItem(i))->rect().size().x);
        return w;
    };
    EXPECT_EQ(widths(), std::vector<float>(6, 500.0f));
    sr->content->setAnchoredPosition({0, 3 * 110});  // rows 6..8 are new clones
    lv->updateShown();
    sr->content->setAnchoredPosition({0, 50 * 110});  // the rest come from the pool
    lv->updateShown();
    EXPECT_EQ(widths(), std::vector<float>(6, 500.0f));
}

TEST_F(UiTest, DraggingAListScrollsWithInertiaAndCancelsTheRowPress) {
    GameObject* root = build(kList);
    auto* lv = part(root, "list")->getComponent<ListView>();
    auto* sr = part(root, "list")->getComponent<ScrollRect>();
    int clicks = 0;
    lv->init(100, [&](ListView& l, int) {
        GameObject* row = l.newItem("row");
        auto* b = row->getComponent<Button>();
        b->removeAllListeners();
        b->addListener([&] { ++clicks; });
        return row;
    });
    // list centre is the screen centre; drag up by 300 pixels over a few moves
    glm::vec2 p(540, 960);
    EventSystem::pointer({0, PointerPhase::Down, p});
    for (int i = 1; i <= 6; ++i) {
        EventSystem::pointer({0, PointerPhase::Move, p - glm::vec2(0, 50.0f * i)});
        sr->step(1.0f / 60.0f);
    }
    EventSystem::pointer({0, PointerPhase::Up, p - glm::vec2(0, 300)});
    EXPECT_EQ(clicks, 0);
    float afterDrag = sr->content->anchoredPosition().y;
    EXPECT_NEAR(afterDrag, 300.0f, 0.5f);
    EXPECT_GT(sr->velocity.y, 0.0f);
    for (int i = 0; i < 30; ++i) sr->step(1.0f / 60.0f);
    EXPECT_GT(sr->content->anchoredPosition().y, afterDrag);  // coasts on
    for (int i = 0; i < 600; ++i) sr->step(1.0f / 60.0f);
    EXPECT_EQ(sr->velocity.y, 0.0f);  // and stops
    // dragging back past the top clamps at 0
    EventSystem::pointer({0, PointerPhase::Down, p});
    EventSystem::pointer({0, PointerPhase::Move, p + glm::vec2(0, 1500)});
    EventSystem::pointer({0, PointerPhase::Up, p + glm::vec2(0, 1500)});
    EXPECT_NEAR(sr->content->anchoredPosition().y, 0.0f, 0.01f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.0f, 1e-4);
}

TEST_F(UiTest, TextTextureIsRebuiltOnlyWhenItsContentChanges) {
    if (!fontAvailable()) GTEST_SKIP() << "no UI font";
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "t", "size": [800, 200], "components": { "Text": { "text": "Level 12", "fontSize": 60 } } } ] })");
    auto* t = part(root, "t")->getComponent<Text>();
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    ASSERT_EQ(t->rebuildCount(), 1);
    const Texture* tex = t->texture();
    unsigned v = tex->version();
    t->setText("Level 12");
    t->color = glm::vec4(1, 1, 1, 0.5f);  // fading goes on the quad, not into the texture
    buildUiDrawList(list, 1080, 1920);
    EXPECT_EQ(t->rebuildCount(), 1);
    EXPECT_EQ(tex->version(), v);
    EXPECT_NEAR(list.quads.back().color.a, 0.5f, 1e-6);
    int h60 = tex->height();
    // the size tag the game writes makes the glyphs bigger; tags are not drawn
    t->setText("<size=120>8</size>");
    buildUiDrawList(list, 1080, 1920);
    EXPECT_EQ(t->rebuildCount(), 2);
    EXPECT_GT(tex->height(), h60 * 3 / 2);
    EXPECT_EQ(t->plainText(), "8");
    // Chinese glyphs render (in the Chinese cut of the font), and long lines wrap to the rect width
    Text::useFont("ui-zh.ttf");
    t->setText("每日签到奖励领取成功，明天再来哦！每日签到奖励领取成功");
    buildUiDrawList(list, 1080, 1920);
    EXPECT_LE(tex->width(), 800);
    EXPECT_GT(tex->height(), h60 * 3 / 2);
    int opaque = 0;
    for (size_t i = 3; i < tex->image.rgba.size(); i += 4) opaque += tex->image.rgba[i] > 128;
    EXPECT_GT(opaque, 500);
    Text::useFont("ui.ttf");
    // an empty text draws nothing
    t->setText("");
    buildUiDrawList(list, 1080, 1920);
    EXPECT_TRUE(list.quads.empty());
}

TEST_F(UiTest, PrefabPartsKeepTheirNamesAndMissingPicturesStayEmpty) {
    Log::clear();
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "btnRetryPass", "components": { "Image": { "sprite": "images/comm/nosuchpicture" }, "Button": {} } },
        { "name": "panel", "components": { "Image": { "sprite": "builtin/round", "color": "#3366CCFF" } } } ] })");
    EXPECT_EQ(findPart(root, "C/btnRetryPass"), findPart(root, "btnRetryPass"));
    auto* img = part(root, "btnRetryPass")->getComponent<ui::Image>();
    EXPECT_FALSE(img->sprite);
    EXPECT_TRUE(Log::contains("nosuchpicture"));
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    // only the panel draws: nine quads of its sliced rounded sprite, tinted
    EXPECT_EQ(list.quads.size(), 9u);
    EXPECT_NEAR(list.quads[0].color.b, 0.8f, 0.01f);
    // a missing prefab file is a logged none
    EXPECT_EQ(Prefab::instantiate("no_such_prefab"), nullptr);
    EXPECT_TRUE(Log::contains("no_such_prefab"));
    // a clone starts from the description and takes the same name
    GameObject* copy = Prefab::clone(part(root, "panel"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "panel");
    EXPECT_EQ(copy->transform.parent(), &root->transform);
}

TEST_F(UiTest, RadialFillAndAlphaHitThreshold) {
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "ring", "size": [200, 200],
          "components": { "Image": { "sprite": "builtin/circle", "type": "filled", "fillAmount": 0.25, "alphaHit": 0.1 } } } ] })");
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_TRUE(list.quads[0].radial);
    EXPECT_FLOAT_EQ(list.quads[0].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(list.quads[0].fillStartDeg, 0.0f);  // from the top, clockwise
    // the circle's transparent corner lets a tap through; its middle takes it
    EXPECT_EQ(Layout::raycast({540 - 97, 960 - 97}), nullptr);
    EXPECT_NE(Layout::raycast({540, 960}), nullptr);
    // a filter can open a hole: here the right half lets touches through
    part(root, "ring")->getComponent<ui::Image>()->raycastFilter = [](glm::vec2 uv) { return uv.x < 0.5f; };
    EXPECT_NE(Layout::raycast({540 - 40, 960}), nullptr);
    EXPECT_EQ(Layout::raycast({540 + 40, 960}), nullptr);
}

TEST_F(UiTest, ElasticListSpringsBackAfterAnOverscroll) {
    GameObject* root = build(kList);
    auto* sr = part(root, "list")->getComponent<ScrollRect>();
    sr->movementType = ScrollRect::Movement::Elastic;
    part(root, "list")->getComponent<ListView>()->init(20, [](ListView& l, int) { return l.newItem("row"); });
    glm::vec2 p(540, 960);
    EventSystem::pointer({0, PointerPhase::Down, p});
    EventSystem::pointer({0, PointerPhase::Move, p + glm::vec2(0, 400)});  // pull down past the top
    float pulled = sr->content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -400.0f);  // resisted
    EventSystem::pointer({0, PointerPhase::Up, p + glm::vec2(0, 400)});
    for (int i = 0; i < 120; ++i) sr->step(1.0f / 60.0f);
    EXPECT_NEAR(sr->content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(UiTest, TextAlignsInsideItsRect) {
    if (!fontAvailable()) GTEST_SKIP() << "no UI font";
    struct Case {
        const char* align;
        int h;  // -1 left, 0 centre, 1 right
        int v;  // 1 top, 0 middle, -1 bottom
    } cases[] = {{"upperleft", -1, 1}, {"center", 0, 0}, {"lowerright", 1, -1}, {"right", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        Json node = Json::parse(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
            { "name": "t", "size": [800, 400], "components": { "Text": { "text": "Hi", "fontSize": 50 } } } ] })");
        node["children"][0]["components"]["Text"]["align"] = c.align;
        GameObject* root = Prefab::build(node);
        UiDrawList list;
        buildUiDrawList(list, 1080, 1920);
        ASSERT_EQ(list.quads.size(), 1u);
        const UiQuad& q = list.quads[0];
        // the rect spans x 140..940 and y 760..1160 in pixels
        float left = q.corners[0].x, right = q.corners[1].x, top = q.corners[0].y, bottom = q.corners[2].y;
        if (c.h < 0) { EXPECT_NEAR(left, 140, 1); }
        if (c.h > 0) { EXPECT_NEAR(right, 940, 1); }
        if (c.h == 0) { EXPECT_NEAR((left + right) / 2, 540, 1); }
        if (c.v > 0) { EXPECT_NEAR(top, 760, 1); }
        if (c.v < 0) { EXPECT_NEAR(bottom, 1160, 1); }
        if (c.v == 0) { EXPECT_NEAR((top + bottom) / 2, 960, 1); }
        GameObject::destroyImmediate(root);
    }
}

TEST_F(UiTest, PressedButtonsDarkenAndPushInUntilReleased) {
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "b", "size": [300, 120], "components": { "Image": {}, "Button": {} } } ] })");
    GameObject* b = part(root, "b");
    auto* img = b->getComponent<ui::Image>();
    EventSystem::pointer({0, PointerPhase::Down, {540, 960}});
    EXPECT_LT(img->stateTint.r, 1.0f);
    EXPECT_LT(b->transform.localScale.x, 1.0f);
    EventSystem::pointer({0, PointerPhase::Move, {540, 200}});  // slid off: back to rest, still pressed
    EXPECT_FLOAT_EQ(b->transform.localScale.x, 1.0f);
    EventSystem::pointer({0, PointerPhase::Up, {540, 200}});
    EXPECT_EQ(img->stateTint, glm::vec4(1.0f));
}

TEST_F(UiTest, HorizontalListJumpsToAnIndex) {
    GameObject* root = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
      { "name": "pages", "size": [1000, 300],
        "components": { "RectMask": {}, "ScrollRect": { "content": "Content", "horizontal": true, "vertical": false },
                        "ListView": { "direction": "horizontal", "template": "page" } },
        "children": [ { "name": "Content", "anchor": "leftstretch", "pivot": [0, 0.5], "children": [
          { "name": "page", "size": [500, 300], "active": false, "components": { "Image": {} } } ] } ] } ] })");
    auto* lv = part(root, "pages")->getComponent<ListView>();
    lv->init(10, [](ListView& l, int) { return l.newItem("page"); });
    EXPECT_EQ(lv->shownIndexes(), (std::vector<int>{0, 1, 2}));  // 1000 wide shows 0, 1 and the edge of 2
    lv->moveToIndex(6);
    EXPECT_EQ(lv->shownIndexes(), (std::vector<int>{6, 7, 8}));
    EXPECT_NEAR(RectTransform::of(lv->shownItem(7))->anchoredPosition().x, 3500.0f, 0.01f);
    EXPECT_LE(lv->createdCount(), 4);
}

// A name longer than its box shrinks until one line fits; a short one keeps the laid-out size.
TEST_F(UiTest, FittedTextShrinksOnlyWhenItWouldOverflow) {
    GameObject* root = build(kList);
    Text* t = findPart(root, "label")->getComponent<Text>();
    t->setText("Cow");
    t->fitFontSize(370.0f, 38, 19);
    EXPECT_EQ(t->fontSize, 38);
    t->setText("Bonus: Christmas Tree, grand");
    t->fitFontSize(370.0f, 38, 19);
    EXPECT_LT(t->fontSize, 38);
    EXPECT_LE(t->preferredSize().x, 370.0f);
    t->setText(std::string(200, 'W'));
    t->fitFontSize(370.0f, 38, 19);
    EXPECT_EQ(t->fontSize, 19);  // never below the floor
}

// Larger text grows only as far as its box holds it; a shrinking label comes down to fit, never
// below 60 %; with neither, the design size is kept (today's look).
TEST_F(UiTest, TextSizeFollowsLargerTextAndShrinkToFit) {
    if (!fontAvailable()) GTEST_SKIP() << "no UI font";
    Text t;
    t.fontSize = 40;
    t.wrap = false;
    t.setText("Wiederbeleben");
    const float w = t.preferredSize().x;
    const glm::vec2 roomy(w * 2.0f, 200.0f), tight(w * 1.05f, 200.0f), narrow(w * 0.8f, 200.0f);
    EXPECT_EQ(t.shownFontSize(roomy), 40);
    EXPECT_EQ(t.shownFontSize(narrow), 40);
    Text::sizeScale = 1.25f;
    EXPECT_EQ(t.shownFontSize(roomy), 50);
    const int grown = t.shownFontSize(tight);
    EXPECT_GE(grown, 40);
    EXPECT_LT(grown, 50);
    EXPECT_LE(t.preferredSizeAt(grown, 0.0f).x, tight.x + 1.0f);
    Text::sizeScale = 1.0f;
    t.shrinkToFit = true;
    const int shrunk = t.shownFontSize(narrow);
    EXPECT_LT(shrunk, 40);
    EXPECT_GE(shrunk, 24);
    EXPECT_LE(t.preferredSizeAt(shrunk, 0.0f).x, narrow.x + 1.0f);
    EXPECT_EQ(t.shownFontSize(glm::vec2(4.0f, 200.0f)), 24);
}

// The text field: a tap gives it the keyboard; typed text of any script, backspace by character
// (not byte), the length limit, Enter and Escape; the page's whole value (Replace) is cut too.
TEST_F(UiTest, TextFieldTakesTheKeyboardOnATapAndEditsByCharacter) {
    GameObject* c = build(R"({ "name": "C", "components": { "Canvas": {} }, "children": [
        { "name": "field", "size": [600, 100],
          "components": { "Image": {}, "InputField": { "characterLimit": 8, "fontSize": 40 } } } ] })");
    auto* f = part(c, "field")->getComponent<InputField>();
    ASSERT_NE(f, nullptr);
    std::vector<std::string> submitted;
    int cancelled = 0;
    f->onSubmit.push_back([&](const std::string& s) { submitted.push_back(s); });
    f->onCancel.push_back([&] { ++cancelled; });
    f->setText("ab");
    auto type = [&](TextInput::EditKind k, std::string s = {}) {
        TextInput::push({k, std::move(s)});
        scene->update();
    };
    using K = TextInput::EditKind;
    type(K::Insert, "x");
    EXPECT_EQ(f->text(), "ab") << "no focus, no typing";
    EXPECT_TRUE(tapAt(pixelRect(f->gameObject()).first + glm::vec2(10, 10)));
    ASSERT_TRUE(f->isFocused());
    EXPECT_TRUE(TextInput::active());
    type(K::Insert, "é名\n");  // an IME's commit; a control character is dropped
    EXPECT_EQ(f->text(), "abé名");
    EXPECT_EQ(f->textComponent->text(), "abé名");
    type(K::Backspace);
    type(K::Backspace);
    EXPECT_EQ(f->text(), "ab");
    type(K::Insert, "名名名名名名名名");
    EXPECT_EQ(f->text(), "ab名名名名名名") << "8 characters, not bytes";
    EXPECT_EQ(InputField::length(f->text()), 8u);
    type(K::Replace, "0123456789");
    EXPECT_EQ(f->text(), "01234567");
    type(K::Confirm);
    EXPECT_EQ(submitted, std::vector<std::string>{"01234567"});
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(TextInput::active());
    f->focus();
    type(K::Insert, "z");
    type(K::Cancel);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(submitted.size(), 1u);
    f->focus();
    f->gameObject()->setActive(false);  // a hidden field gives the keyboard back
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(InputField::focused(), nullptr);
}

// Lines break where each script allows: CJK lines never start with a closing mark, small kana or
// the long-vowel mark, nor end with an opening one; Japanese keeps katakana words and kanji
// compounds whole where it can; Korean and Latin break at spaces only. Widths are in
// characters of the 20-unit font (CJK characters are one em wide).
TEST_F(UiTest, LinesBreakByTheRulesOfEachScript) {
    if (!fontAvailable()) GTEST_SKIP() << "no UI font";
    const struct {
        const char* font;
        bool japanese;
        const char* text;
        float widthInChars;
        std::vector<std::string> lines;
    } cases[] = {
        {"ui-ja.ttf", true, "今日のログインボーナス", 8.5f, {"今日の", "ログインボーナス"}},
        {"ui-ja.ttf", true, "島を解放しよう", 3.5f, {"島を", "解放し", "よう"}},
        // A katakana word longer than a line still breaks, but not before its long-vowel mark.
        {"ui-ja.ttf", true, "スーパーボーナス", 3.5f, {"スー", "パー", "ボーナ", "ス"}},
        {"ui-zh.ttf", false, "领取成功，明天再来", 4.5f, {"领取成", "功，明天", "再来"}},
        {"ui-zh.ttf", false, "开始「领取」", 3.5f, {"开始", "「领", "取」"}},
        // Chinese breaks between any two characters.
        {"ui-zh.ttf", false, "解放岛屿", 3.5f, {"解放岛", "屿"}},
        {"ui.ttf", false, "<color=#ff0000>Wieder</color>beleben jetzt", 8.0f, {"Wiederbeleben", "jetzt"}},
    };
    for (const auto& c : cases) {
        Text::useFont(c.font);
        Text::keepIdeographRuns = c.japanese;
        Text t;
        t.fontSize = 20;
        t.setText(c.text);
        EXPECT_EQ(t.lines(c.widthInChars * 20.0f), c.lines) << c.text;
    }
    // Korean: whole words on every line.
    Text::useFont("ui-ko.ttf");
    Text::keepIdeographRuns = false;
    Text t;
    t.fontSize = 20;
    t.setText("오늘의 보상을 받으세요");
    const auto lines = t.lines(5.0f * 20.0f);
    EXPECT_EQ(lines, (std::vector<std::string>{"오늘의", "보상을", "받으세요"}));
    Text::useFont("ui.ttf");
}
