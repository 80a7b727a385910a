/*
 * Turns the voxel models found under the data folder into PNG pictures, one after another, in a
 * sequence that begins with the component. For each file the sequence has the level controller
 * load the model, waits for its state to leave Idle, hangs a new square target on the capture
 * camera and lets a frame render into it. Capture then records the path and raises a flag, and
 * OnPostRender consumes that flag and writes the pixels. The written and failed counters collect
 * the outcomes, and done tells an observer that the sequence has ended, early or not.
 */
#include "game/services/CaptureStillImage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageIO.h"
#include "game/level/MVImporter.h"
#include "game/level/MVVoxModel.h"

namespace fs = std::filesystem;

namespace {

// "{0}/Vox/" as the tool names it; on a case-sensitive disk the data folder's "vox" is the
// same folder under another spelling.
fs::path modelFolder(const std::string& data) {
    fs::path p = fs::path(data) / "Vox";
    std::error_code ec;
    if (fs::is_directory(p, ec)) return p;
    // With an unreadable data folder the iterator starts at its end, so the plain path comes back
    // and run() stops at its own directory check.
    for (const auto& e : fs::directory_iterator(data, ec)) {
        std::string n = e.path().filename().string();
        // The unsigned char parameter matters: tolower is undefined for the negative values a
        // plain char can hold in non-ASCII names.
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (n == "vox" && e.is_directory(ec)) return e.path();
    }
    return p;
}

// Grid extents of a model file (game axes), or zeros when it cannot be read.
glm::ivec3 modelSize(const fs::path& file) {
    std::string bytes;
    std::error_code ec;
    const auto n = fs::file_size(file, ec);
    // On an error file_size returns the largest possible value, so this test has to come before
    // the resize.
    if (ec) return glm::ivec3(0);
    bytes.resize(n);
    if (FILE* f = std::fopen(file.string().c_str(), "rb")) {
        // Trims the buffer to what was really read, so the parser sees no padding after a short
        // read.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    auto chunk = MVImporter::LoadVOXFromData(std::string_view(bytes), false, false);
    return chunk ? glm::ivec3(chunk->sizeX, chunk->sizeY, chunk->sizeZ) : glm::ivec3(0);
}

}  // namespace

void CaptureStillImage::start() { startSequence(run()); }

// Only one request is held: a second call before OnPostRender replaces the path of the first.
void CaptureStillImage::Capture(const std::string& fileName) {
    capturedImagedName = fileName;
    captureStillImage = true;
}

void CaptureStillImage::FixAlpha(eng::Image& img) {
    // Steps through whole RGBA pixels. For example (10,0,0,0) becomes (10,0,0,255), while
    // (0,0,0,0), the colour the camera clears to, stays see-through.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        uint8_t* p = &img.rgba[i];
        if (p[0] | p[1] | p[2] | p[3]) p[3] = 255;
    }
}

void CaptureStillImage::OnPostRender() {
    if (!captureStillImage) return;
    // Lowered before anything can fail, so a failed capture is counted once and not tried again on
    // the next call.
    captureStillImage = false;
    if (!myTexture || myTexture->image.empty()) {
        eng::Log::error("CaptureStillImage: nothing rendered for " + capturedImagedName);
        ++failed;
        return;
    }
    // Works on a copy, which leaves the render target's own pixels as they were rendered.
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
    // The target is width by width, so a square aspect keeps the models undistorted.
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
    // Directory order is unspecified; sorting makes runs and their logs repeatable.
    std::sort(files.begin(), files.end());
    eng::Log::info("一共:" + std::to_string(files.size()) + "个文件.");

    const fs::path out = outputFolder.empty() ? folder : fs::path(outputFolder);
    if (!outputFolder.empty()) fs::create_directories(out, ec);
    // The starting position is kept because each fitted model is offset from it; offsets taken
    // from the current position would add up from model to model.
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
                // With fitSize 10 and a 20x40x10 model, longest is 40, a voxel becomes 0.25 units
                // and the model is lowered by 0.5 * 40 * 0.25 = 5, half its height.
                model->sizePerVox = fitSize / static_cast<float>(longest);
                model->transform().localPosition = home - glm::vec3(0.0f, 0.5f * s.y * model->sizePerVox, 0.0f);
            }
        }
        model->justShow = true;
        model->LoadVOXFile(name, false);
        int waited = 0;
        // A model that is ready straight after the call costs no frame; otherwise at most
        // loadFrames frames pass before it counts as failed and the next file is taken.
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
        // The camera must have drawn into the new target before its pixels are read.
        co_await eng::EndOfFrame();
        if (!still()) co_return;
        // Capture has to come first, since OnPostRender returns at once without the flag.
        Capture((out / (name + ".png")).string());
        OnPostRender();
        // The camera and this component share ownership of the target, so both let go of it before
        // the pause.
        cam->targetTexture.reset();
        myTexture.reset();
        co_await eng::NextFrame();
        co_await eng::NextFrame();
        co_await eng::WaitSeconds(0.1);
        co_await eng::NextFrame();
        // The next round uses both pointers at once, so they are refreshed after the last wait.
        if (!still()) co_return;
    }
    model->transform().localPosition = home;
    done = true;
}
