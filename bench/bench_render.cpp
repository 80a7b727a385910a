// Renderer CPU time per frame of the render test scene, and the cost of revealing one cube
// (a 24-vertex sub-range upload) in a big model. GL runs off-screen (Mesa); without it only the
// scene walk is measured.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "app/RenderTestScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {
constexpr int W = 540, H = 960;

struct World {
    eng::Scene scene{"rendertest"};
    explicit World(int cubesPerSide) {
        eng::Scene::setCurrent(&scene);
        eng::Screen::width = W;
        eng::Screen::height = H;
        vp::buildRenderTestScene(cubesPerSide);
    }
    ~World() { eng::Scene::setCurrent(nullptr); }
    std::shared_ptr<eng::Mesh> mesh() {
        return eng::GameObject::find("model")->getComponent<eng::MeshRenderer>()->mesh;
    }
};

eng::OffscreenContext* context() {
    static std::unique_ptr<eng::OffscreenContext> ctx = eng::OffscreenContext::create();
    if (ctx) ctx->makeCurrent();
    return ctx.get();
}

// The scene walk every backend does first (cameras, lights, renderers with world matrices).
void BM_CollectTestScene(benchmark::State& st) {
    World w(static_cast<int>(st.range(0)));
    eng::RenderList list;
    for (auto _ : st) {
        list.collect(w.scene);
        benchmark::DoNotOptimize(list.meshes.data());
    }
}
BENCHMARK(BM_CollectTestScene)->Arg(1)->Arg(16);

// One whole frame: walk, shadows at quality 1, draw calls, UI pass. CPU time of the call;
// glFinish after each frame keeps frames from piling up in the driver.
void BM_FrameTestScene(benchmark::State& st) {
    if (!context()) {
        st.SkipWithError("no off-screen GL");
        return;
    }
    World w(1);
    eng::QualitySettings::level = static_cast<int>(st.range(0));
    eng::GLRenderer gl;
    gl.renderFrame(W, H, nullptr);  // first uploads
    for (auto _ : st) {
        gl.renderFrame(W, H, nullptr);
        st.PauseTiming();
        glFinish();
        st.ResumeTiming();
    }
    eng::QualitySettings::level = 0;
}
BENCHMARK(BM_FrameTestScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reveal one cube of a 3 x 32 x 32 cube model (73 728 vertices): mark its 24 vertices and run
// a frame whose camera draws nothing, so what is left is the scene walk, the clears and the
// upload; against the same frame without a reveal the difference is the sub-range upload.
void BM_RevealUpload(benchmark::State& st) {
    if (!context()) {
        st.SkipWithError("no off-screen GL");
        return;
    }
    World w(32);
    auto mesh = w.mesh();
    eng::Camera::main()->cullingMask = 0;
    eng::GLRenderer gl;
    gl.renderFrame(W, H, nullptr);
    const bool reveal = st.range(0) != 0;
    int cube = 0;
    const int cubes = mesh->vertexCount() / 24;
    for (auto _ : st) {
        if (reveal) {
            mesh->data.vertices[cube * 24] += glm::vec3(0.0f);  // the cube's data is in place
            mesh->markVerticesDirty(cube * 24, 24);
            cube = (cube + 1) % cubes;
        }
        gl.renderFrame(W, H, nullptr);
        st.PauseTiming();
        glFinish();
        st.ResumeTiming();
    }
    st.counters["uploaded"] = gl.stats().uploadedVertices;
}
BENCHMARK(BM_RevealUpload)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
