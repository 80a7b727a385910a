#pragma once
// The model picture tool: renders every voxel model of the data folder into a square PNG
// through the level controller in display mode and the capture camera. A development aid; it
// does nothing where the data folder is not a directory.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

class MVVoxModel;

class CaptureStillImage : public eng::Component {
public:
    eng::Ref<MVVoxModel> voxModel;
    eng::Ref<eng::Camera> captureCamera;
    int width = 512;
    float sizePic = 14.0f;
    bool captureStillImage = false;
    std::string capturedImagedName;
    std::shared_ptr<eng::RenderTexture> myTexture;

    // Where the pictures go; empty writes them beside the models.
    std::string outputFolder;
    // The largest extent of a model in scene units, so every model fills the picture alike;
    // 0 keeps the controller's own voxel size.
    float fitSize = 0.0f;
    // How many frames a model may take to load before it is given up.
    int loadFrames = 300;

    // Filled while the tool runs: the sequence has finished, pictures written, models skipped.
    bool done = false;
    int written = 0;
    int failed = 0;

    // Requests one picture of the frame last rendered into the capture camera's target.
    void Capture(const std::string& fileName);
    // Writes a pending capture; called once the frame has been rendered.
    void OnPostRender();

    // Pixels that are not entirely zero become opaque; fully transparent ones stay so.
    static void FixAlpha(eng::Image& img);

    void start() override;

private:
    eng::Seq run();
};
