// Draws the render test scene off-screen (EGL, Mesa) and reads the pixels back. Skipped where
// no off-screen GL exists.
#include <gtest/gtest.h>

#include "app/RenderTestScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/PixelFont.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiDrawList.h"

using namespace eng;

namespace {
constexpr int W = 270, H = 480;

struct GLFixture : ::testing::Test {
    // Kept to the end of the process: tearing EGL down unloads the driver, which leaves its
    // allocations unreachable for the leak checker.
    static inline OffscreenContext* ctx = nullptr;
    std::unique_ptr<GLRenderer> gl;
    Scene scene{"rendertest"};
    Image img;

    void SetUp() override {
        static bool tried = false;
        if (!tried) {
            tried = true;
            ctx = OffscreenContext::create().release();
        }
        if (!ctx) GTEST_SKIP() << "no off-screen GL";
        ctx->makeCurrent();
        gl = std::make_unique<GLRenderer>();
        Scene::setCurrent(&scene);
        Screen::width = W;
        Screen::height = H;
        QualitySettings::level = 0;
        vp::buildRenderTestScene();
    }
    void TearDown() override {
        Scene::setCurrent(nullptr);
        QualitySettings::level = 0;
    }
    void draw(const ui::UiDrawList* list = nullptr) {
        gl->renderFrame(W, H, list);
        ASSERT_TRUE(gl->readFrame(img));
    }
    glm::ivec3 at(float fx, float fy) const {
        const int x = static_cast<int>(fx * (img.width - 1)), y = static_cast<int>(fy * (img.height - 1));
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    MeshRenderer* model() { return GameObject::find("model")->getComponent<MeshRenderer>(); }
};

bool dominant(glm::ivec3 c, int ch) {
    const int o1 = c[(ch + 1) % 3], o2 = c[(ch + 2) % 3];
    return c[ch] > 100 && c[ch] > o1 * 1.8 && c[ch] > o2 * 1.5;
}
}  // namespace

TEST_F(GLFixture, LitModelColoursLandWhereTheCameraProjectsThem) {
    draw();
    EXPECT_EQ(img.width, W);
    EXPECT_EQ(img.height, H);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The middle of each column, projected by the camera, shows that column's colour.
    const float xs[3] = {-1.5f, 0.0f, 1.5f};
    for (int ch = 0; ch < 3; ++ch) {
        const glm::vec3 s = cam->WorldToScreenPoint({xs[ch], 0.0f, -0.5f});
        EXPECT_TRUE(dominant(at(s.x / (W - 1), s.y / (H - 1)), ch)) << "column " << ch;
    }
    const glm::ivec3 sky = at(0.5f, 0.05f);
    EXPECT_GT(sky.b, sky.r);
    // Lit faces differ by orientation: the top of a cube is not its front.
    const glm::vec3 top = cam->WorldToScreenPoint({0.0f, 0.5f, 0.0f});
    const glm::vec3 front = cam->WorldToScreenPoint({0.0f, 0.0f, -0.5f});
    EXPECT_NE(at(top.x / (W - 1), (top.y + 2) / (H - 1)), at(front.x / (W - 1), front.y / (H - 1)));
}

TEST_F(GLFixture, HighQualityChangesThePicture) {
    draw();
    const std::vector<uint8_t> low = img.rgba;
    QualitySettings::level = 1;
    draw();
    size_t differing = 0;
    for (size_t i = 0; i < low.size(); i += 4)
        if (low[i] != img.rgba[i] || low[i + 1] != img.rgba[i + 1] || low[i + 2] != img.rgba[i + 2]) ++differing;
    EXPECT_GT(differing, 50u);  // smoothed edges and the model's shadow
}

TEST_F(GLFixture, RevealingACubeUploadsOnlyItsVertices) {
    auto mesh = model()->mesh;
    // Hide the green cube (the second 24 vertices) by collapsing it, as a build mesh starts.
    const std::vector<glm::vec3> green(mesh->data.vertices.begin() + 24, mesh->data.vertices.begin() + 48);
    for (int i = 24; i < 48; ++i) mesh->data.vertices[i] = glm::vec3(0.0f, 0.0f, 0.0f);
    mesh->markAllDirty();
    draw();
    EXPECT_GE(gl->stats().uploadedVertices, mesh->vertexCount());  // first frame: everything
    Camera* cam = Camera::main();
    const glm::vec3 s = cam->WorldToScreenPoint({0.0f, 0.0f, -0.5f});
    EXPECT_FALSE(dominant(at(s.x / (W - 1), s.y / (H - 1)), 1));

    std::copy(green.begin(), green.end(), mesh->data.vertices.begin() + 24);
    mesh->markVerticesDirty(24, 24);
    draw();
    EXPECT_EQ(gl->stats().uploadedVertices, 24);
    EXPECT_TRUE(dominant(at(s.x / (W - 1), s.y / (H - 1)), 1));
    draw();
    EXPECT_EQ(gl->stats().uploadedVertices, 0);
}

TEST_F(GLFixture, RenderTargetsAndUiQuadsWithRadialFill) {
    auto* cap = GameObject::create("capture");
    cap->transform.localPosition = {0, 0, -10};
    auto* c = cap->addComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 14.0f;
    c->backgroundColor = {0, 0, 0, 0};
    c->targetTexture = std::make_shared<RenderTexture>(64, 64);
    c->cullingMask = 0;  // nothing drawn: only the clear
    ui::UiDrawList list;
    ui::UiQuad q;
    q.corners[0] = {100, 100};
    q.corners[1] = {200, 100};
    q.corners[2] = {200, 200};
    q.corners[3] = {100, 200};
    q.color = {1, 1, 0, 1};
    q.radial = true;
    q.fillAmount = 0.5f;  // clockwise from straight up: the right half
    list.quads.push_back(q);
    draw(&list);
    ASSERT_EQ(c->targetTexture->image.width, 64);
    EXPECT_EQ(c->targetTexture->image.rgba[3], 0);  // the capture keeps its transparent clear
    auto px = [&](int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    EXPECT_EQ(px(180, 150), glm::ivec3(255, 255, 0));
    EXPECT_NE(px(120, 150), glm::ivec3(255, 255, 0));
}

// The frame counter stands in the bottom-left corner, clear of the back and settings buttons at
// the top left, on a phone and on a tablet.
TEST(PixelFont, TheFrameCounterSitsInTheBottomLeftCorner) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1536, 2048}}) {
        std::vector<eng::ui::UiQuad> quads;
        eng::pixelNumberQuads(60, w, h, quads);
        ASSERT_FALSE(quads.empty());
        for (const auto& q : quads)
            for (const auto& c : q.corners) {
                EXPECT_LE(c.x, w * 0.06f);
                EXPECT_GE(c.y, h - w * 0.06f);
                EXPECT_LE(c.y, float(h));
            }
    }
}
