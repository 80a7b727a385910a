// UI costs: laying out and drawing a screen of 200 widgets, and re-setting an unchanged text.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::ui;

namespace {

// 50 rows of a panel, an icon, a label and a button: 200 widgets, like a store or sign-in page.
Json screenOf200() {
    // Json::object() and Json::array() are spelled out because an empty pair of braces would not
    // say which of the two is meant.
    Json root = {{"name", "bench"}, {"components", {{"Canvas", Json::object()}}}, {"children", Json::array()}};
    Json list = {{"name", "list"}, {"anchor", "stretch"}, {"components", {{"RectMask", Json::object()}}},
                 {"children", Json::array()}};
    // Rows are 36 apart and 34 high, which leaves a gap of 2. Row 0 sits at -60 and row 49 at
    // -1824, inside the 1920 height used for the layout.
    for (int i = 0; i < 50; ++i) {
        Json row = {{"name", "row" + std::to_string(i)},
                    {"anchor", "top"},
                    {"pos", {0, -60 - i * 36}},
                    {"size", {1000, 34}},
                    {"components", {{"Image", {{"sprite", "builtin/round"}, {"color", "#FFFFFFFF"}}}}},
                    {"children",
                     {{{"name", "icon"}, {"anchor", "left"}, {"pos", {40, 0}}, {"size", {30, 30}},
                       {"components", {{"Image", {{"sprite", "builtin/circle"}, {"color", "#FFB02EFF"}}}}}},
                      {{"name", "label"}, {"pos", {-100, 0}}, {"size", {600, 34}},
                       {"components", {{"Text", {{"text", "Item " + std::to_string(i) + " 钻石"}, {"fontSize", 28}}}}}},
                      {{"name", "buy"}, {"anchor", "right"}, {"pos", {-90, 0}}, {"size", {150, 30}},
                       {"components", {{"Image", {{"sprite", "builtin/round"}, {"color", "#2FB67CFF"}}}, {"Button", Json::object()}}}}}}};
        list["children"].push_back(row);
    }
    // push_back stores a copy, so the list must have all its rows by now; rows added to it later
    // would not reach the root.
    root["children"].push_back(list);
    return root;
}

// Owns the scene that one benchmark runs in. The scene is made current before the prefab is built;
// root is a plain pointer that is not deleted here and must not be used once the fixture is gone.
struct Fixture {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench");
    GameObject* root = nullptr;
    Fixture() {
        Scene::setCurrent(scene.get());
        root = Prefab::build(screenOf200());
    }
    ~Fixture() {
        // The scene goes first, while it is still the current one. Clearing the current pointer
        // right after keeps the next benchmark from starting with a pointer to a destroyed scene.
        scene.reset();
        Scene::setCurrent(nullptr);
    }
};

void BM_LayoutAndDraw200Widgets(benchmark::State& state) {
    Fixture f;
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);  // first build renders the 50 texts once
    for (auto _ : state) {
        buildUiDrawList(list, 1080, 1920);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = double(list.quads.size());
}
BENCHMARK(BM_LayoutAndDraw200Widgets)->Unit(benchmark::kMicrosecond);

void BM_SetUnchangedText(benchmark::State& state) {
    Fixture f;
    // All 50 rows have a part with this name; one of them is enough for the measurement.
    auto* t = findPart(f.root, "label")->getComponent<Text>();
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    // A separate copy with equal content, so setText gets the same words but not the text's own
    // string.
    const std::string same = t->text();
    for (auto _ : state) {
        t->setText(same);
        benchmark::DoNotOptimize(t);
    }
    // The count includes builds made before the timed loop. It should therefore stay small and not
    // grow with the number of iterations; growth would mean that equal text is being rebuilt.
    state.counters["rebuilds"] = double(t->rebuildCount());
}
BENCHMARK(BM_SetUnchangedText);

// The same, followed by the draw of that text: the baked texture is reused.
void BM_SetUnchangedTextAndDraw(benchmark::State& state) {
    Fixture f;
    auto* t = findPart(f.root, "label")->getComponent<Text>();
    UiDrawList list;
    buildUiDrawList(list, 1080, 1920);
    const std::string same = t->text();
    DrawContext ctx;
    std::vector<UiQuad> quads;
    // populate reaches the list through this pointer, so quads has to outlive every use of ctx.
    ctx.out = &quads;
    // Read once, after the layout above and before timing, so the loop measures neither layout nor
    // the lookup of the rectangle.
    Rect r = RectTransform::of(t->gameObject())->rect();
    for (auto _ : state) {
        t->setText(same);
        // Emptying the vector keeps its storage, so quads do not pile up over the passes and later
        // passes need not allocate again.
        quads.clear();
        t->populate(ctx, r);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["rebuilds"] = double(t->rebuildCount());
}
BENCHMARK(BM_SetUnchangedTextAndDraw);

void BM_SetChangedText(benchmark::State& state) {
    Fixture f;
    auto* t = findPart(f.root, "label")->getComponent<Text>();
    DrawContext ctx;
    std::vector<UiQuad> quads;
    ctx.out = &quads;
    Rect r = RectTransform::of(t->gameObject())->rect();
    int n = 0;
    for (auto _ : state) {
        // Pass 0 sets "Item 2", pass 1 "Item 1", pass 2 "Item 2" again. From the second pass on
        // the text always differs from the one before, so the shortcut for equal text cannot
        // apply.
        t->setText(n++ % 2 ? "Item 1 钻石" : "Item 2 钻石");
        quads.clear();
        t->populate(ctx, r);
    }
}
BENCHMARK(BM_SetChangedText)->Unit(benchmark::kMicrosecond);

}  // namespace
