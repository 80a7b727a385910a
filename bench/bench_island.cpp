// Entering the island with 30 placed models: the tap to the first drawn frame, and the whole
// load of the 30 models (display meshes from the shipped VOX files); and the CPU cost of one
// idle island frame (game update and draw) once they stand. GL runs off-screen (Mesa).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Screen.h"
#include "game/fx/TemplateList.h"
#include "game/island/IslandController.h"
#include "game/island/IslandScene.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
constexpr int W = 540, H = 960;
const std::string kData = std::string(VP_BINARY_DIR) + "/data";

eng::OffscreenContext* context() {
    static std::unique_ptr<eng::OffscreenContext> ctx = eng::OffscreenContext::create();
    if (ctx) ctx->makeCurrent();
    return ctx.get();
}

void frame() {
    eng::Engine::frame(1.0f / 60.0f);
    eng::Engine::endFrame();
}

// The island scene over the shipped island table, with 30 models placed greedily from the last
// row (as the placement search does).
struct IslandWorld {
    eng::Scene scene{"island"};
    std::unique_ptr<gameRoot> root;
    NetLiving hero;
    IslandController* c = nullptr;
    bool ok = false;

    IslandWorld() {
        eng::Scene::setCurrent(&scene);
        eng::Screen::width = W;
        eng::Screen::height = H;
        eng::Paths::setDataFolder(kData);
        root = std::make_unique<gameRoot>();
        gameRoot::inst = root.get();
        std::string xml;
        if (!eng::readWholeFile(kData + "/xml/en/island.xml", xml) || !root->readislandXMLDict(xml)) return;
        hero.configTables = root.get();
        hero.userData.initData();
        bool used[9][9] = {};
        int placed = 0;
        // The 30 smallest models, the big ones laid first so they pack.
        std::vector<int> ids = root->islandKeys;
        auto area = [&](int id) { const glm::ivec2 z = root->islandXMLDict.tryGet(id)->sizeXZ; return z.x * z.y; };
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return area(a) < area(b); });
        ids.resize(std::min<size_t>(ids.size(), 30));
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return area(a) > area(b); });
        for (int id : ids) {
            if (placed == 30) break;
            const glm::ivec2 s = root->islandXMLDict.tryGet(id)->sizeXZ;
            bool done = false;
            for (int r = 8; r >= 0 && !done; --r)
                for (int col = 0; col + s.x <= 9 && !done; ++col) {
                    if (r + s.y > 9) continue;
                    bool free = true;
                    for (int i = r; i < r + s.y; ++i)
                        for (int k = col; k < col + s.x; ++k) free = free && !used[i][k];
                    if (!free) continue;
                    for (int i = r; i < r + s.y; ++i)
                        for (int k = col; k < col + s.x; ++k) used[i][k] = true;
                    hero.userData.islandDict.add(id, IslandData{id, 0, r, col, 0});
                    done = true;
                    ++placed;
                }
        }
        eng::GameObject::create("TemplateList")->addComponent<TemplateList>();
        c = buildIslandScene()->getComponent<IslandController>();
        ok = placed == 30;
        if (!ok) std::fprintf(stderr, "placed %d of %zu\n", placed, root->islandKeys.size());
    }
    ~IslandWorld() {
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
        gameRoot::inst = nullptr;
        IslandController::Instance = nullptr;
    }
    void loadAll() {
        while (c->loading) frame();
    }
};

// From the island button to the first drawn island frame (the board; models stream in after).
void BM_EnterIslandFirstFrame(benchmark::State& st) {
    if (!context()) {
        st.SkipWithError("no off-screen GL");
        return;
    }
    eng::Log::setEcho(false);
    for (auto _ : st) {
        st.PauseTiming();
        auto w = std::make_unique<IslandWorld>();
        if (!w->ok) {
            st.SkipWithError("island table or models not built");
            return;
        }
        eng::GLRenderer gl;
        st.ResumeTiming();
        w->c->InitIsLand(&w->hero);
        frame();
        gl.renderFrame(W, H, nullptr);
        glFinish();
        st.PauseTiming();
        w.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_EnterIslandFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole load: every model read, parsed, meshed and placed, then a drawn frame.
void BM_EnterIslandAllModels(benchmark::State& st) {
    if (!context()) {
        st.SkipWithError("no off-screen GL");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        auto w = std::make_unique<IslandWorld>();
        if (!w->ok) {
            st.SkipWithError("island table or models not built");
            return;
        }
        eng::GLRenderer gl;
        st.ResumeTiming();
        w->c->InitIsLand(&w->hero);
        w->loadAll();
        gl.renderFrame(W, H, nullptr);
        glFinish();
        st.PauseTiming();
        st.counters["models"] = static_cast<double>(w->c->allPlacingVoxelModelList.size());
        w.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_EnterIslandAllModels)->Unit(benchmark::kMillisecond)->Iterations(3);

// One idle frame with the 30 models standing: game update and draw, CPU time.
void BM_IdleIslandFrame(benchmark::State& st) {
    if (!context()) {
        st.SkipWithError("no off-screen GL");
        return;
    }
    IslandWorld w;
    if (!w.ok) {
        st.SkipWithError("island table or models not built");
        return;
    }
    eng::QualitySettings::level = static_cast<int>(st.range(0));
    eng::GLRenderer gl;
    w.c->InitIsLand(&w.hero);

    w.loadAll();
    for (int i = 0; i < 60; ++i) frame();
    gl.renderFrame(W, H, nullptr);
    for (auto _ : st) {
        frame();
        gl.renderFrame(W, H, nullptr);
        st.PauseTiming();
        glFinish();
        st.ResumeTiming();
    }
    st.counters["models"] = static_cast<double>(w.c->allPlacingVoxelModelList.size());
    st.counters["draws"] = gl.stats().drawCalls;
    st.counters["tris"] = static_cast<double>(gl.stats().triangles);
    eng::QualitySettings::level = 0;
}
BENCHMARK(BM_IdleIslandFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

namespace {
// The same idle frame without the draw: the game's own per-frame work.
void BM_IdleIslandUpdate(benchmark::State& st) {
    IslandWorld w;
    if (!w.ok) {
        st.SkipWithError("island table or models not built");
        return;
    }
    w.c->InitIsLand(&w.hero);
    w.loadAll();
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : st) frame();
}
BENCHMARK(BM_IdleIslandUpdate)->Unit(benchmark::kMicrosecond);
}  // namespace
