// The model picture tool over a scratch data folder. No GL here: a frame hook stands in for
// the renderer's read-back into the capture camera's target, so the tool's own steps (folder,
// order, loading, alpha, files) are what is tested.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../vox/VoxBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/render/ImageIO.h"
#include "game/level/MVVoxModel.h"
#include "game/services/CaptureStillImage.h"

namespace fs = std::filesystem;

namespace {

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
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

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
        eng::Engine::frame(1.0f / 60.0f);
        if (cam->targetTexture) {
            eng::Image& img = cam->targetTexture->image;
            img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
            for (size_t i = 8; i < img.rgba.size(); i += 4) {
                img.rgba[i + 2] = 200;
                img.rgba[i + 3] = 90;
            }
            img.rgba[4] = 1;  // red 1, alpha 0: not entirely zero
            ++drawn;
        }
        eng::Engine::endFrame();
    }
    void runUntilDone(int limit = 2000) {
        for (int i = 0; i < limit && !tool->done; ++i) frame();
    }
};

TEST(CaptureStillImageAlpha, OnlyEntirelyZeroPixelsStayTransparent) {
    eng::Image img;
    img.width = 4;
    img.height = 1;
    img.rgba = {0, 0, 0, 0, 0, 0, 0, 7, 9, 0, 0, 0, 1, 2, 3, 128};
    CaptureStillImage::FixAlpha(img);
    EXPECT_EQ(img.rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 255, 9, 0, 0, 255, 1, 2, 3, 255}));
}

TEST_F(CaptureTest, WithoutAModelFolderItLogsThePathAndStops) {
    addTool();
    runUntilDone(20);
    EXPECT_TRUE(tool->done);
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
        EXPECT_EQ(png.rgba[3], 0) << "an empty pixel stays transparent";
        EXPECT_EQ(png.rgba[7], 255) << "a pixel with any colour becomes opaque";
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
    EXPECT_EQ(tool->failed, 1);
    EXPECT_FALSE(fs::exists(dataDir + "/pic/nested.png"));
}

TEST_F(CaptureTest, FitSizeGivesEveryModelTheSameExtent) {
    writeModel("vox", "m");
    addTool();
    tool->fitSize = 20.0f;
    runUntilDone();
    EXPECT_FLOAT_EQ(model->sizePerVox, 10.0f);  // a 2-cube model spans 20 units
    EXPECT_EQ(model->transform().localPosition, glm::vec3(0.0f)) << "the stand is put back afterwards";
}

}  // namespace
