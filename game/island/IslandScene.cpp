// Builds the island's part of the main scene (see IslandScene.h). Construction only: the island's
// behaviour is IslandController's.
#include "game/island/IslandScene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/CloudMove.h"
#include "game/fx/SelfRotate.h"
#include "game/fx/TemplateList.h"
#include "game/island/CameraMovement.h"
#include "game/island/FingerGestureController.h"
#include "game/island/FocusRoot.h"
#include "game/island/GroundNode.h"
#include "game/island/Island.h"
#include "game/island/IslandController.h"
#include "game/island/IslandUIController.h"
#include "game/island/RealtimeRotate.h"
#include "game/island/WaterWaves.h"
#include "game/level/LevelShapes.h"
#include "game/level/MVImporter.h"
#include "game/shell/gameRoot.h"
#include "game/shell/GameLayers.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

// Far from the level's chain of platforms, so neither sees the other.
const vec3 kIslandOrigin{-3000.0f, 0.0f, -3000.0f};
// World size of one board unit: the board is 45 units across, framed by the standard zoom.
constexpr float kBoardScale = 5.0f;
// In board units, so buildIslandScene multiplies it by kBoardScale: -1.3 * 5 puts the water at
// -6.5 world units. It lies between the terrain steps at -1.0 and -1.5, so the outermost rock ring
// is 0.2 board units under water. Move it together with those steps.
constexpr float kSeaLevel = -1.3f;  // board units below the board's top

const vec4 kGrass{0.42f, 0.70f, 0.33f, 1.0f};
const vec4 kGrassDark{0.36f, 0.62f, 0.29f, 1.0f};
const vec4 kSand{0.95f, 0.85f, 0.60f, 1.0f};
const vec4 kSandLight{0.98f, 0.90f, 0.68f, 1.0f};
const vec4 kSandWet{0.84f, 0.74f, 0.52f, 1.0f};
const vec4 kShallow{0.36f, 0.80f, 0.84f, 1.0f};
const vec4 kFoam{0.92f, 0.97f, 0.98f, 1.0f};
const vec4 kRock{0.60f, 0.55f, 0.50f, 1.0f};
const vec4 kCliff{0.55f, 0.45f, 0.38f, 1.0f};
const vec4 kDirt{0.56f, 0.39f, 0.26f, 1.0f};

// Joins src onto dst. The vertex count is read before anything is pushed, because the indices of
// src start at zero and must be shifted past the vertices already there. Only positions take the
// offset, as moving a shape leaves its normals and tangents alone. dst and src must be different
// meshes, since inserting a vector into itself is undefined.
void append(eng::MeshData& dst, const eng::MeshData& src, const vec3& offset = vec3(0.0f)) {
    const uint32_t base = static_cast<uint32_t>(dst.vertices.size());
    for (const vec3& v : src.vertices) dst.vertices.push_back(v + offset);
    dst.normals.insert(dst.normals.end(), src.normals.begin(), src.normals.end());
    dst.colors.insert(dst.colors.end(), src.colors.begin(), src.colors.end());
    dst.uv.insert(dst.uv.end(), src.uv.begin(), src.uv.end());
    dst.uv2.insert(dst.uv2.end(), src.uv2.begin(), src.uv2.end());
    dst.tangents.insert(dst.tangents.end(), src.tangents.begin(), src.tangents.end());
    for (uint32_t t : src.triangles) dst.triangles.push_back(base + t);
}

// The box mesh is a temporary. It lives until append returns, which is long enough because append
// copies all it needs.
void addBox(eng::MeshData& m, const vec3& size, const vec4& color, const vec3& centre) {
    append(m, LevelShapes::box(size, color, centre)->data);
}

// Takes the vertex data over by move, so the caller's MeshData must not be used afterwards. The
// data goes straight into the mesh, so markAllDirty follows to flag it as changed.
std::shared_ptr<eng::Mesh> finish(eng::MeshData&& d, const char* name) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = name;
    mesh->data = std::move(d);
    mesh->markAllDirty();
    return mesh;
}

// A small hash for stable "random" variation in the terrain and its props.
float hash(int x, int z) {
    // The casts to unsigned make negative cells and overflowing products wrap in a defined way.
    // The low 16 bits divided by 65535 give a value from 0 to 1, both ends included, and the same
    // cell gives the same value in every run.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// One quad of a mesh, corners clockwise seen from outside (as the engine's boxes).
void quad(eng::MeshData& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec4 col) {
    // Each quad owns its four vertices, even where it touches another, so that normals and colours
    // stay flat and sharp at the edges.
    const uint32_t q = static_cast<uint32_t>(m.vertices.size());
    for (const vec3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(col);
        m.tangents.push_back({1, 0, 0, 1});
    }
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.uv2.insert(m.uv2.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Two triangles share the diagonal from a to c. For the second quad of a mesh q is 4, which
    // gives 4, 5, 6 and 6, 7, 4. Reversing this order, or the order of the corners, turns the face
    // inside out.
    m.triangles.insert(m.triangles.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
}

// The island: a grassy plateau under the board, a sandy shore stepping down to the sea, rocks
// and palms on the shore, in half-unit voxel columns. Only the faces that show are built: the
// tops, and the sides where a column stands above its neighbour.
std::shared_ptr<eng::Mesh> islandMesh() {
    static std::shared_ptr<eng::Mesh> mesh;
    if (mesh) return mesh;
    eng::MeshData m;
    const float cell = 0.5f, bottom = -3.0f;
    const int n = 17;  // cells from the centre
    const int size = 2 * n;
    std::vector<float> top(static_cast<size_t>(size * size), bottom);
    std::vector<vec4> colour(static_cast<size_t>(size * size), kRock);
    auto at = [&](int i, int j) { return static_cast<size_t>((i + n) * size + (j + n)); };
    for (int i = -n; i < n; ++i)
        for (int j = -n; j < n; ++j) {
            const float x = (static_cast<float>(i) + 0.5f) * cell, z = (static_cast<float>(j) + 0.5f) * cell;
            // Rounded-square distance, so the plateau follows the square board.
            const float d = std::pow(std::pow(std::abs(x), 4.0f) + std::pow(std::abs(z), 4.0f), 0.25f) +
                            0.05f * std::sqrt(x * x + z * z);
            const float wobble = (hash(i, j) - 0.5f) * 0.5f;
            float t;
            vec4 col;
            if (d < 5.5f) {
                t = 0.0f;
                col = glm::mix(kGrass, kGrassDark, hash(i / 3, j / 3) * 0.8f);
            } else if (d < 6.5f + wobble) {
                t = -0.85f;  // the beach at the cliff's foot
                col = glm::mix(kSand, kSandLight, hash(i, j));
            } else if (d < 7.2f + wobble) {
                t = -1.15f;
                col = kSandWet;
            } else if (d < 7.9f + wobble * 0.6f) {
                t = -1.27f;  // shallows just above the sea: the shore's light band
                col = glm::mix(kShallow, kFoam, d < 7.4f + wobble ? 0.7f : 0.0f);
            } else if (d < 8.4f) {
                t = -1.6f;
                col = kRock;
            } else {
                continue;
            }
            top[at(i, j)] = t;
            colour[at(i, j)] = col;
        }
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int i = -n; i < n; ++i)
        for (int j = -n; j < n; ++j) {
            const float t = top[at(i, j)];
            if (t <= bottom) continue;
            const vec4 col = colour[at(i, j)];
            const float x0 = static_cast<float>(i) * cell, x1 = x0 + cell, z0 = static_cast<float>(j) * cell, z1 = z0 + cell;
            // Tops merge along z with their neighbours of the same height and colour.
            const bool startsRun = j == -n || top[at(i, j - 1)] != t || colour[at(i, j - 1)] != col;
            if (startsRun) {
                int k = j;
                while (k + 1 < n && top[at(i, k + 1)] == t && colour[at(i, k + 1)] == col) ++k;
                const float ze = static_cast<float>(k + 1) * cell;
                quad(m, {x1, t, ze}, {x1, t, z0}, {x0, t, z0}, {x0, t, ze}, {0, 1, 0}, col);
            }
            // The plateau's edge is a cliff: a lip of grass, then layers of earth and rock.
            auto side = [&](auto&& face) {
                if (t != 0.0f) {
                    face(-10.0f, t, vec4(vec3(col) * 0.88f, 1.0f));
                    return;
                }
                const float lip = -0.14f, band = -0.45f;
                face(lip, 0.0f, kGrassDark * vec4(0.85f, 0.85f, 0.85f, 1.0f));
                face(band, lip, glm::mix(kDirt, kCliff, hash(i, j) * 0.5f));
                face(-10.0f, band, glm::mix(kCliff, kRock, hash(i + 7, j) * 0.6f));
            };
            for (const auto& dv : dirs) {
                const int ni = i + dv[0], nj = j + dv[1];
                const float nt = (ni < -n || ni >= n || nj < -n || nj >= n) ? bottom : top[at(ni, nj)];
                if (nt >= t) continue;
                side([&](float lo, float hi, const vec4& c) {
                    lo = std::max(lo, nt);
                    if (hi <= lo) return;
                    if (dv[0] == 1) quad(m, {x1, lo, z0}, {x1, hi, z0}, {x1, hi, z1}, {x1, lo, z1}, {1, 0, 0}, c);
                    if (dv[0] == -1) quad(m, {x0, lo, z1}, {x0, hi, z1}, {x0, hi, z0}, {x0, lo, z0}, {-1, 0, 0}, c);
                    if (dv[1] == 1) quad(m, {x1, lo, z1}, {x1, hi, z1}, {x0, hi, z1}, {x0, lo, z1}, {0, 0, 1}, c);
                    if (dv[1] == -1) quad(m, {x0, lo, z0}, {x0, hi, z0}, {x1, hi, z0}, {x1, lo, z0}, {0, 0, -1}, c);
                });
            }
        }
    // Props on the beach: palms with drooping fronds and coconuts, and a few rocks, all on the
    // far sides (towards the camera they would stand in front of the board).
    const vec3 palms[] = {{-5.9f, -0.85f, 3.6f}, {5.8f, -0.85f, 4.4f}, {6.0f, -0.85f, -2.6f}, {-2.2f, -0.85f, 6.0f}};
    const vec4 bark{0.58f, 0.40f, 0.24f, 1.0f}, barkDark{0.48f, 0.32f, 0.19f, 1.0f};
    const vec4 leaf{0.24f, 0.62f, 0.26f, 1.0f}, leafLight{0.36f, 0.74f, 0.30f, 1.0f};
    int palmNo = 0;
    for (const vec3& p : palms) {
        const float lean = palmNo % 2 == 0 ? 1.0f : -1.0f;
        vec3 c = p;
        for (int k = 0; k < 8; ++k) {  // a trunk that curves as it rises
            c = p + vec3(lean * 0.012f * static_cast<float>(k * k), 0.12f + 0.24f * static_cast<float>(k), 0.0f);
            addBox(m, vec3(0.26f, 0.24f, 0.26f), k % 2 ? bark : barkDark, c);
        }
        const vec3 crown = c + vec3(0, 0.16f, 0);
        for (int f = 0; f < 7; ++f) {
            const float a = glm::two_pi<float>() * (static_cast<float>(f) + 0.3f * static_cast<float>(palmNo)) / 7.0f;
            const vec3 dir(std::sin(a), 0.0f, std::cos(a));
            for (int k = 0; k < 4; ++k) {  // each frond reaches out, then droops
                const float r = 0.22f + 0.26f * static_cast<float>(k);
                const float y = 0.08f * static_cast<float>(k) - 0.07f * static_cast<float>(k * k);
                addBox(m, vec3(0.3f - 0.04f * static_cast<float>(k), 0.08f, 0.3f - 0.04f * static_cast<float>(k)),
                       (f + k) % 2 ? leaf : leafLight, crown + dir * r + vec3(0, y, 0));
            }
        }
        addBox(m, vec3(0.3f, 0.14f, 0.3f), leafLight, crown + vec3(0, 0.04f, 0));
        for (int k = 0; k < 3; ++k) {
            const float a = 2.1f * static_cast<float>(k);
            addBox(m, vec3(0.14f), vec4(0.42f, 0.28f, 0.16f, 1.0f), crown + vec3(std::sin(a) * 0.16f, -0.14f, std::cos(a) * 0.16f));
        }
        ++palmNo;
    }
    const vec3 rocks[] = {{-6.6f, -0.85f, 0.4f}, {6.4f, -0.85f, 1.2f}, {3.2f, -0.85f, 6.1f}};
    for (const vec3& r : rocks) {
        addBox(m, vec3(0.6f, 0.36f, 0.5f), kRock, r + vec3(0, 0.18f, 0));
        addBox(m, vec3(0.34f, 0.24f, 0.3f), glm::mix(kRock, vec4(1.0f), 0.2f), r + vec3(0.12f, 0.46f, 0.05f));
    }
    mesh = finish(std::move(m), "island");
    return mesh;
}

// A board tile: a slab whose top is a 6 x 6 grain of lighter and darker patches with a few
// tufts, so the lawn reads as grass, not a flat colour (the node material tints it).
std::shared_ptr<eng::Mesh> grassTile() {
    eng::MeshData m;
    addBox(m, vec3(0.96f, 0.05f, 0.96f), vec4(0.86f, 0.86f, 0.86f, 1.0f), vec3(0, 0.025f, 0));
    const int g = 6;
    const float c = 0.96f / g;
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j) {
            const float x0 = -0.48f + c * static_cast<float>(i), z0 = -0.48f + c * static_cast<float>(j);
            const float b = 0.86f + 0.2f * hash(i * 7 + 3, j * 5 + 1);
            quad(m, {x0 + c, 0.051f, z0 + c}, {x0 + c, 0.051f, z0}, {x0, 0.051f, z0}, {x0, 0.051f, z0 + c}, {0, 1, 0},
                 vec4(b, b, b, 1.0f));
        }
    const vec3 tufts[] = {{-0.28f, 0, 0.22f}, {0.3f, 0, -0.18f}, {0.05f, 0, 0.33f}};
    for (const vec3& t : tufts) addBox(m, vec3(0.06f, 0.07f, 0.06f), vec4(1.1f, 1.12f, 1.05f, 1.0f), t + vec3(0, 0.085f, 0));
    return finish(std::move(m), "grassTile");
}

// Hangs a mesh under the parent and puts it on the island's layer. The island camera draws that
// layer alone, so a mesh added without this helper must have its layer set by hand.
GameObject* withMesh(GameObject* parent, const char* name, std::shared_ptr<eng::Mesh> mesh, bool transparent = false) {
    GameObject* go = LevelShapes::addMesh(&parent->transform, name, std::move(mesh), LevelShapes::material(transparent));
    go->layer = kIslandRenderLayer;
    return go;
}

// The flat sea of low quality: a wide disc, finer near the island where the shallows are.
std::shared_ptr<eng::Mesh> seaMesh() {
    constexpr int kSides = 128;
    eng::MeshData d;
    std::vector<float> radii{0.0f};
    for (float r = 20.0f; r < 450.0f; r *= 1.07f) radii.push_back(r);
    radii.push_back(450.0f);
    for (size_t ri = 0; ri < radii.size(); ++ri)
        for (int i = 0; i < (ri == 0 ? 1 : kSides); ++i) {
            const float ang = glm::two_pi<float>() * static_cast<float>(i) / kSides;
            const vec3 p(std::sin(ang) * radii[ri], 0.0f, std::cos(ang) * radii[ri]);
            d.vertices.push_back(p);
            d.colors.push_back(seaColour(p.x, p.z));
        }
    auto at = [&](size_t ring, int i) { return static_cast<uint32_t>(ring == 0 ? 0 : 1 + (ring - 1) * kSides + i % kSides); };
    for (size_t r = 0; r + 1 < radii.size(); ++r)
        for (int i = 0; i < kSides; ++i) {
            if (r == 0) {
                d.triangles.insert(d.triangles.end(), {at(0, 0), at(1, i), at(1, i + 1)});
                continue;
            }
            d.triangles.insert(d.triangles.end(), {at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r + 1, i + 1), at(r, i + 1), at(r, i)});
        }
    return eng::Mesh::flat("sea", std::move(d));
}

GameObject* makeIsland() {
    GameObject* root = GameObject::create("Island0");
    root->addComponent<Island>();
    root->addComponent<RealtimeRotate>();
    withMesh(root, "Terrain", islandMesh());
    return root;
}

GameObject* makeGroundNode() {
    GameObject* root = GameObject::create("GroundNode");
    // A slab a little above the island's top; the node materials colour it.
    static auto tile = grassTile();
    GameObject* t = withMesh(root, "Tile", tile);
    t->getComponent<eng::MeshRenderer>()->castShadows = false;
    root->addComponent<GroundNode>();
    return root;
}

GameObject* makeLock() {
    GameObject* root = GameObject::create("lock");
    // The lambda runs once, on the first lock made, and later locks share the mesh.
    static auto body = [] {
        eng::MeshData m;
        addBox(m, vec3(0.36f, 0.28f, 0.12f), vec4(1.0f, 0.78f, 0.25f, 1.0f), vec3(0, 0.24f, 0));
        addBox(m, vec3(0.06f, 0.2f, 0.06f), vec4(0.55f, 0.58f, 0.66f, 1.0f), vec3(-0.12f, 0.46f, 0));
        addBox(m, vec3(0.06f, 0.2f, 0.06f), vec4(0.55f, 0.58f, 0.66f, 1.0f), vec3(0.12f, 0.46f, 0));
        addBox(m, vec3(0.3f, 0.06f, 0.06f), vec4(0.55f, 0.58f, 0.66f, 1.0f), vec3(0, 0.56f, 0));
        // The keyhole is 0.13 deep and the body 0.12, so it stands out 0.005 on both faces and is
        // seen from front and back.
        addBox(m, vec3(0.07f, 0.1f, 0.13f), vec4(0.2f, 0.2f, 0.28f, 1.0f), vec3(0, 0.22f, 0));
        // A dim veil over the locked block.
        return finish(std::move(m), "lock");
    }();
    withMesh(root, "Padlock", body);
    root->addComponent<SelfRotate>()->rotateSpeed = vec3(0, 40, 0);
    return root;
}

// One controller shared by all model holders. Both clips write the local scale of the child named
// "Model", so makeModelHolder must create a child with just that name, and a model's own scale
// belongs on another object, or the clips would overwrite it.
std::shared_ptr<eng::AnimatorController> holderController() {
    static std::shared_ptr<eng::AnimatorController> c;
    if (c) return c;
    c = std::make_shared<eng::AnimatorController>();
    c->name = "islandModel";
    c->parameters = {{"scale", 0}};
    auto& idle = c->addState("idle", 1.0f, true);
    idle.tracks.push_back({eng::AnimTrack::Property::LocalScale, "Model", {{0.0f, vec3(1.0f)}}});
    // A selected model gives a small hop.
    auto& pop = c->addState("pop", 0.3f, false);
    // Squashes to 1.12 wide and 0.9 tall at 0.12 s, then returns to full size at 0.3 s, the length
    // of the state. Ending at the scale that idle holds means no jump between the two.
    pop.tracks.push_back({eng::AnimTrack::Property::LocalScale, "Model",
                          {{0.0f, vec3(1.0f)}, {0.12f, vec3(1.12f, 0.9f, 1.12f)}, {0.3f, vec3(1.0f)}}});
    auto& t = c->addTransition("idle", "pop");
    t.conditions.push_back({"scale", eng::AnimCondition::Op::Equals, 1});
    // The way back has no condition: the hop plays out and then returns to idle.
    c->addTransition("pop", "idle").hasExitTime = true;
    c->triggers = {"scale"};
    c->defaultState = "idle";
    return c;
}

GameObject* makeModelHolder() {
    GameObject* root = GameObject::create("IslandModel");
    GameObject::create("Model", &root->transform);
    root->addComponent<eng::Animator>()->controller = holderController();
    return root;
}

GameObject* makeProduceEffect() {
    GameObject* go = GameObject::create("produce");
    go->layer = kIslandRenderLayer;
    auto* ps = go->addComponent<eng::ParticleSystem>();
    ps->loop = true;
    // At 2.5 particles a second living 1.6 seconds each, about four are in the air at once.
    ps->rateOverTime = 2.5f;
    ps->startLifetime = 1.6f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.12f;
    ps->startColor = vec4(1.0f, 0.95f, 0.55f, 0.9f);
    ps->endColor = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps->shapeAngle = 20.0f;
    ps->shapeRadius = 0.35f;
    // In world space, particles already released stay where they are when the effect is moved.
    ps->simulationSpace = eng::SimulationSpace::World;
    return go;
}

GameObject* makeDiamondMarker() {
    GameObject* root = GameObject::create("diamond");
    static auto gem = [] {
        eng::MeshData m;
        // A cut gem in steps: a flat crown over a wide girdle and a pavilion narrowing to a
        // point, so it reads as a diamond rather than a box.
        const vec4 c(0.35f, 0.85f, 1.0f, 1.0f);
        const vec4 light = glm::mix(c, vec4(1.0f), 0.45f), deep = glm::mix(c, vec4(0.1f, 0.3f, 0.7f, 1.0f), 0.45f);
        addBox(m, vec3(0.30f, 0.07f, 0.30f), light, vec3(0, 0.53f, 0));
        addBox(m, vec3(0.46f, 0.08f, 0.46f), c, vec3(0, 0.455f, 0));
        addBox(m, vec3(0.36f, 0.08f, 0.36f), c, vec3(0, 0.375f, 0));
        addBox(m, vec3(0.26f, 0.08f, 0.26f), deep, vec3(0, 0.295f, 0));
        addBox(m, vec3(0.16f, 0.08f, 0.16f), deep, vec3(0, 0.215f, 0));
        addBox(m, vec3(0.07f, 0.07f, 0.07f), deep, vec3(0, 0.14f, 0));
        return finish(std::move(m), "gem");
    }();
    withMesh(root, "Gem", gem);
    root->addComponent<SelfRotate>()->rotateSpeed = vec3(0, 120, 0);
    return root;
}

// Registers the factory under its id and, if a template list already exists, adds the template
// there too. An entry the live list already has is kept, so registering the same id again doesn't
// replace it.
void setTemplate(const std::string& id, GameTemplate::Factory f) {
    TemplateList::Register(id, f);
    if (TemplateList::inst && !TemplateList::inst->get(id)) TemplateList::inst->set(id, GameTemplate::make(id, f));
}

// Makes a new material each time, because setting the colour on the shared level material would
// recolour everything that uses it. Only the textures are shared.
std::shared_ptr<eng::Material> nodeMaterial(const vec4& c) {
    auto m = std::make_shared<eng::Material>("voxel");
    m->textures = LevelShapes::material()->textures;
    m->setColor("_Color", c);
    return m;
}

// The pivot stays at the centre and the cloud hangs `radius` away from it, so turning the pivot
// carries the cloud round the island. Radius and height are world units, as clouds are not under
// the scaled board.
GameObject* cloud(GameObject* parent, float radius, float height, float scale, float speed) {
    GameObject* pivot = GameObject::create("CloudPivot", &parent->transform);
    pivot->addComponent<CloudMove>()->spd = speed;
    GameObject* c = GameObject::create("Cloud", &pivot->transform);
    c->transform.localPosition = vec3(radius, height, 0);
    static auto puff = [] {
        eng::MeshData m;
        const vec4 w(1.0f, 1.0f, 1.0f, 0.92f);
        addBox(m, vec3(6, 2.2f, 4), w, vec3(0, 0, 0));
        addBox(m, vec3(4, 2.6f, 3), w, vec3(2.5f, 0.8f, 0.5f));
        addBox(m, vec3(3.5f, 2.0f, 3), w, vec3(-2.8f, 0.3f, -0.4f));
        return finish(std::move(m), "cloud");
    }();
    // Asks for the transparent material because the puff's vertex colours have an alpha of 0.92.
    GameObject* mesh = withMesh(c, "Puff", puff, true);
    // The scale is set on the mesh object alone. On the pivot it would also stretch the radius and
    // the height.
    mesh->transform.localScale = vec3(scale);
    mesh->getComponent<eng::MeshRenderer>()->castShadows = false;
    return c;
}

}  // namespace

vec4 seaColour(float x, float z) {
    const vec3 shallow{0.19f, 0.62f, 0.80f}, mid{0.13f, 0.49f, 0.78f}, deep{0.09f, 0.37f, 0.69f};
    // The shore's rounded-square distance in board units, as the island's own shape.
    const float bx = std::abs(x) / kBoardScale, bz = std::abs(z) / kBoardScale;
    const float d = std::pow(bx * bx * bx * bx + bz * bz * bz * bz, 0.25f) + 0.05f * std::sqrt(bx * bx + bz * bz);
    vec3 c = glm::mix(mid, shallow, 1.0f - glm::smoothstep(7.8f, 10.5f, d));
    c = glm::mix(c, deep, glm::smoothstep(10.5f, 28.0f, d));
    // A faint sandbar further out, and slow patches so the open sea is not one flat colour.
    c += vec3(0.03f, 0.05f, 0.03f) * std::exp(-(d - 14.0f) * (d - 14.0f) / 2.0f);
    c *= 1.0f + 0.035f * std::sin(x * 0.045f + std::sin(z * 0.03f) * 2.0f) * std::sin(z * 0.05f + 1.3f);
    return vec4(c, 1.0f);
}

// Reaches only the objects that exist at the time of the call. Anything added below later needs
// another call, or the island camera won't draw it.
void setIslandRenderLayer(GameObject* go) {
    if (!go) return;
    go->layer = kIslandRenderLayer;
    for (auto& ch : go->children()) setIslandRenderLayer(ch.get());
}

void registerIslandTemplates() {
    setTemplate("Island/Island0", makeIsland);
    setTemplate("Island/GroundNode", makeGroundNode);
    setTemplate("Island/lock", makeLock);
    setTemplate("Island/ModelHolder", makeModelHolder);
    setTemplate("Island/ProduceEffect", makeProduceEffect);
    setTemplate("Island/DiamondMarker", makeDiamondMarker);
}

GameObject* buildIslandScene() {
    registerIslandTemplates();
    GameObject* root = GameObject::create("IslandRoot");
    root->transform.localPosition = kIslandOrigin;
    auto* ctrl = root->addComponent<IslandController>();

    GameObject* element = GameObject::create("gameElement", &root->transform);
    element->transform.localScale = vec3(kBoardScale);
    ctrl->gameElement = element;
    // The drag plane: wide and flat, at the board's top.
    GameObject* plane = GameObject::create("Ground", &element->transform);
    plane->layer = GameLayer::Ground;
    auto* planeBox = plane->addComponent<eng::BoxCollider>();
    planeBox->size = vec3(60.0f, 0.002f, 60.0f);

    // Node looks: the owned checkerboard, the footprint highlight, the selection, locked land,
    // a footprint the model may not be dropped on.
    ctrl->groundNodeMaterialArray = {nodeMaterial({0.50f, 0.78f, 0.40f, 1}), nodeMaterial({0.45f, 0.72f, 0.36f, 1}),
                                     nodeMaterial({1.0f, 0.86f, 0.30f, 1}),  nodeMaterial({0.40f, 0.80f, 1.0f, 1}),
                                     nodeMaterial({0.60f, 0.62f, 0.58f, 1}), nodeMaterial({0.54f, 0.56f, 0.52f, 1}),
                                     nodeMaterial({0.95f, 0.30f, 0.26f, 1})};
    // One material for every island model: the vertex colours carry the palettes.
    ctrl->modelCorrectMaterial = MVImporter::DefaultMaterial();

    // Camera rig: focus point -> tilt pivot -> pan root -> camera looking down its z axis.
    GameObject* focus = GameObject::create("FocusRoot", &root->transform);
    auto* focusRoot = focus->addComponent<FocusRoot>();
    GameObject* tilt = GameObject::create("CameraTilt", &focus->transform);
    tilt->transform.setLocalEulerAngles(vec3(45, 0, 0));
    auto* tiltRotate = tilt->addComponent<RealtimeRotate>();
    tiltRotate->worldAndClampX = true;
    tiltRotate->minRotateAngleX = 12.0f;
    tiltRotate->maxRotateAngleX = 50.0f;
    GameObject* pan = GameObject::create("PanRoot", &tilt->transform);
    GameObject* camObj = GameObject::create("IslandCamera", &pan->transform);
    camObj->transform.localPosition = vec3(0, 0, -145.0f);
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 600.0f;
    cam->depth = 1.0f;
    cam->backgroundColor = vec4(0.60f, 0.84f, 0.98f, 1.0f);
    // A sky of its own, pale at the horizon, and a haze over the far sea that meets it: from the
    // usual tilt the top of the screen is open sea fading into a bright horizon, not one blue.
    cam->clearFlags = eng::CameraClearFlags::Skybox;
    cam->skyZenith = vec4(0.33f, 0.62f, 0.94f, 1.0f);
    cam->skyHorizon = vec4(0.80f, 0.91f, 0.98f, 1.0f);
    cam->fogColor = vec4(0.76f, 0.89f, 0.97f, 1.0f);
    cam->fogRange = glm::vec2(220.0f, 440.0f);  // follows the zoom (CameraMovement)
    cam->cullingMask = 1u << kIslandRenderLayer;
    auto* move = camObj->addComponent<CameraMovement>();
    move->panRoot = pan;
    ctrl->islandCamera = cam;
    ctrl->cameraMove = move;

    GameObject* gestures = GameObject::create("FingerGestures", &root->transform);
    auto* fg = gestures->addComponent<FingerGestureController>();
    fg->mainCameraRealtimeRotate = tiltRotate;
    fg->mainCameraMovement = move;
    fg->focusRoot = focusRoot;
    ctrl->fingerGestureController = fg;

    // Soft light: a warm sun from high up, a cool sky fill from the other side.
    GameObject* sun = GameObject::create("IslandSun", &root->transform);
    sun->transform.setEulerAngles(vec3(55, -35, 0));
    auto* sunLight = sun->addComponent<eng::Light>();
    sunLight->color = vec4(1.0f, 0.95f, 0.85f, 1.0f);
    sunLight->intensity = 0.85f;
    sunLight->shadows = true;
    GameObject* sky = GameObject::create("IslandSky", &root->transform);
    sky->transform.setEulerAngles(vec3(35, 140, 0));
    auto* skyLight = sky->addComponent<eng::Light>();
    skyLight->color = vec4(0.70f, 0.82f, 1.0f, 1.0f);
    skyLight->intensity = 0.4f;

    // The sea: a calm flat plane for low quality, rolling waves for high quality.
    GameObject* sea = GameObject::create("Sea", &root->transform);
    sea->transform.localPosition = vec3(0, kSeaLevel * kBoardScale, 0);
    GameObject* low = withMesh(sea, "waterLower", seaMesh());
    low->getComponent<eng::MeshRenderer>()->castShadows = false;
    GameObject* high = GameObject::create("waterHight", &sea->transform);
    high->layer = kIslandRenderLayer;
    high->addComponent<WaterWaves>();
    // A deep floor under the waves so the water reads as deep.
    GameObject* floor = withMesh(high, "SeaFloor",
                                 LevelShapes::box(vec3(900.0f, 0.1f, 900.0f), vec4(0.10f, 0.40f, 0.66f, 1.0f), vec3(0, -4.0f, 0)));
    floor->getComponent<eng::MeshRenderer>()->castShadows = false;
    high->setActive(false);

    GameObject* clouds = GameObject::create("Clouds", &root->transform);
    cloud(clouds, 55.0f, 38.0f, 1.6f, 3.0f);
    cloud(clouds, 80.0f, 46.0f, 2.2f, 2.0f);
    cloud(clouds, 68.0f, 30.0f, 1.3f, 2.5f);
    cloud(clouds, 95.0f, 55.0f, 2.6f, 1.5f);

    root->setActive(false);
    return root;
}

// Copies the current IslandUIController::Instance, so the island's screens should exist before
// this runs, or the root gets a null pointer.
void attachIslandScene(gameRoot* root, GameObject* islandRoot) {
    if (!root || !islandRoot) return;
    root->islandController = islandRoot->getComponent<IslandController>();
    root->islandUIController = IslandUIController::Instance;
    if (eng::Transform* t = islandRoot->transform.find("Sea/waterHight")) root->waterHight = t->gameObject();
    if (eng::Transform* t = islandRoot->transform.find("Sea/waterLower")) root->waterLower = t->gameObject();
    // Has to come last, after both planes have been handed over.
    root->applyWaterQuality();
}
