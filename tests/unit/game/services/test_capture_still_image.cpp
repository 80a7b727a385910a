// The model picture tool over a scratch data folder. No GL here: a frame hook stands in for
// the renderer's read-back into the capture camera's target, so the tool's own steps (folder,
// order, loading, alpha, files) are what is tested.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "tests/unit/game/level/VoxBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Screen.h"
#include "game/level/MVVoxModel.h"
#include "game/services/CaptureStillImage.h"

namespace fs = std::filesystem;

namespace {

// Drives the picture tool one engine frame at a time until it reports done, then checks the files
// it wrote, its counters, its log lines and the state left on the camera and model. The base
// fixture owns the scene, the scratch folder, one camera and one model; a test writes model files,
// adds the tool and runs frames. The device fixture reuses that setup but starts a sequence that
// awaits a picture, and fills the target of whichever camera has one. Both count filled targets in
// drawn, which is how a test proves that nothing was rendered.
struct CaptureTest : ::testing::Test {
    eng::Scene scene{"pictures"};
    std::string dataDir;
    eng::Camera* cam = nullptr;
    MVVoxModel* model = nullptr;
    CaptureStillImage* tool = nullptr;
    int drawn = 0;  // frames "rendered" into a target

    void SetUp() override {
        eng::Time::reset();
        eng::Log::clear();
        eng::Scene::setCurrent(&scene);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, so TearDown has to empty it for the next one.
        dataDir = (fs::temp_directory_path() / ("vp_capture_" + std::to_string(::getpid()))).string();
        fs::create_directories(dataDir);
        eng::Paths::setDataFolder(dataDir);
        cam = eng::GameObject::create("CaptureCamera")->addComponent<eng::Camera>();
        model = eng::GameObject::create("Model")->addComponent<MVVoxModel>();
        model->justShow = true;
    }
    void TearDown() override {
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
        // With an error_code, remove_all reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // Takes dir relative to the data folder. Each model is a 2x2x2 box with voxels in two opposite
    // corners, so its extent is 2 on every axis; the fit-size test depends on that.
    void writeModel(const std::string& dir, const std::string& name) {
        fs::create_directories(dataDir + "/" + dir);
        std::ofstream(dataDir + "/" + dir + "/" + name + ".vox", std::ios::binary)
            << voxtest::file(voxtest::sizeChunk(2, 2, 2) + voxtest::xyziChunk({{0, 0, 0, 1}, {1, 1, 1, 2}}));
    }
    void addTool(const std::string& out = "") {
        tool = eng::GameObject::create("Tool")->addComponent<CaptureStillImage>();
        tool->voxModel = model;
        tool->captureCamera = cam;
        tool->outputFolder = out;
    }
    // One frame; a target on the camera gets a picture: transparent corner, a dark pixel with
    // zero alpha, the rest blue with blended alpha.
    void frame() {
        // The target is filled between frame and endFrame, so one attached during the frame has
        // its pixels before that frame closes.
        eng::Engine::frame(1.0f / 60.0f);
        if (cam->targetTexture) {
            eng::Image& img = cam->targetTexture->image;
            img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
            // Byte 8 is the start of the third pixel; the first stays all zero and the second is
            // set below.
            for (size_t i = 8; i < img.rgba.size(); i += 4) {
                img.rgba[i + 2] = 200;
                img.rgba[i + 3] = 90;
            }
            img.rgba[4] = 1;  // red 1, alpha 0: not entirely zero
            ++drawn;
        }
        eng::Engine::endFrame();
    }
    // Gives up silently at the limit, so a tool that never finishes cannot hang the run;
    // tool->done tells the two endings apart.
    void runUntilDone(int limit = 2000) {
        for (int i = 0; i < limit && !tool->done; ++i) frame();
    }
};

TEST(CaptureStillImageAlpha, OnlyEntirelyZeroPixelsStayTransparent) {
    eng::Image img;
    img.width = 4;
    img.height = 1;
    // Four pixels: all zero, alpha only (7), red only (9), and a colour with alpha 128. A single
    // non-zero byte, even the alpha itself, is enough to raise alpha to 255, and the colour bytes
    // stay as they were.
    img.rgba = {0, 0, 0, 0, 0, 0, 0, 7, 9, 0, 0, 0, 1, 2, 3, 128};
    CaptureStillImage::FixAlpha(img);
    EXPECT_EQ(img.rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 255, 9, 0, 0, 255, 1, 2, 3, 255}));
}

TEST_F(CaptureTest, WithoutAModelFolderItLogsThePathAndStops) {
    addTool();
    runUntilDone(20);
    EXPECT_TRUE(tool->done);
    // With no folder on disk to match, the logged path keeps the tool's own spelling, "Vox".
    EXPECT_TRUE(eng::Log::contains("fullPath:" + (fs::path(dataDir) / "Vox").string()));
    EXPECT_FALSE(eng::Log::contains("一共:"));
    EXPECT_EQ(tool->written, 0);
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(model->vox);
}

TEST_F(CaptureTest, DrawsEveryModelIntoASquarePngBesideIt) {
    // The data folder spells it "vox"; the tool's "Vox" means the same folder.
    writeModel("vox", "b_second");
    writeModel("vox", "a_first");
    addTool();
    runUntilDone();
    ASSERT_TRUE(tool->done);
    EXPECT_TRUE(eng::Log::contains("一共:2个文件."));
    EXPECT_TRUE(eng::Log::contains("Name:a_first.vox"));
    EXPECT_EQ(tool->written, 2);
    EXPECT_EQ(tool->failed, 0);
    EXPECT_FALSE(cam->targetTexture) << "the target is detached after each picture";
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 14.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    for (const char* n : {"a_first", "b_second"}) {
        eng::Image png;
        ASSERT_TRUE(eng::loadPng(dataDir + "/vox/" + n + ".png", png)) << n;
        EXPECT_EQ(png.width, 512);
        EXPECT_EQ(png.height, 512);
        // These indexes match the pixels set in frame(), so they also pin the row order: a
        // vertical flip would put a blue, opaque pixel first.
        EXPECT_EQ(png.rgba[3], 0) << "an empty pixel stays transparent";
        EXPECT_EQ(png.rgba[7], 255) << "a pixel with any colour becomes opaque";
        // Blue is still 200 although the source alpha was 90: alpha is replaced, and the colour is
        // not scaled by it.
        EXPECT_EQ(png.rgba[8 + 2], 200);
        EXPECT_EQ(png.rgba[8 + 3], 255);
    }
}

TEST_F(CaptureTest, PicturesGoToTheOutputFolderAndSubfoldersAreSearched) {
    writeModel("vox", "top");
    writeModel("vox/more", "nested");  // found, but the controller loads from vox/ only
    addTool(dataDir + "/pic");
    runUntilDone();
    ASSERT_TRUE(tool->done);
    EXPECT_TRUE(eng::Log::contains("一共:2个文件."));
    EXPECT_TRUE(fs::exists(dataDir + "/pic/top.png"));
    EXPECT_FALSE(fs::exists(dataDir + "/vox/top.png"));
    // A model the controller cannot load is reported, not waited for forever.
    EXPECT_EQ(tool->written, 1);
    // Both files found are accounted for: one written and one failed, and the run still reaches
    // done.
    EXPECT_EQ(tool->failed, 1);
    EXPECT_FALSE(fs::exists(dataDir + "/pic/nested.png"));
}

TEST_F(CaptureTest, FitSizeGivesEveryModelTheSameExtent) {
    writeModel("vox", "m");
    addTool();
    tool->fitSize = 20.0f;
    runUntilDone();
    // 20 units over 2 voxels gives 10 per voxel.
    EXPECT_FLOAT_EQ(model->sizePerVox, 10.0f);  // a 2-cube model spans 20 units
    EXPECT_EQ(model->transform().localPosition, glm::vec3(0.0f)) << "the stand is put back afterwards";
}


// On the device: pictures the data folder does not ship are drawn from their models by the
// stage's own camera (the frame hook fills every target), once per size, then read back from
// the private folder.
struct DevicePictureTest : CaptureTest {
    // An empty component, there only because a sequence is started on a component.
    struct Caller : eng::Component {};
    std::string home;
    void SetUp() override {
        CaptureTest::SetUp();
        // A sibling of the data folder, not a child, so kept pictures never mix with shipped
        // files. The base TearDown does not reach it, hence the separate removal below.
        home = dataDir + "_home";
        eng::Paths::setPrivateFolder(home);
        eng::Screen::drawsFrames = true;
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so it is reset for the tests that follow.
        eng::Screen::drawsFrames = false;
        CaptureTest::TearDown();
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    void drawFrame() {
        eng::Engine::frame(1.0f / 60.0f);
        // The drawing camera is not the fixture's own, so every camera is searched for a target.
        for (eng::Camera* c : eng::Camera::allCameras())
            if (c->targetTexture) {
                eng::Image& img = c->targetTexture->image;
                img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
                // Fills the first half of the bytes, the leading rows, and leaves the rest zero.
                // The first pixel is therefore drawn and the last one empty at whatever size the
                // picture ends up.
                for (size_t i = 0; i < img.rgba.size() / 2; i += 4) img.rgba[i] = img.rgba[i + 3] = 200;
                ++drawn;
            }
        eng::Engine::endFrame();
    }
    eng::FetchResult load(const std::string& name, int px) {
        eng::FetchResult r;
        bool done = false;
        auto* caller = eng::GameObject::create("Caller")->addComponent<Caller>();
        // Everything is passed as a parameter, not captured: the coroutine keeps its parameters,
        // while the lambda object is gone once this statement ends. r and done refer to locals of
        // load, which stay alive while the loop below runs frames.
        caller->startSequence([](std::string url, int px, eng::FetchResult& r, bool& done) -> eng::Seq {
            co_await CaptureStillImage::LoadPicture(url, px, r);
            done = true;
        }(eng::Paths::dataUrl() + "/" + name, px, r, done));
        for (int i = 0; i < 400 && !done; ++i) drawFrame();
        EXPECT_TRUE(done);
        return r;
    }
    std::vector<fs::path> cached() {
        std::vector<fs::path> out;
        std::error_code ec;
        // If the folder was never created, the error_code form yields an empty range, so the
        // result is an empty list and not an exception.
        for (const auto& e : fs::recursive_directory_iterator(home + "/pictures", ec))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
};

TEST_F(DevicePictureTest, AMissingPictureIsDrawnAtItsSizeOnceAndKept) {
    writeModel("vox", "m");
    eng::FetchResult r = load("pic/m.png", 32);
    ASSERT_TRUE(r.ok) << r.error;
    eng::Image img;
    ASSERT_TRUE(eng::decodePng(r.bytes, img));
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.height, 32);
    EXPECT_EQ(img.rgba[3], 255) << "drawn pixels opaque";
    EXPECT_EQ(img.rgba[img.rgba.size() - 1], 0) << "empty ones transparent";
    const auto files = cached();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path().filename(), "pic");
    // rfind with position 0 is a prefix test: the name must start with the model name and the
    // size, and what follows is left open.
    EXPECT_EQ(files[0].filename().string().rfind("m-32-", 0), 0u) << files[0];

    const int before = drawn;
    eng::FetchResult again = load("pic/m.png", 32);
    EXPECT_TRUE(again.ok);
    // Equal bytes show that the second load returns the same encoded file as the first.
    EXPECT_EQ(again.bytes, r.bytes);
    EXPECT_EQ(drawn, before) << "read from the private folder, not drawn again";
    EXPECT_TRUE(load("pic/m.png", 64).ok);
    EXPECT_EQ(cached().size(), 2u) << "another size is another picture";
}

TEST_F(DevicePictureTest, ShippedFilesWinAndNothingIsDrawnWithoutARendererOrModel) {
    writeModel("vox", "m");
    fs::create_directories(dataDir + "/pic");
    // The content is deliberately not a PNG: getting it back unchanged shows that a shipped file
    // is passed on without being decoded.
    std::ofstream(dataDir + "/pic/m.png", std::ios::binary) << "shipped";
    eng::FetchResult r = load("pic/m.png", 32);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, "shipped");

    EXPECT_FALSE(load("pic/none.png", 32).ok) << "no model to draw from";
    eng::Screen::drawsFrames = false;
    eng::FetchResult headless = load("boxpic/m.png", 32);
    EXPECT_FALSE(headless.ok);
    // Covers all the loads above, since drawn starts at zero for each test.
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(cached().empty());
}

TEST(CaptureStillImageDevice, PictureUrlsNameTheirModels) {
    eng::Paths::setDataFolder("/d");
    const std::string d = eng::Paths::dataUrl();
    // An empty model means the url has no model to draw from. The rejected cases are another
    // folder, a subfolder, an empty name, another extension and a path outside the data folder.
    const struct {
        std::string url, model;
    } cases[] = {
        {d + "/pic/apple.png", d + "/vox/apple.vox"},
        {d + "/boxpic/box_bomb.png", d + "/vox/box/box_bomb.vox"},
        {d + "/images/apple.png", ""},
        {d + "/pic/sub/apple.png", ""},
        {d + "/pic/.png", ""},
        {d + "/pic/apple.jpg", ""},
        {"file:///elsewhere/pic/apple.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptureStillImage::ModelUrlFor(c.url), c.model) << c.url;
}

TEST(CaptureStillImageDevice, HalvingKeepsEdgeColoursAndSoftensEdgeAlpha) {
    eng::Image img;
    img.width = img.height = 2;
    // One opaque pixel and three empty ones. Alpha is the plain average, 255 / 4 = 63.75, cut to
    // 63. Colour is weighted by alpha, so it stays 200, 10, 20; a plain average would darken red
    // to 50 and leave a dark fringe at the edges.
    img.rgba = {200, 10, 20, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const eng::Image half = CaptureStillImage::Downsample(img);
    ASSERT_EQ(half.width, 1);
    EXPECT_EQ(half.rgba, (std::vector<uint8_t>{200, 10, 20, 63}));
}

}  // namespace
