/*
 * Draws voxel models into PNG pictures with a transparent background, in two ways. The sequence in
 * run goes through the model folder and writes one picture per model with the scene's own camera
 * and model controller. LoadPicture serves a single picture on demand: the shipped file if there
 * is one, else a cached drawing, else a new drawing made on a shared stage and then cached. Both
 * load a model, wait frame by frame until its controller leaves Idle, render into a readable
 * texture and mend its alpha with FixAlpha. The stage is one global, so its busy flag makes
 * requests take turns.
 */
#include "game/services/CaptureStillImage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Storage.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/level/MVImporter.h"
#include "game/level/MVVoxModel.h"
#include "game/level/PlayerModels.h"

namespace fs = std::filesystem;

namespace {

// "{0}/Vox/" as the tool names it; on a case-sensitive disk the data folder's "vox" is the
// same folder under another spelling.
fs::path modelFolder(const std::string& data) {
    fs::path p = fs::path(data) / "Vox";
    std::error_code ec;
    if (fs::is_directory(p, ec)) return p;
    for (const auto& e : fs::directory_iterator(data, ec)) {
        std::string n = e.path().filename().string();
        // Taken as unsigned char because tolower is undefined for negative values, which bytes
        // outside ASCII could give.
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (n == "vox" && e.is_directory(ec)) return e.path();
    }
    // With no such folder the "Vox" path is returned although it does not exist; run checks for
    // that and ends.
    return p;
}

// Grid extents of a model (game axes), or zeros when it cannot be read.
glm::ivec3 modelSize(std::string_view bytes) {
    auto chunk = MVImporter::LoadVOXFromData(bytes, false, false);
    return chunk ? glm::ivec3(chunk->sizeX, chunk->sizeY, chunk->sizeZ) : glm::ivec3(0);
}

glm::ivec3 modelSize(const fs::path& file) {
    std::string bytes;
    if (!eng::readWholeFile(file.string(), bytes)) return glm::ivec3(0);
    return modelSize(std::string_view(bytes));
}

// The picture stage of a running game: a capture camera and a display-only model controller
// far below the world, where no game camera looks. It is active (drawn) only while a picture
// is being made.
constexpr float kStageDepth = -5000.0f;
constexpr float kFitSize = 22.0f;  // as the tool draws them

// The references are checked before use, since a drawing spans many frames and the objects can be
// destroyed between them.
struct PictureStage {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::Camera> camera;
    eng::Ref<MVVoxModel> model;
    bool busy = false;
};
PictureStage g_stage;

bool makeStage() {
    if (g_stage.root && g_stage.camera && g_stage.model) return true;
    // If any part has gone, what is left of the old stage is removed and the whole is built anew.
    if (eng::GameObject* old = g_stage.root.get()) eng::GameObject::destroy(old);
    eng::GameObject* root = eng::GameObject::create("ModelPictureStage");
    root->transform.localPosition = glm::vec3(0.0f, kStageDepth, 0.0f);
    eng::GameObject* camObj = eng::GameObject::create("PictureCamera", &root->transform);
    eng::Camera* cam = camObj->addComponent<eng::Camera>();
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 200.0f;
    cam->setAspect(1.0f);
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = glm::vec4(0.0f);
    cam->orthographic = true;
    cam->orthographicSize = 14.0f;
    cam->depth = -100.0f;
    // The tool's three-quarter view from the front and above.
    camObj->transform.setLocalEulerAngles(glm::vec3(28.0f, -35.0f, 0.0f));
    // Backing off 60 units along its own view direction keeps the camera aimed at the stage's
    // origin, well inside the clip range of 0.1 to 200.
    camObj->transform.localPosition = -camObj->transform.forward() * 60.0f;
    eng::GameObject* modelObj = eng::GameObject::create("PictureModel", &root->transform);
    MVVoxModel* model = modelObj->addComponent<MVVoxModel>();
    model->justShow = true;
    model->voxMaterialJustShow = std::make_shared<eng::Material>("voxel");
    g_stage.root = root;
    g_stage.camera = cam;
    g_stage.model = model;
    root->setActive(false);
    return true;
}

// Frees the stage for the next picture however the drawing sequence ends (a screen that closes
// stops it mid-way).
struct StageTurn {
    // Runs when the sequence's frame is destroyed, so it covers each early co_return as well as a
    // stopped sequence. The references are read afresh because the stage may have gone meanwhile.
    ~StageTurn() {
        if (eng::Camera* cam = g_stage.camera.get()) cam->targetTexture.reset();
        if (eng::GameObject* root = g_stage.root.get()) root->setActive(false);
        g_stage.busy = false;
    }
};

// The 32-bit FNV-1a hash: each byte is mixed in by XOR before the multiplication, which wraps
// modulo 2^32 by design. It depends on the bytes alone, so a cached picture's name stays the same
// from one run to the next.
uint32_t fnv1a(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

void CaptureStillImage::start() { startSequence(run()); }

// Only notes the request; the file is written by the next OnPostRender, which run calls itself
// right after this.
void CaptureStillImage::Capture(const std::string& fileName) {
    capturedImagedName = fileName;
    captureStillImage = true;
}

// Makes each pixel that holds anything fully opaque and leaves wholly zero ones transparent. A
// pixel of 10,0,0,0 becomes 10,0,0,255, while 0,0,0,0 stays as the background.
void CaptureStillImage::FixAlpha(eng::Image& img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        uint8_t* p = &img.rgba[i];
        if (p[0] | p[1] | p[2] | p[3]) p[3] = 255;
    }
}

void CaptureStillImage::OnPostRender() {
    if (!captureStillImage) return;
    // Cleared before the checks, so a capture that fails is counted once and not tried again on
    // the next call.
    captureStillImage = false;
    if (!myTexture || myTexture->image.empty()) {
        eng::Log::error("CaptureStillImage: nothing rendered for " + capturedImagedName);
        ++failed;
        return;
    }
    // Works on a copy, so the texture's own image keeps the alpha it was rendered with.
    eng::Image img = myTexture->image;
    FixAlpha(img);
    if (eng::savePng(capturedImagedName, img)) {
        ++written;
    } else {
        eng::Log::error("CaptureStillImage: cannot write " + capturedImagedName);
        ++failed;
    }
}

eng::Seq CaptureStillImage::run() {
    eng::Camera* cam = captureCamera.get();
    MVVoxModel* model = voxModel.get();
    // Both are looked up again after every wait; the tool stops if either has gone.
    auto still = [&] {
        // The pointers are refreshed through the references, because the raw ones held across a
        // wait could point at destroyed objects.
        cam = captureCamera.get();
        model = voxModel.get();
        if (cam && model) return true;
        eng::Log::error("CaptureStillImage: the capture camera or model controller went away");
        done = true;
        return false;
    };
    if (!cam || !model) {
        eng::Log::error("CaptureStillImage: no capture camera or model controller");
        done = true;
        co_return;
    }
    cam->setAspect(1.0f);
    // Depth-only clearing on a fresh target leaves it transparent; clearing to transparent black
    // says the same without relying on what a new target holds.
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = glm::vec4(0.0f);
    cam->orthographic = true;
    cam->orthographicSize = sizePic;

    const std::string data = eng::Paths::dataFolder();
    const fs::path folder = modelFolder(data);
    eng::Log::info("fullPath:" + folder.string() + "/");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        done = true;
        co_return;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".vox") files.push_back(e.path());
    // Directory iteration has no set order; sorting makes each run handle the models in the same
    // one.
    std::sort(files.begin(), files.end());
    eng::Log::info("一共:" + std::to_string(files.size()) + "个文件.");

    const fs::path out = outputFolder.empty() ? folder : fs::path(outputFolder);
    if (!outputFolder.empty()) fs::create_directories(out, ec);
    // Each model is shifted from this position rather than from the previous model's, so the
    // offsets do not add up.
    const glm::vec3 home = model->transform().localPosition;
    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        eng::Log::info("Name:" + fileName);
        const std::string name = fileName.substr(0, fileName.find('.'));
        if (fitSize > 0.0f) {
            // Same size for every model, standing centred on the camera's target.
            const glm::ivec3 s = modelSize(file);
            const int longest = std::max({s.x, s.y, s.z});
            if (longest > 0) {
                // With a fitSize of 20 and a grid of 10 x 40 x 20, the longest side gives 20 / 40
                // = 0.5 per voxel, and the model is lowered by 0.5 * 40 * 0.5 = 10, half its
                // height.
                model->sizePerVox = fitSize / static_cast<float>(longest);
                model->transform().localPosition = home - glm::vec3(0.0f, 0.5f * s.y * model->sizePerVox, 0.0f);
            }
        }
        model->justShow = true;
        model->LoadVOXFile(name, false);
        int waited = 0;
        // Waits at most loadFrames frames. A model still Idle after that counts as failed, and the
        // loop goes on with the next one.
        while (model->finished == LevelState::Idle && waited++ < loadFrames) {
            co_await eng::NextFrame();
            if (!still()) co_return;
        }
        if (model->finished == LevelState::Idle) {
            eng::Log::error("CaptureStillImage: " + name + " did not load");
            ++failed;
            continue;
        }
        myTexture = std::make_shared<eng::RenderTexture>(width, width, 24);
        myTexture->readable = true;
        cam->targetTexture = myTexture;
        // The texture has content only once the frame has been drawn, so the capture must not come
        // before this wait.
        co_await eng::EndOfFrame();
        if (!still()) co_return;
        Capture((out / (name + ".png")).string());
        OnPostRender();
        // The camera and this object both hold the texture, so both let go before the next model
        // gets a new one.
        cam->targetTexture.reset();
        myTexture.reset();
        co_await eng::NextFrame();
        co_await eng::NextFrame();
        co_await eng::WaitSeconds(0.1);
        co_await eng::NextFrame();
        if (!still()) co_return;
    }
    model->transform().localPosition = home;
    done = true;
}

// Maps a picture's URL to that of its model, both under the data URL: "pic/a.png" gives
// "vox/a.vox" and "boxpic/b.png" gives "vox/box/b.vox". Anything else gives an empty string, which
// LoadPicture takes as a picture that cannot be drawn.
std::string CaptureStillImage::ModelUrlFor(const std::string& pictureUrl) {
    const std::string data = eng::Paths::dataUrl();
    if (pictureUrl.rfind(data + "/", 0) != 0 || pictureUrl.size() < 4 ||
        pictureUrl.compare(pictureUrl.size() - 4, 4, ".png") != 0)
        return "";
    // The 5 is the slash after the data URL plus ".png", so "pic/a.png" leaves "pic/a".
    const std::string rest = pictureUrl.substr(data.size() + 1, pictureUrl.size() - data.size() - 5);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return "";
    const std::string folder = rest.substr(0, slash), name = rest.substr(slash + 1);
    // Tested before names containing a slash are refused, so a player scene's name may hold one.
    if (folder == "pic" && PlayerModels::isPlayerScene(name)) return data + "/vox/" + name + ".vox";
    if (name.empty() || name.find('/') != std::string::npos) return "";
    if (folder == "pic") return data + "/vox/" + name + ".vox";
    if (folder == "boxpic") return data + "/vox/box/" + name + ".vox";
    return "";
}

int CaptureStillImage::ShownSize(const eng::ui::RawImage* img) {
    constexpr int kDefault = 256;
    if (!img) return kDefault;
    eng::GameObject* go = const_cast<eng::ui::RawImage*>(img)->gameObject();
    auto* rt = eng::ui::RectTransform::of(go);
    const eng::ui::Canvas* canvas = eng::ui::Canvas::rootOf(go);
    if (!rt || !canvas || canvas->scaleFactor() <= 0.0f) return kDefault;
    const eng::ui::Rect r = rt->rect();
    const float units = std::max(r.max.x - r.min.x, r.max.y - r.min.y);
    // A longer side of 100 units at a scale factor of 0.5 is 200 pixels, which the rounding below
    // takes up to 224. Results are held between 64 and 512; without an image, rectangle or usable
    // canvas the answer is 256.
    const int px = static_cast<int>(std::ceil(units / canvas->scaleFactor()));
    // In steps of 32, so a window resized by a few pixels finds the pictures it already has.
    return std::clamp((px + 31) / 32 * 32, 64, 512);
}

// Halves a picture by merging blocks of 2 x 2 pixels; the last column or row of an odd size is
// left out. One opaque red pixel among three clear ones gives red 65025 / 255 = 255 and alpha 255
// / 4 = 63, so the edge keeps its colour and only its coverage drops.
eng::Image CaptureStillImage::Downsample(const eng::Image& img) {
    eng::Image out;
    out.width = img.width / 2;
    out.height = img.height / 2;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Colours weighted by alpha, so the transparent black around a model does not darken
            // its edge.
            unsigned sum[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = &img.rgba[(static_cast<size_t>(2 * y + dy) * img.width + 2 * x + dx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    alpha += p[3];
                }
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            // A block with no alpha keeps the zeros from assign, which also avoids dividing by
            // zero.
            if (alpha > 0)
                for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[c] / alpha);
            o[3] = static_cast<uint8_t>(alpha / 4);
        }
    return out;
}

// `url` is taken by value because the sequence outlives the call; `out` is a reference and must
// stay alive until the sequence ends. When no picture can be made, `read` is set with `ok` left
// alone and `error` says why.
eng::Seq CaptureStillImage::LoadPicture(std::string url, int pixels, eng::FetchResult& out) {
    out = eng::FetchResult{};
    out.url = url;
    const std::string modelUrl = ModelUrlFor(url);
    std::error_code ec;
    const std::string shipped = eng::resolveDataUrl(url);
    // A shipped picture wins over drawing one, and a URL with no model behind it is simply
    // fetched.
    if (modelUrl.empty() || (!shipped.empty() && fs::is_regular_file(shipped, ec))) {
        out = co_await eng::Fetch(url);
        co_return;
    }
    // A player's model is in the private folder and never shipped with a picture.
    const std::string playerScene = modelUrl.substr(std::min(modelUrl.size(), eng::Paths::dataUrl().size() + 5));
    const bool own = PlayerModels::isPlayerScene(playerScene.substr(0, playerScene.size() >= 4 ? playerScene.size() - 4 : 0));
    const std::string modelPath =
        own ? PlayerModels::modelPath(playerScene.substr(0, playerScene.size() - 4)) : eng::resolveDataUrl(modelUrl);
    std::string model;
    if (modelPath.empty() || !eng::readWholeFile(modelPath, model)) {
        out.read = true;
        out.error = "no picture and no model to draw it from";
        co_return;
    }
    // The picture is drawn at twice this size, so the render target stays between 32 and 2048
    // pixels a side.
    pixels = std::clamp(pixels, 16, 1024);
    // Named by the model's content and the size, so a new build with a changed model draws anew.
    const fs::path rel = fs::path(url.substr(eng::Paths::dataUrl().size() + 1));
    const std::string name = rel.stem().string();
    char key[32];
    // At 256 pixels "pic/a.png" is cached as "pictures/pic/a-256-" plus eight hex digits and
    // ".png". The longest key has 18 characters, which fits the buffer.
    std::snprintf(key, sizeof key, "-%d-%08x.png", pixels, fnv1a(model));
    const fs::path cached = fs::path(eng::Paths::privateFolder()) / "pictures" / rel.parent_path() / (name + key);
    // An empty private folder turns the cache off, here and at the end where the picture is saved.
    if (!eng::Paths::privateFolder().empty() && eng::readWholeFile(cached.string(), out.bytes)) {
        out.ok = out.read = true;
        co_return;
    }
    // Checked after the cache, so pictures drawn earlier are still served without a renderer, and
    // before the stage is claimed, so nothing waits for a drawing that cannot come.
    if (!eng::Screen::drawsFrames) {
        out.read = true;
        out.error = "no renderer to draw the picture";
        co_return;
    }

    // One picture at a time on the one stage.
    while (g_stage.busy) co_await eng::NextFrame();
    // There is no wait between seeing the stage free and claiming it, so another sequence cannot
    // slip in between.
    g_stage.busy = true;
    // Must be created only after the stage is claimed: a request stopped while still queueing
    // would otherwise free the stage under the one that is drawing.
    StageTurn turn;
    makeStage();
    g_stage.root->setActive(true);
    MVVoxModel* vox = g_stage.model.get();
    const glm::ivec3 s = modelSize(std::string_view(model));
    const int longest = std::max({s.x, s.y, s.z});
    // The size is zero when the model's bytes cannot be parsed; stopping here also keeps the
    // division below from dividing by zero.
    if (!vox || longest <= 0) {
        out.read = true;
        out.error = "unreadable model " + modelUrl;
        co_return;
    }
    // A model 44 voxels tall, that being its longest side, gets 22 / 44 = 0.5 per voxel and is
    // lowered by 11, so its middle sits at the stage's origin where the camera aims.
    vox->sizePerVox = kFitSize / static_cast<float>(longest);
    vox->transform().localPosition = glm::vec3(0.0f, -0.5f * s.y * vox->sizePerVox, 0.0f);
    vox->transform().setLocalEulerAngles(glm::vec3(0.0f));
    vox->justShow = true;
    // Cuts "/vox/" in front and ".vox" behind, 9 characters together, so a box model is loaded by
    // a name such as "box/b".
    const std::string voxName = modelUrl.substr(eng::Paths::dataUrl().size() + 5, modelUrl.size() - eng::Paths::dataUrl().size() - 9);
    vox->LoadVOXFile(voxName, false);
    // Gives the load up to 300 frames. The model reference is tested on each pass because the
    // stage can be destroyed during a wait.
    for (int i = 0; i < 300 && g_stage.model && g_stage.model->finished == LevelState::Idle; ++i) co_await eng::NextFrame();
    // Fetched again after the waits, as the earlier pointer may no longer be valid.
    vox = g_stage.model.get();
    eng::Camera* cam = g_stage.camera.get();
    if (!vox || !cam || vox->finished == LevelState::Idle) {
        out.read = true;
        out.error = "the model did not load: " + modelUrl;
        co_return;
    }
    // Drawn at twice the size and halved: the off-screen target has no multisampling.
    auto target = std::make_shared<eng::RenderTexture>(2 * pixels, 2 * pixels, 24);
    target->readable = true;
    cam->targetTexture = target;
    // The image is filled once the target has been drawn and read back; after 30 frames without
    // one the request fails.
    for (int i = 0; i < 30 && target->image.rgba.empty(); ++i) co_await eng::NextFrame();
    if (target->image.rgba.empty()) {
        out.read = true;
        out.error = "the picture was not drawn";
        co_return;
    }
    eng::Image img = target->image;
    // Alpha is mended before halving, because Downsample weights colours by it and would lose
    // drawn pixels whose alpha is zero.
    FixAlpha(img);
    img = Downsample(img);
    if (!eng::encodePng(img, out.bytes)) {
        out.read = true;
        out.error = "cannot encode the picture";
        co_return;
    }
    // The picture counts as delivered before it is cached, so a failed save costs only a new
    // drawing next time.
    out.ok = out.read = true;
    if (!eng::Paths::privateFolder().empty()) {
        fs::create_directories(cached.parent_path(), ec);
        if (eng::savePng(cached.string(), img)) eng::Storage::flush();
    }
}
