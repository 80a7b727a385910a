// HUD costs: one frame of the in-level HUD (score pulse, tool bar, time refresh, camera, skill
// menu) while the clock runs and the score climbs, and the same frame laid out for drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "app/ScreensScene.h"
#include "game/screens/UIMain.h"

namespace {

struct Hud {
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>("bench");
    UIMain* ui = nullptr;
    Hud() {
        eng::Scene::setCurrent(scene.get());
        eng::Paths::setResourcesFolder(std::string(VP_SOURCE_DIR) + "/assets");
        eng::GameObject* canvas = eng::GameObject::create("uiCanvas");
        canvas->addComponent<eng::ui::Canvas>();
        canvas->addComponent<eng::ui::RectTransform>();
        eng::GameObject* go = buildScreens(canvas);
        ui = go->getComponent<UIMain>();
        ui->onMainClose();
        ui->uiGameing->setActive(true);
    }
    ~Hud() {
        scene.reset();
        eng::Scene::setCurrent(nullptr);
        eng::ui::Prefab::clearCache();
    }
    // One 60 Hz frame: the score grows every frame, the time text changes once a second.
    void frame(int i) {
        eng::Time::advance(1.0f / 60.0f);
        ui->scoreNow = 10 * i;
        ui->update();
    }
};

void BM_HudFrame(benchmark::State& st) {
    Hud hud;
    int i = 0;
    for (auto _ : st) hud.frame(++i);
}
BENCHMARK(BM_HudFrame);

void BM_HudFrameLaidOut(benchmark::State& st) {
    Hud hud;
    eng::ui::UiDrawList list;
    int i = 0;
    for (auto _ : st) {
        hud.frame(++i);
        eng::ui::Layout::build(&list, 1080, 1920);
        benchmark::DoNotOptimize(list);
    }
    // Texts are rebuilt only when what they show changes: the score every frame here, the
    // (unchanging) time once.
    st.counters["scoreTextRebuilds"] = hud.ui->scoreText->rebuildCount();
    st.counters["timeTextRebuilds"] = hud.ui->haveTimeText->rebuildCount();
}
BENCHMARK(BM_HudFrameLaidOut);

}  // namespace
