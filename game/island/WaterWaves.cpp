/*
 * Animates a sea surface: build() makes one flat grid mesh with a base colour per vertex, and each
 * update() rewrites the heights, normals and colours from two travelling sine waves. The vertex
 * count and triangles stay as built, and depthColours_ keeps the same order as the vertices.
 */
#include "game/island/WaterWaves.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/island/IslandScene.h"
#include "game/level/LevelShapes.h"

void WaterWaves::awake() { build(); }

void WaterWaves::build() {
    mesh = std::make_shared<eng::Mesh>();
    mesh->name = "waves";
    eng::MeshData& m = mesh->data;
    const int n = cells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Centred on the origin: i = 0 gives x = -size / 2 and i = cells gives +size / 2.
            const float x = (static_cast<float>(i) / cells - 0.5f) * size, z = (static_cast<float>(j) / cells - 0.5f) * size;
            m.vertices.push_back({x, 0.0f, z});
            m.normals.push_back({0, 1, 0});
            // Lighter than the flat sea: the deep floor shows through.
            depthColours_.push_back(glm::vec4(glm::vec3(seaColour(x, z)) + glm::vec3(0.07f, 0.12f, 0.10f), 0.80f));
            m.colors.push_back(depthColours_.back());
            m.uv.push_back({0.5f, 0.5f});
            m.uv2.push_back({0.0f, 0.0f});
            m.tangents.push_back({1, 0, 0, 1});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Each grid row holds n vertices: with cells = 4, n is 5, and the square at i = 1, j =
            // 2 has a = 11, b = 12, c = 16, d = 17.
            const uint32_t a = static_cast<uint32_t>(j * n + i), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
            // Clockwise from above, as the engine's other surfaces.
            m.triangles.insert(m.triangles.end(), {a, c, d, d, b, a});
        }
    mesh->markAllDirty();
    eng::GameObject* go = eng::GameObject::create("Waves", &transform());
    go->layer = kIslandRenderLayer;
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = mesh;
    r->material = LevelShapes::material(true);
    r->castShadows = false;
}

void WaterWaves::update() {
    if (!mesh) return;
    eng::MeshData& m = mesh->data;
    const float t = static_cast<float>(eng::Time::now) * speed;
    const float k1 = 0.045f, k2 = 0.07f;
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        glm::vec3& p = m.vertices[v];
        const float a = std::sin(p.x * k1 + t), b = std::sin(p.z * k2 + t * 1.3f + p.x * 0.02f);
        // The sum stays within -1.6 to 1.6 times amplitude, which the crest formula below maps to
        // 0 to 1.
        p.y = amplitude * (a + 0.6f * b);
        // The tilt comes from the waves' slopes, the first along x and the second along z, so no
        // neighbouring vertices are needed.
        const glm::vec3 n = glm::normalize(glm::vec3(-amplitude * k1 * std::cos(p.x * k1 + t), 1.0f,
                                                     -amplitude * 0.6f * k2 * std::cos(p.z * k2 + t * 1.3f + p.x * 0.02f)));
        m.normals[v] = n;
        // Crests catch the light.
        const float crest = std::clamp((p.y / amplitude + 1.6f) / 3.2f, 0.0f, 1.0f);
        // Starts from the stored base, not the last frame's colour, so the tint does not build up;
        // red shifts from -0.1 in the deepest trough to +0.15 on the highest crest.
        m.colors[v] = depthColours_[v] + glm::vec4(0.25f * crest - 0.1f, 0.2f * crest - 0.08f, 0.08f * crest - 0.03f, 0.0f);
    }
    mesh->markVerticesDirty(0, static_cast<int>(m.vertices.size()));
}
