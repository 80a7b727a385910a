/*
 * Checks that the camera's conversions between world, screen and ray agree with each other, in
 * perspective and orthographic mode. The fixture gives a 540 x 960 screen and a camera ten units
 * behind the origin looking along +z, and the expected numbers follow from those values.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace eng;

namespace {
struct CameraFixture : ::testing::Test {
    Scene scene{"t"};
    Camera* cam = nullptr;
    void SetUp() override {
        Scene::setCurrent(&scene);
        Screen::width = 540;
        Screen::height = 960;
        auto* go = GameObject::create("Main Camera");
        go->tag = "MainCamera";
        cam = go->addComponent<Camera>();
        go->transform.localPosition = {0, 0, -10};
    }
    void TearDown() override { Scene::setCurrent(nullptr); }
};
}  // namespace

TEST_F(CameraFixture, ScreenAndWorldRoundTripWithTopLeftOrigin) {
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The point straight ahead lands in the middle of the screen.
        const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, 270.0f, 1e-3);
        EXPECT_NEAR(centre.y, 480.0f, 1e-3);
        // The z of a screen point is its depth in front of the camera: from -10 to 0 is 10.
        EXPECT_NEAR(centre.z, 10.0f, 1e-4);
        // World up is screen up, i.e. a smaller y.
        EXPECT_LT(cam->WorldToScreenPoint({0, 1, 0}).y, 480.0f);
        EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270.0f);
        // Depth 10 puts the point back on the plane z = 0, which the last check of the loop
        // confirms.
        const glm::vec3 w = cam->ScreenToWorldPoint({100, 200, 10});
        const glm::vec3 back = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, 100.0f, 1e-2);
        EXPECT_NEAR(back.y, 200.0f, 1e-2);
        EXPECT_NEAR(w.z, 0.0f, 1e-3);
    }
}

TEST_F(CameraFixture, RayThroughScreenPointHitsTheProjectedPoint) {
    // Turned about two axes, so a mix-up of axes or signs cannot cancel out as it could with a
    // straight view.
    cam->transform().setEulerAngles({20, 30, 0});
    const glm::vec3 target{1.5f, -2.0f, 3.0f};
    const glm::vec3 s = cam->WorldToScreenPoint(target);
    const Ray r = cam->ScreenPointToRay({s.x, s.y});
    const glm::vec3 toTarget = glm::normalize(target - r.origin);
    // A dot product of 0.99999 allows about a quarter of a degree between the directions.
    EXPECT_GT(glm::dot(toTarget, r.direction), 0.99999f);
}

TEST_F(CameraFixture, OrthographicSizeIsHalfHeightAndTargetsSetTheAspect) {
    cam->orthographic = true;
    cam->orthographicSize = 14.0f;
    cam->targetTexture = std::make_shared<RenderTexture>(512, 512);
    // The target's 512 / 512 counts here, not the screen's 540 / 960.
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    // Half the height is 14 and the aspect is 1, so half the width is 14 too and this point is the
    // top right corner.
    const glm::vec3 top = cam->WorldToScreenPoint({14.0f, 14.0f, 0});
    EXPECT_NEAR(top.x, 512.0f, 1e-3);
    EXPECT_NEAR(top.y, 0.0f, 1e-3);
    EXPECT_EQ(Camera::main(), cam);
}
