#pragma once
// The model picture tool: renders every voxel model of the data folder into a square PNG
// through the level controller in display mode and the capture camera. A development aid; it
// does nothing where the data folder is not a directory.
// On the device the same camera draws a picture the data folder does not ship (the browser
// downloads none) from its model, at the size the screen shows it, and keeps it in the private
// folder for later runs.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

class MVVoxModel;
namespace eng::ui {
class RawImage;
}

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

    // A model picture by its data-folder URL ("{0}/pic/{1}.png" or "{0}/boxpic/{1}.png"): the
    // shipped file when there is one, else the private folder's copy drawn earlier, else drawn now
    // from the model at `pixels` square. `out` is what a fetch of the file would have given.
    static eng::Seq LoadPicture(std::string url, int pixels, eng::FetchResult& out);
    // The size in screen pixels at which `img` is shown (its canvas's scale, not a pop-in's).
    static int ShownSize(const eng::ui::RawImage* img);
    // The model file a picture URL is drawn from: "vox/NAME.vox", chest prizes "vox/box/NAME.vox";
    // empty for a URL that names no model picture.
    static std::string ModelUrlFor(const std::string& pictureUrl);
    // Halves a square picture by averaging 2 x 2 blocks (the drawing is made at twice the size).
    static eng::Image Downsample(const eng::Image& img);

private:
    eng::Seq run();
};
