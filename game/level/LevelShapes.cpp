/*
 * Builds prop geometry procedurally on the CPU and hands out the materials it is drawn with. Most
 * shapes are assembled face by face from quads that own their four vertices, while the soft disc
 * shares vertices so its alpha blends across triangles. Each builder fills a local mesh data block
 * and passes it through one finishing step that adds tangents and wraps it in a new mesh.
 * Materials are created on first request and then shared by later callers, so changing one alters
 * everything drawn with it.
 */
#include "game/level/LevelShapes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/MeshRenderer.h"

namespace {

// Corners a, b, c, d run around the face and are split along the a-c diagonal. Neighbouring faces
// share no vertices, which keeps normals and colours flat with hard edges.
void quad(eng::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, glm::vec4 col) {
    // Taken before the corners are pushed, so it is the index of a.
    const uint32_t q = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(col);
    }
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.uv2.insert(m.uv2.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.triangles.insert(m.triangles.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
}

std::shared_ptr<eng::Mesh> finish(eng::MeshData&& d, const char* name) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = name;
    // Must run before the move below, which hands the vertices over. One constant tangent per
    // vertex also means merged parts need not copy theirs.
    d.tangents.assign(d.vertices.size(), glm::vec4(1, 0, 0, 1));
    mesh->data = std::move(d);
    mesh->markAllDirty();
    return mesh;
}

}  // namespace

std::shared_ptr<eng::Mesh> LevelShapes::box(const glm::vec3& size, const glm::vec4& color, const glm::vec3& c) {
    const glm::vec3 h = size * 0.5f;
    eng::MeshData m;
    // Maps corner signs of -1 or 1 to positions: with size (2, 4, 6), P(1, -1, 1) is c + (1, -2,
    // 3).
    auto P = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
    // Same corner order as the voxel cubes: clockwise seen from outside in a left-handed frame.
    quad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0}, color);
    quad(m, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), {-1, 0, 0}, color);
    quad(m, P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1), P(-1, 1, 1), {0, 1, 0}, color);
    quad(m, P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), P(-1, -1, -1), {0, -1, 0}, color);
    quad(m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), {0, 0, 1}, color);
    quad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1}, color);
    return finish(std::move(m), "box");
}

// Copies the parts' data and leaves the parts unchanged. Every pointer must be non-null; an empty
// list gives an empty mesh.
std::shared_ptr<eng::Mesh> LevelShapes::merged(std::initializer_list<std::shared_ptr<eng::Mesh>> parts) {
    eng::MeshData m;
    for (const auto& p : parts) {
        const auto first = static_cast<uint32_t>(m.vertices.size());
        const eng::MeshData& d = p->data;
        m.vertices.insert(m.vertices.end(), d.vertices.begin(), d.vertices.end());
        m.normals.insert(m.normals.end(), d.normals.begin(), d.normals.end());
        m.colors.insert(m.colors.end(), d.colors.begin(), d.colors.end());
        m.uv.insert(m.uv.end(), d.uv.begin(), d.uv.end());
        // Indices are local to their part, so they shift by the vertices already present: after
        // one 24-vertex box, index 0 of the next becomes 24.
        for (uint32_t t : d.triangles) m.triangles.push_back(first + t);
    }
    return finish(std::move(m), "merged");
}

// Only the side and the top cap are built; the underside stays open. At least 3 sides are needed
// to enclose a volume.
std::shared_ptr<eng::Mesh> LevelShapes::cylinder(float r, float height, int sides, const glm::vec4& color) {
    eng::MeshData m;
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    const glm::vec4 top = glm::vec4(glm::vec3(color) * 1.1f, color.a);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const glm::vec3 p0(std::sin(a0) * r, 0, std::cos(a0) * r), p1(std::sin(a1) * r, 0, std::cos(a1) * r);
        const glm::vec3 up(0, height, 0);
        // Taken at the facet's middle angle, so each facet is shaded flat: with 4 sides, the first
        // normal points at 45 degrees.
        const glm::vec3 n = glm::normalize(glm::vec3(std::sin(a0 + step * 0.5f), 0, std::cos(a0 + step * 0.5f)));
        quad(m, p1, p1 + up, p0 + up, p0, n, color);
        // The centre is passed as both first and last corner, so the quad's second triangle has
        // zero area and only one wedge of the cap shows.
        quad(m, glm::vec3(0, height, 0), p0 + up, p1 + up, glm::vec3(0, height, 0), {0, 1, 0}, top);
    }
    return finish(std::move(m), "cylinder");
}

std::shared_ptr<eng::Mesh> LevelShapes::ring(float inner, float outer, int sides, const glm::vec4& color) {
    eng::MeshData m;
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        auto at = [](float a, float r) { return glm::vec3(std::sin(a) * r, 0, std::cos(a) * r); };
        // Each segment spans two angles, and the last one ends at a full turn, closing the ring.
        quad(m, at(a0, outer), at(a0, inner), at(a1, inner), at(a1, outer), {0, 1, 0}, color);
    }
    return finish(std::move(m), "ring");
}

std::shared_ptr<eng::Mesh> LevelShapes::softDisc(float radius, int sides, const glm::vec4& color) {
    eng::MeshData m;
    constexpr int kRings = 6;
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    m.vertices.emplace_back(0.0f);
    m.colors.push_back(color);
    for (int r = 1; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        // Reaches 0 with zero slope at the edge: halfway out, t = 0.5 gives 0.75 * 0.75 = 0.5625
        // of the centre alpha.
        const float fade = (1.0f - t * t) * (1.0f - t * t);  // soft shoulder, no visible rim
        for (int i = 0; i < sides; ++i) {
            const float a = step * static_cast<float>(i);
            m.vertices.emplace_back(std::sin(a) * radius * t, 0.0f, std::cos(a) * radius * t);
            m.colors.emplace_back(glm::vec3(color), color.a * fade);
        }
    }
    m.normals.assign(m.vertices.size(), glm::vec3(0, 1, 0));
    m.uv.assign(m.vertices.size(), glm::vec2(0.5f));
    // Vertex 0 is the centre and each ring follows with `sides` vertices. The modulo joins the
    // last segment to the first: with 8 sides, at(2, 8) is 9, the same as at(2, 0).
    auto at = [&](int ring, int i) { return static_cast<uint32_t>(ring == 0 ? 0 : 1 + (ring - 1) * sides + i % sides); };
    for (int r = 0; r < kRings; ++r)
        for (int i = 0; i < sides; ++i) {
            // The innermost ring meets a single centre vertex, so it takes one triangle per
            // segment instead of two.
            if (r == 0) {
                m.triangles.insert(m.triangles.end(), {at(0, 0), at(1, i), at(1, i + 1)});
                continue;
            }
            m.triangles.insert(m.triangles.end(), {at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r + 1, i + 1),
                                                   at(r, i + 1), at(r, i)});
        }
    return finish(std::move(m), "softDisc");
}

std::shared_ptr<eng::Material> LevelShapes::softMaterial() {
    static std::shared_ptr<eng::Material> soft;
    if (!soft) {
        soft = std::make_shared<eng::Material>("unlit");
        soft->name = "levelSoft";
        soft->setColor("_Color", glm::vec4(1.0f));
        soft->renderQueue = 3000;
    }
    return soft;
}

std::shared_ptr<eng::Material> LevelShapes::material(bool transparent) {
    static std::shared_ptr<eng::Material> solid, glass;
    // A reference, so the assignment below fills the static itself and later calls find it set.
    auto& slot = transparent ? glass : solid;
    if (!slot) {
        slot = std::make_shared<eng::Material>("voxel");
        slot->name = transparent ? "levelGlass" : "levelSolid";
        auto white = std::make_shared<eng::Texture>();
        eng::Image img;
        img.width = img.height = 1;
        img.rgba = {255, 255, 255, 255};
        white->setImage(std::move(img));
        white->filter = eng::FilterMode::Point;
        slot->setTexture("_MainTex", white);
        slot->setColor("_Color", glm::vec4(1.0f));
        if (transparent) slot->renderQueue = 3000;
    }
    return slot;
}

eng::GameObject* LevelShapes::addMesh(eng::Transform* parent, const char* name, std::shared_ptr<eng::Mesh> mesh,
                                      std::shared_ptr<eng::Material> mat) {
    eng::GameObject* go = eng::GameObject::create(name, parent);
    auto* r = go->addComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    // Without a material the shared opaque one is used; see-through props must pass theirs.
    r->material = mat ? std::move(mat) : material();
    return go;
}
