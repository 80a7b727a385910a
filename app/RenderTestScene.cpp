/*
 * Builds a small fixed scene for exercising the renderer: a camera, two lights, three coloured
 * columns of cubes in one mesh and a ground plane. The cube faces are generated in code and
 * appended to shared vertex arrays, with indices counted from the start of each face. The ground
 * reuses the cubes' material, so that material has to be created first.
 */
#include "app/RenderTestScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/shell/GameLayers.h"

namespace vp {

void buildRenderTestScene(int n) {
    // Zero or a negative count becomes 1, which also keeps the division for the cube size valid.
    n = std::max(1, n);
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0.0f, 2.5f, -8.0f};
    // Has to follow the position, because the view direction is worked out from where the camera
    // stands.
    cam->transform.lookAt({0.0f, 0.0f, 0.0f});
    auto* c = cam->addComponent<eng::Camera>();
    c->backgroundColor = {0.45f, 0.70f, 0.95f, 1.0f};
    c->fieldOfView = 60.0f;

    eng::GameObject* l1 = eng::GameObject::create("Directional Light");
    l1->transform.setEulerAngles({30.0f, 20.0f, 0.0f});
    l1->addComponent<eng::Light>()->intensity = 0.7f;
    eng::GameObject* l2 = eng::GameObject::create("Fill Light");
    l2->transform.setEulerAngles({20.0f, -40.0f, 0.0f});
    l2->addComponent<eng::Light>()->intensity = 0.25f;

    // Three columns of n x n cubes each, one unit apart, centred on the origin.
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "rendertest";
    eng::MeshData& d = mesh->data;
    const glm::vec4 colours[3] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.15f, 1}, {0.1f, 0.2f, 0.9f, 1}};
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // A column stays 1 wide and 1 high whatever n is; a larger n gives more and smaller cubes. The
    // depth is a single cube, so it shrinks to 1/n.
    const float size = 1.0f / n;
    for (int col = 0; col < 3; ++col)
        for (int iy = 0; iy < n; ++iy)
            for (int ix = 0; ix < n; ++ix) {
                // Column centres lie at x = -1.5, 0 and 1.5. With n = 2, the first cube of the
                // left column is at -1.5 - 0.5 + 0.25 = -1.75, and its y is -0.25.
                const glm::vec3 centre((col - 1) * 1.5f - 0.5f + (ix + 0.5f) * size, -0.5f + (iy + 0.5f) * size, 0.0f);
                for (const glm::vec3& nrm : normals) {
                    // Two axes across the face, so the four corners go round it.
                    const glm::vec3 u = std::abs(nrm.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
                    // Perpendicular to both. This is why u changes for the top and bottom faces:
                    // an upright u would be parallel to their normal and the cross product would
                    // be zero.
                    const glm::vec3 v = glm::cross(nrm, u);
                    // Must be read before the four corners are added, since the triangle indices
                    // count from it.
                    const uint32_t base = static_cast<uint32_t>(d.vertices.size());
                    const glm::vec2 k[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                    for (const glm::vec2& q : k) {
                        // Half a cube out along the normal, then half a cube along both face axes.
                        // For n = 1, the front normal (0, 0, -1) and q = (-1, -1), the offset is
                        // (-0.5, -0.5, -0.5).
                        d.vertices.push_back(centre + (nrm + u * q.x + v * q.y) * (size * 0.5f));
                        d.normals.push_back(nrm);
                        d.colors.push_back(colours[col]);
                        d.uv.push_back({0.5f, 0.5f});
                    }
                    // Both triangles share the diagonal from corner 0 to corner 2.
                    d.triangles.insert(d.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                }
            }
    mesh->markAllDirty();
    eng::GameObject* model = eng::GameObject::create("model");
    model->layer = GameLayer::Model;
    auto* mr = model->addComponent<eng::MeshRenderer>();
    mr->mesh = mesh;
    mr->material = std::make_shared<eng::Material>("voxel");
    mr->material->setFloat("_Clip", 0.0f);

    // A pale ground under the model catches its shadow at high quality.
    auto ground = std::make_shared<eng::Mesh>();
    ground->name = "ground";
    // The height -0.5 is the underside of the columns, so they stand on the ground. It reaches x =
    // 3.5 on either side, past the columns' outer edges at 2.
    const glm::vec3 g[4] = {{-3.5f, -0.5f, -1.5f}, {3.5f, -0.5f, -1.5f}, {3.5f, -0.5f, 3.0f}, {-3.5f, -0.5f, 3.0f}};
    for (const glm::vec3& p : g) {
        ground->data.vertices.push_back(p);
        ground->data.normals.push_back({0, 1, 0});
        ground->data.colors.push_back({0.85f, 0.82f, 0.75f, 1.0f});
    }
    ground->data.triangles = {0, 1, 2, 0, 2, 3};
    eng::GameObject* groundGo = eng::GameObject::create("ground");
    groundGo->layer = GameLayer::Ground;
    auto* gr = groundGo->addComponent<eng::MeshRenderer>();
    gr->mesh = ground;
    // The same material object, not a copy: a change to it affects the cubes and the ground
    // together.
    gr->material = mr->material;
    gr->castShadows = false;
}

void registerRenderTestScene() {
    // Uses the default count, so the registered scene has one cube per column.
    eng::SceneManager::registerScene("rendertest", [](eng::Scene&) { buildRenderTestScene(); });
}

}  // namespace vp
