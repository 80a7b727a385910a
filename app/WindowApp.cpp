#include "app/WindowApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameLoop.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Storage.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FpsMeter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDrawList.h"

namespace vp {

namespace {
// The window's renderer while a window runs; headless screenshots make their own.
eng::GLRenderer* g_windowRenderer = nullptr;
std::string g_pendingShot;
bool g_shotDone = true;
std::string g_shotError;
eng::ui::UiDrawList g_ui;

struct Offscreen {
    std::unique_ptr<eng::OffscreenContext> ctx;
    std::unique_ptr<eng::GLRenderer> renderer;
};

bool saveShot(eng::RenderBackend& r, const std::string& file, std::string& err) {
    eng::Image img;
    if (!r.readFrame(img)) {
        err = "screenshot: no frame to read";
        return false;
    }
    if (!eng::savePng(file, img)) {
        err = "screenshot: cannot write " + file;
        return false;
    }
    eng::Log::info("screenshot " + file + " " + std::to_string(img.width) + "x" + std::to_string(img.height));
    return true;
}

// Headless: draw the current state once, off-screen, at the headless screen size.
bool offscreenShot(const std::string& file, std::string& err) {
    static Offscreen off;
    if (!off.ctx) {
        std::string why;
        off.ctx = eng::OffscreenContext::create(&why);
        if (!off.ctx) {
            err = "screenshot: no off-screen GL (" + why + ")";
            return false;
        }
        off.renderer = std::make_unique<eng::GLRenderer>();
        eng::Log::info("off-screen renderer " + off.renderer->info());
    }
    off.ctx->makeCurrent();
    eng::ui::buildUiDrawList(g_ui, eng::Screen::width, eng::Screen::height);
    off.renderer->renderFrame(eng::Screen::width, eng::Screen::height, &g_ui);
    return saveShot(*off.renderer, file, err);
}

bool parseFloats(const std::vector<std::string>& a, size_t from, size_t n, float* out) {
    if (a.size() < from + n) return false;
    for (size_t i = 0; i < n; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(a[from + i].c_str(), &end);
        if (!end || *end || !std::isfinite(out[i])) return false;
    }
    return true;
}

// Script points are window pixels; input works in drawable pixels.
glm::vec2 toPixels(float x, float y) { return glm::vec2(x, y) * eng::Screen::dpiScale; }

void waitForPointer() {
    ScriptRunner::waitUntil([] { return !eng::Pointer::busy(); }, 60.0, "pointer gesture");
    ScriptRunner::waitFrames(1);
}
}  // namespace

void buildRenderTestScene(int n) {
    n = std::max(1, n);
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0.0f, 2.5f, -8.0f};
    cam->transform.lookAt({0.0f, 0.0f, 0.0f});
    auto* c = cam->addComponent<eng::Camera>();
    c->backgroundColor = {0.45f, 0.70f, 0.95f, 1.0f};
    c->fieldOfView = 60.0f;

    eng::GameObject* l1 = eng::GameObject::create("Directional Light");
    l1->transform.setEulerAngles({30.0f, 20.0f, 0.0f});
    l1->addComponent<eng::Light>()->intensity = 0.7f;
    eng::GameObject* l2 = eng::GameObject::create("Fill Light");
    l2->transform.setEulerAngles({20.0f, -40.0f, 0.0f});
    l2->addComponent<eng::Light>()->intensity = 0.25f;

    // Three columns of n x n cubes each, one unit apart, centred on the origin.
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "rendertest";
    eng::MeshData& d = mesh->data;
    const glm::vec4 colours[3] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.15f, 1}, {0.1f, 0.2f, 0.9f, 1}};
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    const float size = 1.0f / n;
    for (int col = 0; col < 3; ++col)
        for (int iy = 0; iy < n; ++iy)
            for (int ix = 0; ix < n; ++ix) {
                const glm::vec3 centre((col - 1) * 1.5f - 0.5f + (ix + 0.5f) * size, -0.5f + (iy + 0.5f) * size, 0.0f);
                for (const glm::vec3& nrm : normals) {
                    // Two axes across the face, so the four corners go round it.
                    const glm::vec3 u = std::abs(nrm.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                    const glm::vec3 v = glm::cross(nrm, u);
                    const uint32_t base = static_cast<uint32_t>(d.vertices.size());
                    const glm::vec2 k[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                    for (const glm::vec2& q : k) {
                        d.vertices.push_back(centre + (nrm + u * q.x + v * q.y) * (size * 0.5f));
                        d.normals.push_back(nrm);
                        d.colors.push_back(colours[col]);
                        d.uv.push_back({0.5f, 0.5f});
                    }
                    d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                }
            }
    mesh->markAllDirty();
    eng::GameObject* model = eng::GameObject::create("model");
    model->layer = 10;  // "Model"
    auto* mr = model->addComponent<eng::MeshRenderer>();
    mr->mesh = mesh;
    mr->material = std::make_shared<eng::Material>("voxel");
    mr->material->setFloat("_Clip", 0.0f);

    // A pale ground under the model catches its shadow at high quality.
    auto ground = std::make_shared<eng::Mesh>();
    ground->name = "ground";
    const glm::vec3 g[4] = {{-3.5f, -0.5f, -1.5f}, {3.5f, -0.5f, -1.5f}, {3.5f, -0.5f, 3.0f}, {-3.5f, -0.5f, 3.0f}};
    for (const glm::vec3& p : g) {
        ground->data.vertices.push_back(p);
        ground->data.normals.push_back({0, 1, 0});
        ground->data.colors.push_back({0.85f, 0.82f, 0.75f, 1.0f});
    }
    ground->data.triangles = {0, 1, 2, 0, 2, 3};
    eng::GameObject* groundGo = eng::GameObject::create("ground");
    groundGo->layer = 11;  // "Ground"
    auto* gr = groundGo->addComponent<eng::MeshRenderer>();
    gr->mesh = ground;
    gr->material = mr->material;
    gr->castShadows = false;
}

void registerScreenScriptCommands() {
    eng::SceneManager::registerScene("rendertest", [](eng::Scene&) { buildRenderTestScene(); });
    ScriptRunner::registerCommand("load-render-test", [](const std::vector<std::string>& a, std::string& err) {
        if (!a.empty()) {
            err = "expects no arguments";
            return false;
        }
        eng::SceneManager::loadScene("rendertest");
        ScriptRunner::waitFrames(2);
        return true;
    });
    eng::Input::install();
    // tap, press and release (by part name or point) belong to the UI's script commands.
    ScriptRunner::registerCommand("quality", [](const std::vector<std::string>& a, std::string& err) {
        if (a.size() != 1 || (a[0] != "0" && a[0] != "1")) {
            err = "expects 0 or 1";
            return false;
        }
        eng::QualitySettings::SetQualityLevel(a[0] == "1" ? 1 : 0);
        return true;
    });
    ScriptRunner::registerCommand("drag", [](const std::vector<std::string>& a, std::string& err) {
        const size_t at = 0;
        float v[5] = {0, 0, 0, 0, 0.3f};
        if (!parseFloats(a, at, 4, v) || (a.size() > at + 4 && !parseFloats(a, at + 4, 1, v + 4))) {
            err = "drag: expects X1 Y1 X2 Y2 [SECONDS]";
            return false;
        }
        eng::Pointer::drag(toPixels(v[0], v[1]), toPixels(v[2], v[3]), std::max(0.0f, v[4]));
        waitForPointer();
        return true;
    });
    ScriptRunner::registerCommand("pinch", [](const std::vector<std::string>& a, std::string& err) {
        float v[3];
        if (!parseFloats(a, 0, 3, v) || v[2] <= 0.0f) {
            err = "pinch: expects X Y SCALE (SCALE > 0)";
            return false;
        }
        eng::Pointer::pinch(toPixels(v[0], v[1]), v[2], 0.3f);
        waitForPointer();
        return true;
    });
    ScriptRunner::registerCommand("screenshot", [](const std::vector<std::string>& a, std::string& err) {
        const size_t at = 0;
        if (a.size() <= at || a[at].empty()) {
            err = "screenshot: expects FILE";
            return false;
        }
        if (!g_windowRenderer) return offscreenShot(a[at], err);
        // In the window the next rendered frame is taken.
        g_pendingShot = a[at];
        g_shotDone = false;
        g_shotError.clear();
        ScriptRunner::waitUntil([] { return g_shotDone; }, 30.0, "screenshot");
        return true;
    });
}

namespace {
// Everything a windowed run holds: it outlives runWindowed in the browser, whose frame loop
// returns at once.
struct WindowSession {
    Options opt;
    eng::Window window;
    std::unique_ptr<eng::GLRenderer> renderer;
    ScriptRunner script;
    bool haveScript = false;
    int status = 0;
    int frames = 0;
};

bool windowFrame(WindowSession& s, float dt) {
    if (!s.window.pollEvents()) return false;
    if (s.haveScript && !s.script.tick()) {
        if (s.script.failed()) {
            std::fprintf(stderr, "voxpaint: %s\n", s.script.error().c_str());
            s.status = 1;
        }
        return false;
    }
    stepFrame(dt);
    if (fatalStatus()) {
        std::fprintf(stderr, "voxpaint: %s\n", fatalMessage().c_str());
        s.status = fatalStatus();
        return false;
    }
    if (!eng::FrameLoop::idle) s.window.swap();
    // The sound device opens once the first frame is up (it takes a while in a browser), still
    // before the player's first touch, which is what lets the page start its audio context.
    if (++s.frames == 2) eng::Audio::init();
    return !(s.opt.seconds > 0 && eng::Time::now >= s.opt.seconds);
}

void endWindowed(WindowSession& s) {
    setRenderHook(nullptr);
    shutdownGame();
    g_windowRenderer = nullptr;
    s.renderer.reset();
    // The window and SDL stay up until the process ends: closing them unloads the GL driver
    // and the system libraries, which the leak checker then cannot account for.
    s.window.hide();
}
}  // namespace

static int startWindowed(const Options& opt) {
    auto session = std::make_shared<WindowSession>();
    WindowSession& s = *session;
    s.opt = opt;
    eng::WindowConfig cfg;
    cfg.width = opt.width > 0 ? opt.width : 540;
    cfg.height = opt.height > 0 ? opt.height : 960;
    std::string err;
    if (!s.window.open(cfg, &err)) {
        std::fprintf(stderr, "voxpaint: cannot open a window: %s\n", err.c_str());
        return 1;
    }
    s.renderer = std::make_unique<eng::GLRenderer>();
    g_windowRenderer = s.renderer.get();

    s.haveScript = !opt.script.empty();
    if (s.haveScript && !s.script.loadFile(opt.script, err)) {
        std::fprintf(stderr, "voxpaint: %s\n", err.c_str());
        return 1;
    }
    bootGame(opt);
    eng::Log::info("renderer " + s.renderer->info() + ", window " + std::to_string(eng::Screen::width) + "x" +
                   std::to_string(eng::Screen::height));

    s.window.onFocus = [](bool focused) {
        if (eng::Scene* sc = eng::Scene::current()) sc->root()->sendFocus(focused);
    };
    s.window.onPause = [](bool paused) {
        eng::FrameLoop::idle = paused;
        if (eng::Scene* sc = eng::Scene::current()) sc->root()->sendPause(paused);
    };
    setRenderHook([&s] {
        if (eng::FrameLoop::idle) return;
        const int w = eng::Screen::width, h = eng::Screen::height;
        eng::ui::buildUiDrawList(g_ui, w, h);
        eng::FpsMeter* meter = eng::FpsMeter::active;
        s.renderer->fpsOverlay = meter && meter->show ? meter->fps() : -1;
        s.renderer->renderFrame(w, h, &g_ui);
        if (!g_shotDone) {
            if (!saveShot(*s.renderer, g_pendingShot, g_shotError)) eng::Log::error(g_shotError);
            g_shotDone = true;
        }
        s.renderer->present(s.window.drawableWidth(), s.window.drawableHeight());
    });

    eng::FrameLoop::run([session](float dt) { return windowFrame(*session, dt); },
                        [session] { endWindowed(*session); });
    return eng::FrameLoop::blocks() ? s.status : 0;
}

int runWindowed(const Options& opt) {
    // In the browser the private folder comes from the page's store, which answers later.
    auto status = std::make_shared<int>(0);
    eng::Storage::load(opt.home, [status, opt](bool) { *status = startWindowed(opt); });
    return *status;
}

}  // namespace vp
