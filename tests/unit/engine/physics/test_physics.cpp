/*
 * Builds small scenes of boxes and spheres and checks what rays and swept spheres report about
 * them. The fixture makes its scene current and names the layers before each test, because the box
 * helper looks layers up by name. Each query runs straight after the change it depends on, with no
 * frame step between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {
struct PhysicsFixture : ::testing::Test {
    Scene scene{"t"};
    // A game names its layers; the engine knows only its own.
    void SetUp() override {
        Scene::setCurrent(&scene);
        LayerMask::SetLayerName(8, "NPC");
        LayerMask::SetLayerName(9, "BonusPoint");
        LayerMask::SetLayerName(10, "Model");
    }
    // The scene is a member and dies after TearDown, so the current pointer is cleared first and
    // cannot dangle.
    void TearDown() override { Scene::setCurrent(nullptr); }

    GameObject* box(const char* name, glm::vec3 pos, const char* layer, glm::vec3 size = glm::vec3(1)) {
        auto* go = GameObject::create(name);
        go->layer = LayerMask::NameToLayer(layer);
        go->transform.localPosition = pos;
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
};
}  // namespace

TEST_F(PhysicsFixture, RayReturnsNearestHitOnTheMaskedLayers) {
    auto* wall = box("wall", {0, 0, 5}, "NPC");
    auto* bonus = box("bonus", {0, 0, 3}, "BonusPoint");
    box("model", {0, 0, 8}, "Model");

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), bonus);
    // The box is one unit deep around z = 3, so its near face, and the hit, lie at 3 - 0.5 = 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::GetMask({"NPC"})));
    EXPECT_EQ(hit.gameObject(), wall);
    // The wall's near face is at 4.5, just beyond the 4.0 range.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f, LayerMask::GetMask({"NPC"})));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
}

TEST_F(PhysicsFixture, CollidersFollowTheirTransformsAndActivation) {
    auto* wall = box("wall", {0, 0, 5}, "NPC");
    RaycastHit hit;
    wall->transform.localPosition = {3, 0, 5};  // moved this frame: the query must see it
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    wall->transform.localScale = {1, 1, 4};  // scale stretches the box
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    // Half the depth is now 0.5 * 4 = 2, so the near face moves from 4.5 to 5 - 2 = 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3);
    wall->setActive(false);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    wall->setActive(true);
    EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    GameObject::destroyImmediate(wall);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(Physics::colliderCount(), 0);
}

TEST_F(PhysicsFixture, SphereSweepTouchesWhatARayWouldMiss) {
    auto* s = GameObject::create("enemy");
    s->layer = LayerMask::NameToLayer("NPC");
    s->transform.localPosition = {0.8f, 0, 5};
    s->addComponent<SphereCollider>()->radius = 0.5f;
    box("wall", {-0.9f, 0, 3}, "NPC");
    RaycastHit hit;
    // The ray passes 0.8 from the sphere's centre (radius 0.5) and 0.4 from the box's edge at x =
    // -0.4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // A 0.45 sphere reaches both; the box is nearer.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.45f, {0, 0, 1}, hit, 20.0f, LayerMask::GetMask({"NPC"})));
    EXPECT_EQ(hit.gameObject()->name, "wall");
    ASSERT_TRUE(Physics::SphereCast({0.5f, 0, 0}, 0.45f, {0, 0, 1}, hit, 20.0f, LayerMask::GetMask({"NPC"})));
    // From x = 0.5 the box's edge is 0.9 away, out of reach for 0.45, while the sphere's centre is
    // 0.3 away.
    EXPECT_EQ(hit.gameObject(), s);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.45f, {0, 0, 1}, hit, 20.0f, LayerMask::GetMask({"Ground"})));
}
