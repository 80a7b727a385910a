// voxtool pictures DATA-FOLDER OUT-FOLDER [--fit SIZE]: draws every model of DATA-FOLDER/vox
// with the game's renderer on an off-screen GL context, one PNG per model, through the model
// picture tool.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenContext.h"
#include "game/level/MVVoxModel.h"
#include "game/services/CaptureStillImage.h"
#include "tools/voxtool/Commands.h"

namespace voxtool {

namespace {

CaptureStillImage* g_tool = nullptr;
std::string g_out;
float g_fit = 22.0f;

// The picture stage: a three-quarter view from the front and above, a warm key light and a
// cool fill, the model standing on the origin.
void buildPictureScene(eng::Scene&) {
    eng::GameObject* camObj = eng::GameObject::create("CaptureCamera");
    eng::Camera* cam = camObj->addComponent<eng::Camera>();
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 200.0f;
    camObj->transform.setLocalEulerAngles(glm::vec3(28.0f, -35.0f, 0.0f));
    camObj->transform.localPosition = -camObj->transform.forward() * 60.0f;

    eng::GameObject* key = eng::GameObject::create("KeyLight");
    key->transform.setLocalEulerAngles(glm::vec3(50.0f, -20.0f, 0.0f));
    eng::Light* k = key->addComponent<eng::Light>();
    k->color = glm::vec4(1.0f, 0.97f, 0.92f, 1.0f);
    eng::GameObject* fill = eng::GameObject::create("FillLight");
    fill->transform.setLocalEulerAngles(glm::vec3(20.0f, 140.0f, 0.0f));
    eng::Light* f = fill->addComponent<eng::Light>();
    f->color = glm::vec4(0.45f, 0.5f, 0.6f, 1.0f);

    eng::GameObject* modelObj = eng::GameObject::create("Model");
    MVVoxModel* model = modelObj->addComponent<MVVoxModel>();
    model->justShow = true;
    // Plain vertex colours: the picture shows each cube in its palette colour, whatever the
    // level's own material does with the palette texture.
    model->voxMaterialJustShow = std::make_shared<eng::Material>("voxel");

    eng::GameObject* toolObj = eng::GameObject::create("CaptureStillImage");
    g_tool = toolObj->addComponent<CaptureStillImage>();
    g_tool->voxModel = model;
    g_tool->captureCamera = cam;
    g_tool->outputFolder = g_out;
    g_tool->fitSize = g_fit;
}

}  // namespace

int cmdPictures(const Args& args) {
    std::string data;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fit" && i + 1 < args.size()) {
            g_fit = static_cast<float>(std::atof(args[++i].c_str()));
        } else if (data.empty()) {
            data = args[i];
        } else if (g_out.empty()) {
            g_out = args[i];
        } else {
            data.clear();
            break;
        }
    }
    if (data.empty() || g_out.empty() || g_fit < 0.0f) {
        std::fprintf(stderr, "usage: voxtool pictures DATA-FOLDER OUT-FOLDER [--fit SIZE]\n");
        return 2;
    }
    std::string err;
    auto context = eng::OffscreenContext::create(&err);
    if (!context) {
        std::fprintf(stderr, "voxtool pictures: no off-screen GL context: %s\n", err.c_str());
        return 1;
    }
    eng::GLRenderer renderer;
    eng::Paths::setDataFolder(std::filesystem::absolute(data).string());
    eng::SceneManager::registerScene("pictures", buildPictureScene);
    eng::SceneManager::loadSceneNow("pictures");
    // A model a frame at most; the bound only guards against a tool that never finishes.
    for (int frame = 0; frame < 100000 && g_tool && !g_tool->done; ++frame) {
        eng::Engine::frame(1.0f / 60.0f);
        renderer.renderFrame(64, 64, nullptr);
        eng::Engine::endFrame();
    }
    const bool ok = g_tool && g_tool->done && g_tool->failed == 0 && g_tool->written > 0;
    std::printf("%s: %d pictures, %d failed\n", g_out.c_str(), g_tool ? g_tool->written : 0,
                g_tool ? g_tool->failed : 0);
    eng::SceneManager::unloadAll();
    return ok ? 0 : 1;
}

}  // namespace voxtool
