// Builds the level's part of the main scene (see LevelScene.h). Construction only: the level's
// behaviour is MVVoxModel's and CEnemy's.
#include "game/level/LevelScene.h"

#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/input/TouchRotate.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/fx/Accessibility.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/SelfRotate.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/CPlatform.h"
#include "game/level/LevelShapes.h"
#include "game/level/MVVoxModel.h"
#include "game/level/ModelShadow.h"
#include "game/shell/GameLayers.h"

namespace {

using eng::GameObject;
using glm::vec3;
using glm::vec4;

vec4 rgb(const unsigned char (&c)[3]) { return vec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f); }
const vec4 kRing1Color = rgb(ScenePalette::ring1);
const vec4 kRing2Color = rgb(ScenePalette::ring2);

const vec4 kPlatformColor = rgb(ScenePalette::platform);
const vec4 kPlatformEdge{0.97f, 0.95f, 0.98f, 1.0f};
const vec4 kShadowColor{0.16f, 0.12f, 0.30f, 0.42f};
const vec4 kRoadColor{0.27f, 0.31f, 0.40f, 1.0f};
const vec4 kLiftColor{0.30f, 0.32f, 0.46f, 1.0f};
const vec4 kLiftRail{0.86f, 0.87f, 0.94f, 1.0f};
const vec4 kAimColor{1.0f, 1.0f, 1.0f, 0.55f};

// Sets up a one-shot emitter: all particles leave at time zero and none follow. Callers that want
// a steady stream pass a count of 0 and then switch on looping and a rate; they must do so after
// this call, which clears both.
eng::ParticleSystem* burst(GameObject* go, const vec4& color, int count, float speed, float size, float life) {
    auto* ps = go->addComponent<eng::ParticleSystem>();
    ps->loop = false;
    ps->duration = life;
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startColor = color;
    // Only alpha changes over a particle's life, so it fades out in its own colour.
    ps->endColor = vec4(vec3(color), 0.0f);
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, count}};
    ps->shapeAngle = 80.0f;
    ps->gravityModifier = 0.6f;
    // Particles already emitted stay where they are in the world when the emitter moves on or is
    // turned.
    ps->simulationSpace = eng::SimulationSpace::World;
    return ps;
}

GameObject* effect(const char* name, const vec4& color, int count, float speed, float size, float life) {
    GameObject* go = GameObject::create(name);
    burst(go, color, count, speed, size, life);
    return go;
}

// Launcher states: a recoil on "fire", a squash on "die", a pop on "relive", a glow on "charging".
std::shared_ptr<eng::AnimatorController> launcherController() {
    static std::shared_ptr<eng::AnimatorController> c;
    if (c) return c;
    c = std::make_shared<eng::AnimatorController>();
    c->name = "launcher";
    c->parameters = {{"idle", 0}, {"relive", 0}, {"fire", 0}, {"charging", 0}, {"die", 0}};
    c->triggers = {"fire", "relive", "die"};
    auto key = [](eng::AnimState& s, eng::AnimTrack::Property p, const char* path,
                  std::initializer_list<eng::AnimKey> keys) {
        eng::AnimTrack t;
        t.property = p;
        t.path = path;
        t.keys = keys;
        s.tracks.push_back(t);
    };
    using P = eng::AnimTrack::Property;
    eng::AnimState& idle = c->addState("idle", 1.0f, true);
    key(idle, P::LocalScale, "", {{0.0f, vec3(1.0f)}});
    eng::AnimState& fire = c->addState("fire", 0.08f, false);
    key(fire, P::LocalPosition, "Model", {{0.0f, vec3(0.0f)}, {0.04f, vec3(0, 0, -0.12f)}, {0.08f, vec3(0.0f)}});
    eng::AnimState& die = c->addState("die", 0.4f, false);
    key(die, P::LocalScale, "", {{0.0f, vec3(1.0f)}, {0.4f, vec3(1.3f, 0.2f, 1.3f)}});
    eng::AnimState& relive = c->addState("relive", 0.35f, false);
    key(relive, P::LocalScale, "", {{0.0f, vec3(0.2f)}, {0.25f, vec3(1.15f)}, {0.35f, vec3(1.0f)}});
    eng::AnimState& charging = c->addState("charging", 0.5f, true);
    key(charging, P::LocalScale, "", {{0.0f, vec3(1.0f)}, {0.25f, vec3(1.08f)}, {0.5f, vec3(1.0f)}});
    auto when = [&](const char* from, const char* to, const char* param) -> eng::AnimTransition& {
        eng::AnimTransition& t = c->addTransition(from, to);
        t.conditions.push_back({param, eng::AnimCondition::Op::Equals, 1});
        return t;
    };
    when("Any", "die", "die");
    when("Any", "relive", "relive");
    when("idle", "fire", "fire");
    when("charging", "fire", "fire");
    when("idle", "charging", "charging");
    for (const char* s : {"fire", "relive"}) {
        eng::AnimTransition& back = c->addTransition(s, "idle");
        back.hasExitTime = true;
    }
    return c;
}

// The finished model's celebration while the launcher travels on: a squash-and-stretch hop.
std::shared_ptr<eng::AnimatorController> modelFinishController() {
    static std::shared_ptr<eng::AnimatorController> c;
    if (c) return c;
    c = std::make_shared<eng::AnimatorController>();
    c->name = "modelFinish";
    c->parameters = {{"vs", 0}};
    c->addState("idle", 1.0f, true);
    // First and last key are both the natural size, so the loop has no visible seam. No transition
    // leads out of this state, so the hop goes on for as long as the animator runs.
    eng::AnimState& vs = c->addState("vs", 0.9f, true);
    vs.tracks.push_back({eng::AnimTrack::Property::LocalScale, "",
                         {{0.0f, vec3(1.0f)},
                          {0.2f, vec3(1.1f, 0.88f, 1.1f)},
                          {0.45f, vec3(0.94f, 1.1f, 0.94f)},
                          {0.7f, vec3(1.02f, 0.98f, 1.02f)},
                          {0.9f, vec3(1.0f)}}});
    c->defaultState = "idle";
    eng::AnimTransition& t = c->addTransition("idle", "vs");
    t.conditions.push_back({"vs", eng::AnimCondition::Op::Equals, 1});
    return c;
}

// Ice grows from 0.3 to full size within a quarter of a second. Contrary to what its name
// suggests, setting "freeze" to 1 starts the cracking, in which the block bulges and then shrinks
// to 0.6.
std::shared_ptr<eng::AnimatorController> iceController() {
    static std::shared_ptr<eng::AnimatorController> c;
    if (c) return c;
    c = std::make_shared<eng::AnimatorController>();
    c->name = "ice";
    c->parameters = {{"freeze", 0}};
    eng::AnimState& grow = c->addState("grow", 0.25f, false);
    grow.tracks.push_back({eng::AnimTrack::Property::LocalScale, "", {{0.0f, vec3(0.3f)}, {0.25f, vec3(1.0f)}}});
    eng::AnimState& crack = c->addState("crack", 0.8f, false);
    crack.tracks.push_back(
        {eng::AnimTrack::Property::LocalScale, "", {{0.0f, vec3(1.0f)}, {0.3f, vec3(1.12f, 0.9f, 1.12f)}, {0.8f, vec3(0.6f)}}});
    eng::AnimTransition& t = c->addTransition("grow", "crack");
    t.conditions.push_back({"freeze", eng::AnimCondition::Op::Equals, 1});
    return c;
}

// The default launcher shows the classic cannon's model, the same file its skin picture is
// drawn from, so the skin screen and the level show one launcher.
class DefaultLauncherModel : public eng::Component {
public:
    void start() override {
        auto* show = gameObject()->getComponent<MVVoxModel>();
        if (!show) return;
        show->defaultLayer = gameObject()->layer;  // the skin preview draws it on its own layer
        show->LoadVOXFile(MVVoxModel::kDefaultShooter, false);
    }
};

GameObject* makeLauncher() {
    GameObject* root = GameObject::create("Launcher");
    root->addComponent<eng::Animator>()->controller = launcherController();
    GameObject* model = GameObject::create("Model", &root->transform);
    auto* show = model->addComponent<MVVoxModel>();
    show->justShow = true;
    show->sizePerVox = 0.095f;
    model->addComponent<DefaultLauncherModel>();
    return root;
}

// The voxel model hangs on a child, which leaves the root's scale to the animator: scale set on
// the model itself and scale from the clips multiply instead of overwriting each other.
GameObject* makeVoxelLauncher() {
    GameObject* root = GameObject::create("VoxelLauncher");
    root->addComponent<eng::Animator>()->controller = launcherController();
    GameObject* model = GameObject::create("Model", &root->transform);
    auto* show = model->addComponent<MVVoxModel>();
    show->justShow = true;
    show->sizePerVox = 0.08f;
    return root;
}

// Meshes shared by every instance of a template, built on first use.
std::shared_ptr<eng::Mesh> cachedBox(const std::string& key, const vec3& size, const vec4& color,
                                     const vec3& center = vec3(0.0f)) {
    // Only the key decides which mesh comes back. A second call with the same key but another
    // size, colour or centre gets the first mesh unchanged, so each distinct box needs its own
    // key. The meshes stay alive until the program ends.
    static std::map<std::string, std::shared_ptr<eng::Mesh>> cache;
    auto& m = cache[key];
    if (!m) m = LevelShapes::box(size, color, center);
    return m;
}

// The name doubles as the key of the mesh cache. The two bullet kinds differ in colour and
// therefore must keep different names, or the second would wear the first one's mesh.
GameObject* makeBullet(const char* name, const vec4& color, float trailWidth) {
    GameObject* go = GameObject::create(name);
    // Each bullet its own material: its colour is set per shot.
    auto mat = std::make_shared<eng::Material>("voxel");
    // The private material starts out with the textures and colours of the shared one, so an
    // untouched bullet looks like other voxel meshes.
    mat->textures = LevelShapes::material()->textures;
    mat->colors = LevelShapes::material()->colors;
    LevelShapes::addMesh(&go->transform, "Body", cachedBox(name, vec3(0.9f), color), mat);
    auto* trail = go->addComponent<eng::TrailRenderer>();
    trail->time = 0.18f;
    trail->startWidth = trailWidth;
    trail->endWidth = 0.0f;
    return go;
}

// The walls as the accessibility setting draws them: the same block with a dark outline and two
// dark battlements on top, a shape no cube of a model has.
std::shared_ptr<eng::Mesh> markedWall(float w, const vec4& color) {
    const float h = LevelLayout::wallHeight, t = LevelLayout::wallThickness, y0 = -0.35f, bar = 0.045f;
    const vec4 dark = rgb(ScenePalette::wallMark);
    const float proud = t + 0.06f;  // the outline stands out of both faces
    const float tooth = h * 0.22f;
    return LevelShapes::merged({
        LevelShapes::box(vec3(w, h, t), color, vec3(0, y0 + h * 0.5f, 0)),
        LevelShapes::box(vec3(w, bar, proud), dark, vec3(0, y0 + h - bar * 0.5f, 0)),
        LevelShapes::box(vec3(w, bar, proud), dark, vec3(0, y0 + bar * 0.5f, 0)),
        LevelShapes::box(vec3(bar, h, proud), dark, vec3(-(w - bar) * 0.5f, y0 + h * 0.5f, 0)),
        LevelShapes::box(vec3(bar, h, proud), dark, vec3((w - bar) * 0.5f, y0 + h * 0.5f, 0)),
        LevelShapes::box(vec3(w * 0.3f, tooth, t), dark, vec3(-w * 0.3f, y0 + h + tooth * 0.5f, 0)),
        LevelShapes::box(vec3(w * 0.3f, tooth, t), dark, vec3(w * 0.3f, y0 + h + tooth * 0.5f, 0)),
    });
}

struct WallLook {
    eng::Ref<eng::MeshRenderer> renderer;
    std::shared_ptr<eng::Mesh> plain, marked;
};
std::vector<WallLook>& wallLooks() {
    static std::vector<WallLook> all;
    return all;
}

void showWallLooks() {
    const bool marked = Accessibility::wallPatterns();
    auto& all = wallLooks();
    std::erase_if(all, [](const WallLook& l) { return !l.renderer; });
    for (WallLook& l : all) l.renderer->mesh = marked ? l.marked : l.plain;
}

void buildRing(CEnemyObject* ring, float radius, const vec4& color) {
    const float arc = glm::two_pi<float>() * radius / 72.0f;
    auto wallMesh = LevelShapes::box(vec3(arc * 0.92f, LevelLayout::wallHeight, LevelLayout::wallThickness), color,
                                     vec3(0, LevelLayout::wallHeight * 0.5f - 0.35f, 0));
    auto markedMesh = markedWall(arc * 0.92f, color);
    Accessibility::onWallPatternsChanged(showWallLooks);
    for (int i = 0; i < 72; ++i) {
        const float a = glm::radians(5.0f * static_cast<float>(i));
        GameObject* slot = GameObject::create("slot" + std::to_string(i), &ring->transform());
        slot->transform.localPosition = vec3(std::sin(a) * radius, 0, std::cos(a) * radius);
        slot->transform.setLocalEulerAngles(vec3(0, 5.0f * static_cast<float>(i), 0));
        GameObject* wall = LevelShapes::addMesh(&slot->transform, "wall", wallMesh);
        auto* box = wall->addComponent<eng::BoxCollider>();
        box->size = vec3(arc, LevelLayout::wallHeight, LevelLayout::wallThickness);
        box->center = vec3(0, LevelLayout::wallHeight * 0.5f - 0.35f, 0);
        CEnemyObject::setLayer(slot, GameLayer::NPC);
        slot->setActive(false);
        ring->walls.emplace_back(slot);
        ring->wallsRender.emplace_back(wall->getComponent<eng::MeshRenderer>());
        wallLooks().push_back({ring->wallsRender.back(), wallMesh, markedMesh});
        if (Accessibility::wallPatterns()) ring->wallsRender.back()->mesh = markedMesh;
    }
    ring->icesAnimator.resize(72);
    ring->icesAnimatorGID.resize(72, 0);
    GameObject* road = LevelShapes::addMesh(&ring->transform(), "road",
                                            LevelShapes::ring(radius - 0.3f, radius + 0.3f, 72, kRoadColor));
    road->transform.localPosition = vec3(0, -0.4f, 0);
    ring->road = road;
}

// Takes the hue of the common shadow colour but its own strength. The disc stands in for a shadow,
// so it must not cast one itself.
GameObject* softShadow(eng::Transform* parent, const char* name, float radius, float alpha) {
    GameObject* go = LevelShapes::addMesh(parent, name, LevelShapes::softDisc(radius, 40, vec4(vec3(kShadowColor), alpha)),
                                          LevelShapes::softMaterial());
    go->getComponent<eng::MeshRenderer>()->castShadows = false;
    return go;
}

void appendMesh(eng::MeshData& to, const eng::MeshData& from) {
    // Read before the vertices are added, because the new triangles count from the old end: with
    // 24 vertices present, index 3 becomes 27. The pieces must also fill the same vertex channels;
    // one without uv2, for example, would shift the uv2 of everything appended after it.
    const uint32_t base = static_cast<uint32_t>(to.vertices.size());
    to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
    to.normals.insert(to.normals.end(), from.normals.begin(), from.normals.end());
    to.colors.insert(to.colors.end(), from.colors.begin(), from.colors.end());
    to.uv.insert(to.uv.end(), from.uv.begin(), from.uv.end());
    to.uv2.insert(to.uv2.end(), from.uv2.begin(), from.uv2.end());
    to.tangents.insert(to.tangents.end(), from.tangents.begin(), from.tangents.end());
    for (uint32_t t : from.triangles) to.triangles.push_back(base + t);
}

// The mystery box of a model not built yet: a gift box with a lid, a bow and a big "?" on
// every side.
std::shared_ptr<eng::Mesh> mysteryBox() {
    static std::shared_ptr<eng::Mesh> mesh;
    if (mesh) return mesh;
    const vec4 wrap{1.0f, 0.80f, 0.18f, 1.0f}, lid{0.98f, 0.70f, 0.14f, 1.0f}, ribbon{0.56f, 0.27f, 0.86f, 1.0f};
    // Half the edge, 1.2, is also the height of the box's centre, so the box stands on its origin
    // instead of being sunk halfway.
    const float e = 2.4f, y = e * 0.5f;
    eng::MeshData d;
    appendMesh(d, LevelShapes::box(vec3(e), wrap, vec3(0, y, 0))->data);
    // The lid reaches from 2.055 to 2.505, over the box top at 2.4, and sticks out by 0.1 on each
    // side.
    appendMesh(d, LevelShapes::box(vec3(e + 0.2f, 0.45f, e + 0.2f), lid, vec3(0, e - 0.12f, 0))->data);
    // The ribbon's top at 2.52 is a hair above the lid's 2.505, and its ends reach 0.02 past the
    // lid. With equal heights the two faces would flicker.
    appendMesh(d, LevelShapes::box(vec3(e + 0.24f, 0.2f, 0.36f), ribbon, vec3(0, e + 0.02f, 0))->data);
    appendMesh(d, LevelShapes::box(vec3(0.36f, 0.2f, e + 0.24f), ribbon, vec3(0, e + 0.02f, 0))->data);
    appendMesh(d, LevelShapes::box(vec3(0.6f, 0.42f, 0.5f), ribbon, vec3(-0.34f, e + 0.3f, 0))->data);
    appendMesh(d, LevelShapes::box(vec3(0.6f, 0.42f, 0.5f), ribbon, vec3(0.34f, e + 0.3f, 0))->data);
    // "?" as a 3 x 5 pixel glyph, read from outside each side.
    static const char* kGlyph[5] = {"###", "..#", ".##", "...", ".#."};
    const float px = 0.3f;
    for (int side = 0; side < 4; ++side) {
        const float a = glm::half_pi<float>() * static_cast<float>(side);
        const vec3 out(std::sin(a), 0, std::cos(a));
        const vec3 right = glm::cross(out, vec3(0, 1, 0));  // the viewer's right, facing this side
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col) {
                if (kGlyph[row][col] != '#') continue;
                // Pixels are centred on column 1 and row 2. The middle row sits at 1.05, so the
                // glyph covers heights 0.3 to 1.8 and stays below the lid. Each pixel is 0.08 deep
                // around a distance of 1.23: sunk 0.01 into the wall and raised 0.07, which leaves
                // no gap behind it.
                const vec3 c = out * (y + 0.03f) + right * ((col - 1) * px) + vec3(0, y - 0.15f + (2 - row) * px, 0);
                // Taking absolute values works because the four sides face along the axes: the
                // depth goes to the axis pointing outwards and the pixel width to the other one.
                const vec3 size = glm::abs(out) * 0.08f + glm::abs(right) * px + vec3(0, px, 0);
                appendMesh(d, LevelShapes::box(size, ribbon, c)->data);
            }
    }
    mesh = std::make_shared<eng::Mesh>();
    mesh->name = "mysteryBox";
    mesh->data = std::move(d);
    mesh->markAllDirty();
    return mesh;
}

// The ground under the whole chain of platforms: floor tiles in two close tints around the play
// area, lit in a soft pool under the platforms, their contrast fading out with distance; past
// them a wide disc that darkens a touch toward the horizon, where fog blends it into the sky.
std::shared_ptr<eng::Mesh> groundMesh() {
    // The palette is what the player sees: the lit ground comes out about 8 % brighter.
    const vec4 a = rgb(ScenePalette::ground) * 0.92f, b = rgb(ScenePalette::groundAlt) * 0.92f;
    constexpr float kTile = 2.5f;
    constexpr int kHalf = 20;  // tiles from the middle to the tiled square's edge
    constexpr float kEdge = kTile * kHalf;
    auto tone = [&](float x, float z) {
        float n = 0.5f + 0.25f * (std::sin(x * 0.09f + std::sin(z * 0.05f) * 2.0f) +
                                  std::sin(z * 0.11f + std::sin(x * 0.04f) * 2.0f));
        n += 0.12f * std::sin(x * 0.43f + 1.7f) * std::sin(z * 0.37f);
        vec4 c = glm::mix(a, b, glm::clamp(n, 0.0f, 1.0f));
        // Light pools between the launcher and the model and falls off toward the horizon.
        const float pool = glm::length(glm::vec2(x, z - LevelLayout::launcherDistance)) / 16.0f;
        const float lit = 1.0f + 0.08f * std::exp(-pool * pool) -
                          0.09f * glm::smoothstep(30.0f, 180.0f, glm::length(glm::vec2(x, z)));
        return vec4(vec3(c) * lit, 1.0f);
    };
    eng::MeshData d;
    auto vertex = [&](const vec3& p, const vec4& c) {
        d.vertices.push_back(p);
        d.colors.push_back(c);
        return static_cast<uint32_t>(d.vertices.size() - 1);
    };
    // Each tile has its own corners, so the two tints meet at a clean edge; the checker's
    // contrast is gone by the square's edge, where the disc takes over.
    for (int i = -kHalf; i < kHalf; ++i)
        for (int j = -kHalf; j < kHalf; ++j) {
            const float x0 = i * kTile, z0 = j * kTile, x1 = x0 + kTile, z1 = z0 + kTile;
            const float centre = glm::length(glm::vec2(x0 + kTile * 0.5f, z0 + kTile * 0.5f));
            const float fade = 1.0f - glm::smoothstep(8.0f, kEdge, centre);
            const float shade = 1.0f + ((i + j) & 1 ? 0.028f : -0.02f) * fade;
            auto corner = [&](float x, float z) { return vertex(vec3(x, 0.0f, z), vec4(vec3(tone(x, z)) * shade, 1.0f)); };
            const uint32_t p00 = corner(x0, z0), p01 = corner(x0, z1), p11 = corner(x1, z1), p10 = corner(x1, z0);
            d.triangles.insert(d.triangles.end(), {p00, p01, p11, p00, p11, p10});
        }
    // The disc around the square: its inner ring is the square's edge, point for point, and the
    // rings round off outward.
    std::vector<glm::vec2> edge;
    for (int t = -kHalf; t < kHalf; ++t) {
        const float s = t * kTile;
        edge.insert(edge.end(), {{s, -kEdge}, {kEdge, s}, {-s, kEdge}, {-kEdge, -s}});
    }
    std::sort(edge.begin(), edge.end(), [](const glm::vec2& p, const glm::vec2& q) {
        return std::atan2(p.x, p.y) < std::atan2(q.x, q.y);
    });
    const int sides = static_cast<int>(edge.size());
    std::vector<float> radii{kEdge};
    for (float r = kEdge * 1.15f; r < 700.0f; r *= 1.12f) radii.push_back(r);
    const uint32_t ringBase = static_cast<uint32_t>(d.vertices.size());
    for (size_t ri = 0; ri < radii.size(); ++ri) {
        const float round = std::min(1.0f, static_cast<float>(ri) / 4.0f);
        for (const glm::vec2& e : edge) {
            const glm::vec2 p = glm::mix(e * (radii[ri] / kEdge), glm::normalize(e) * radii[ri], round);
            vertex(vec3(p.x, 0.0f, p.y), tone(p.x, p.y));
        }
    }
    auto at = [&](size_t ring, int i) { return ringBase + static_cast<uint32_t>(ring * sides + i % sides); };
    for (size_t r = 0; r + 1 < radii.size(); ++r)
        for (int i = 0; i < sides; ++i)
            d.triangles.insert(d.triangles.end(), {at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r + 1, i + 1), at(r, i + 1), at(r, i)});
    return eng::Mesh::flat("ground", std::move(d));
}

// The launcher's pad: a low block from the ground to the launcher's home height, trimmed
// like the platforms.
std::shared_ptr<eng::Mesh> launcherPad() {
    const float h = -LevelLayout::groundHeight;
    eng::MeshData d;
    const float rim = 0.12f;
    appendMesh(d, LevelShapes::box(vec3(1.8f, h - rim, 1.8f), kPlatformColor, vec3(0, -rim - (h - rim) * 0.5f, 0))->data);
    appendMesh(d, LevelShapes::box(vec3(1.9f, rim, 1.9f), kPlatformEdge, vec3(0, -rim * 0.5f, 0))->data);
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "launcherPad";
    mesh->data = std::move(d);
    mesh->markAllDirty();
    return mesh;
}

// The lift column, one unit long along z (the column object turns z up): a solid shaft with
// light rails on its corners, so it reads as a lift at any height.
std::shared_ptr<eng::Mesh> liftColumn() {
    static std::shared_ptr<eng::Mesh> mesh;
    if (mesh) return mesh;
    eng::MeshData d;
    appendMesh(d, LevelShapes::box(vec3(0.66f, 0.66f, 1.0f), kLiftColor, vec3(0, 0, 0.5f))->data);
    for (float x : {-0.33f, 0.33f})
        for (float y : {-0.33f, 0.33f})
            appendMesh(d, LevelShapes::box(vec3(0.12f, 0.12f, 1.0f), kLiftRail, vec3(x, y, 0.5f))->data);
    mesh = std::make_shared<eng::Mesh>();
    mesh->name = "liftColumn";
    mesh->data = std::move(d);
    mesh->markAllDirty();
    return mesh;
}

// Builds one platform with both rings and the mystery box. Only the rings hang under the
// "Platform" child, so moving that child lifts the walls while the base, its edge and the ground
// shadow stay put.
GameObject* makePlatform() {
    GameObject* root = GameObject::create("taizi");
    auto* p = root->addComponent<CPlatform>();
    const float r = LevelLayout::platformRadius;
    LevelShapes::addMesh(&root->transform, "Base", LevelShapes::cylinder(r, 0.4f, 48, kPlatformColor))
        ->transform.localPosition = vec3(0, -0.4f, 0);
    LevelShapes::addMesh(&root->transform, "Edge", LevelShapes::ring(r, r + 0.3f, 48, kPlatformEdge))
        ->transform.localPosition = vec3(0, 0.01f, 0);
    // Laid 0.02 above the ground height, as two surfaces at the same height would flicker.
    softShadow(&root->transform, "Shadow", r * 1.4f, kShadowColor.a)->transform.localPosition =
        vec3(0, LevelLayout::groundHeight + 0.02f, 0);
    GameObject* rise = GameObject::create("Platform", &root->transform);
    p->platform = rise;
    for (int way = 1; way <= 2; ++way) {
        GameObject* r = GameObject::create(way == 1 ? "e1" : "e2", &rise->transform);
        auto* ring = r->addComponent<CEnemyObject>();
        ring->way = way;
        buildRing(ring, way == 1 ? LevelLayout::ring1Radius : LevelLayout::ring2Radius, way == 1 ? kRing1Color : kRing2Color);
        (way == 1 ? p->e1 : p->e2) = ring;
    }
    // The line of fire from the launcher to the model, at launcher height: shows which wall is in the way.
    GameObject* target = GameObject::create("TargetWall", &root->transform);
    // The bar reaches from the platform's centre back by the whole launcher distance: its centre
    // is half that length behind the origin. It fits only while the platform stands that same
    // distance in front of the launcher.
    LevelShapes::addMesh(&target->transform, "Aim",
                         LevelShapes::box(vec3(0.06f, 0.06f, LevelLayout::launcherDistance), kAimColor,
                                          vec3(0, 0.15f, -LevelLayout::launcherDistance * 0.5f)),
                         LevelShapes::material(true));
    p->targetWall = target;
    GameObject* q = LevelShapes::addMesh(&root->transform, "QuestionBox", mysteryBox());
    q->transform.localPosition = vec3(0, 0.05f, 0);
    q->addComponent<SelfRotate>()->rotateSpeed = vec3(0, 40.0f, 0);
    softShadow(&q->transform, "Shadow", 2.4f, 0.5f)->transform.localPosition = vec3(0, 0.0f, 0);
    p->questionBox = q;
    return root;
}

// The block shares the wall's centre but is 0.2 taller, so it covers the wall by 0.1 above and
// below. Both freeze templates use this builder and share one cached mesh; the translucent colour
// is paired with the transparent material.
GameObject* makeIce() {
    GameObject* go = GameObject::create("ice");
    LevelShapes::addMesh(&go->transform, "Ice",
                         cachedBox("ice", vec3(1.15f, LevelLayout::wallHeight + 0.2f, 0.7f), vec4(0.65f, 0.88f, 1.0f, 0.6f),
                                   vec3(0, LevelLayout::wallHeight * 0.5f - 0.35f, 0)),
                         LevelShapes::material(true));
    go->addComponent<eng::Animator>()->controller = iceController();
    return go;
}

GameObject* makeBomb() {
    GameObject* go = GameObject::create("bomb");
    LevelShapes::addMesh(&go->transform, "Shell", cachedBox("bomb", vec3(0.7f), vec4(0.12f, 0.12f, 0.14f, 1.0f)));
    // Starts as an empty burst and becomes a steady fuse: 30 sparks a second living 0.4 seconds
    // keep about 12 in the air.
    auto* fuse = burst(go, vec4(1.0f, 0.75f, 0.2f, 1.0f), 0, 1.0f, 0.12f, 0.4f);
    fuse->loop = true;
    fuse->rateOverTime = 30.0f;
    return go;
}

// The walls a bomb hit light up white with sparks; with reduced motion they take a faint
// tint instead, with no sparks (the "targetBoomCalm" template).
GameObject* makeFlash(bool calm) {
    GameObject* go = GameObject::create(calm ? "targetBoomCalm" : "targetBoom");
    LevelShapes::addMesh(&go->transform, "Flash",
                         cachedBox(calm ? "flashCalm" : "flash", vec3(1.2f, LevelLayout::wallHeight + 0.3f, 0.6f),
                                   vec4(1.0f, 1.0f, 1.0f, calm ? 0.25f : 0.7f),
                                   vec3(0, LevelLayout::wallHeight * 0.5f - 0.35f, 0)),
                         LevelShapes::material(true));
    if (!calm) burst(go, vec4(1.0f), 10, 2.0f, 0.15f, 0.6f);
    return go;
}

// Serves both orders of start-up. The registration is there for a template list created later, and
// a list that exists already gets the entry directly, but only where the id is still free, so a
// template already set under that id is kept.
void setTemplate(const std::string& id, GameTemplate::Factory f) {
    TemplateList::Register(id, f);
    if (TemplateList::inst && !TemplateList::inst->get(id)) TemplateList::inst->set(id, GameTemplate::make(id, f));
}

}  // namespace

void registerLevelTemplates() {
    setTemplate("taiziPerfab", makePlatform);
    setTemplate("bullet", [] { return makeBullet("bullet", vec4(1.0f), 0.5f); });
    setTemplate("bullet2", [] { return makeBullet("bullet2", vec4(1.0f, 0.95f, 0.55f, 1.0f), 0.7f); });
    setTemplate("boxBoom", [] { return effect("boxBoom", vec4(1.0f), 8, 2.5f, 0.18f, 0.45f); });
    setTemplate("deadBoom", [] { return effect("deadBoom", vec4(1.0f, 0.3f, 0.2f, 1.0f), 30, 5.0f, 0.3f, 0.8f); });
    setTemplate("targetBoom", [] { return makeFlash(false); });
    setTemplate("targetBoomCalm", [] { return makeFlash(true); });
    setTemplate("freeze0", makeIce);
    setTemplate("freeze1", makeIce);
    setTemplate("skillBoomPerfab", makeBomb);
    setTemplate("skillBoomByWallPerfab",
                [] { return effect("wallBoom", vec4(1.0f, 0.55f, 0.1f, 1.0f), 40, 6.0f, 0.35f, 1.0f); });
    setTemplate("skillTimeFlyPerfab", [] {
        GameObject* go = effect("timeFly", vec4(0.4f, 1.0f, 0.5f, 1.0f), 0, 0.5f, 0.2f, 0.4f);
        auto* ps = go->getComponent<eng::ParticleSystem>();
        ps->loop = true;
        ps->rateOverTime = 40.0f;
        return go;
    });
    setTemplate("shooterDefaultPerfab", makeLauncher);
    setTemplate("shooterVoxelPerfab", makeVoxelLauncher);
    setTemplate("victoryTextEffect", [] { return effect("victoryText", vec4(1.0f, 0.85f, 0.2f, 1.0f), 60, 6.0f, 0.3f, 1.5f); });
    setTemplate("victoryEffect", [] {
        GameObject* go = effect("victory", vec4(0.3f, 0.9f, 1.0f, 1.0f), 120, 9.0f, 0.35f, 2.0f);
        burst(GameObject::create("gold", &go->transform), vec4(1.0f, 0.8f, 0.2f, 1.0f), 80, 7.0f, 0.3f, 2.0f);
        return go;
    });
}

void buildLevelScene(GameObject* game) {
    if (!game || game->transform.find("VoxModel")) return;
    registerLevelTemplates();
    if (!TemplateList::inst) {
        GameObject* tl = GameObject::create("TemplateList", &game->transform);
        tl->addComponent<TemplateList>();
    }
    // Bullets and effects are spawned many times a second: they need the pool.
    if (!CEffectPools::Instance) GameObject::create("EffectPools", &game->transform)->addComponent<CEffectPools>();
    eng::Transform* shooterT = game->transform.find("ShootRoot/Shooter");
    if (!shooterT) {
        eng::Log::error("[LevelScene] the scene has no ShootRoot/Shooter");
        return;
    }

    // Lights: a warm key from the upper left, a cool fill from behind; sky light from above and
    // a violet bounce from the ground fill the shade.
    GameObject* key = GameObject::create("Light1", &game->transform);
    key->transform.setEulerAngles(vec3(50, -30, 0));
    auto* keyLight = key->addComponent<eng::Light>();
    keyLight->color = vec4(1.0f, 0.96f, 0.9f, 1.0f);
    keyLight->intensity = 0.62f;
    GameObject* fill = GameObject::create("Light2", &game->transform);
    fill->transform.setEulerAngles(vec3(30, 150, 0));
    auto* fillLight = fill->addComponent<eng::Light>();
    fillLight->color = vec4(0.75f, 0.82f, 1.0f, 1.0f);
    fillLight->intensity = 0.3f;
    eng::RenderSettings::ambientLight = vec4(0.42f, 0.44f, 0.50f, 1.0f);
    eng::RenderSettings::groundAmbientLight = vec4(0.30f, 0.28f, 0.36f, 1.0f);
    eng::RenderSettings::skyZenithColor = rgb(ScenePalette::skyZenith);
    eng::RenderSettings::skyHorizonColor = rgb(ScenePalette::skyHorizon);
    eng::RenderSettings::fog = true;
    // The far ground fades to a haze a shade darker than the sky at the horizon: the horizon
    // shows as a line, not a seam.
    eng::RenderSettings::fogColor = glm::mix(rgb(ScenePalette::groundAlt), rgb(ScenePalette::skyHorizon), 0.55f);
    eng::RenderSettings::fogStartDistance = 70.0f;
    eng::RenderSettings::fogEndDistance = 330.0f;

    // Ground under the whole chain of platforms, so depth reads at a glance.
    GameObject* ground = LevelShapes::addMesh(&game->transform, "Ground", groundMesh());
    ground->transform.localPosition = vec3(0, LevelLayout::groundHeight, 0);
    ground->getComponent<eng::MeshRenderer>()->castShadows = false;

    // The level controller stands where the platform of the level is.
    GameObject* modelObj = GameObject::create("VoxModel", &game->transform);
    modelObj->transform.localPosition = vec3(0, 0, LevelLayout::launcherDistance);
    auto* model = modelObj->addComponent<MVVoxModel>();
    auto* enemy = modelObj->addComponent<CEnemy>();
    auto* finish = modelObj->addComponent<eng::Animator>();
    finish->controller = modelFinishController();
    finish->setEnabled(false);
    model->finishAni = finish;
    model->gameTfm = game;
    model->enemy = enemy;
    model->defaultLayer = GameLayer::Model;
    // Its contact shadow on the platform top, sized to each model as it loads.
    auto shadowMat = std::make_shared<eng::Material>("unlit");
    shadowMat->renderQueue = 3000;
    GameObject* shadow = LevelShapes::addMesh(&modelObj->transform, "ContactShadow",
                                              LevelShapes::softDisc(1.25f, 40, kShadowColor), shadowMat);
    shadow->transform.localPosition = vec3(0, 0.015f, 0);
    shadow->getComponent<eng::MeshRenderer>()->castShadows = false;
    shadow->addComponent<ModelShadow>()->model = eng::Ref<MVVoxModel>(model);
    // A won model can be turned by touch on the result screen.
    auto* turn = modelObj->addComponent<eng::TouchRotate>();
    turn->setEnabled(false);
    model->scaleRot = turn;

    // The launcher: a rising assembly on a lift column, the muzzle in front.
    GameObject* rise = GameObject::create("Rise", shooterT);
    model->shooter = rise;
    GameObject* road = GameObject::create("ShooterAndRoad", &rise->transform);
    model->shooterandroad = road;
    GameObject* muzzle = GameObject::create("Muzzle", &rise->transform);
    muzzle->transform.localPosition = vec3(0, 0.5f, 0.9f);
    model->launcher = muzzle;
    // It stands on a pad on the ground; the lift column under it grows with its height (the
    // column is one unit tall, scaled along its local z).
    GameObject* pad = LevelShapes::addMesh(shooterT, "Pad", launcherPad());
    softShadow(&pad->transform, "Shadow", 1.9f, kShadowColor.a)->transform.localPosition =
        vec3(0, LevelLayout::groundHeight + 0.02f, 0);
    GameObject* glass = GameObject::create("Glass", shooterT);
    glass->transform.setLocalEulerAngles(vec3(-90, 0, 0));
    LevelShapes::addMesh(&glass->transform, "Column", liftColumn());
    glass->transform.localScale = vec3(1.0f, 1.0f, 0.0f);  // the launcher starts at its home height
    model->glassObj = glass;

    // Camera behind and above the launcher, looking down the line of fire at the model: the
    // rings cross the lower half of a portrait screen, the model fills the middle.
    GameObject* camObj = GameObject::create("Main Camera", shooterT);
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = vec3(0, 5.5f, -7.5f);
    camObj->transform.lookAt(shooterT->transformPoint(vec3(0, 1.8f, LevelLayout::launcherDistance)));
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 60.0f;
    cam->clearFlags = eng::CameraClearFlags::Skybox;
    cam->backgroundColor = rgb(ScenePalette::skyHorizon);
    cam->farClipPlane = 400.0f;
    model->gameCamera = cam;

    // The rapid-fire aiming line.
    GameObject* aim = GameObject::create("AimLine", &game->transform);
    auto* line = aim->addComponent<eng::LineRenderer>();
    line->startWidth = line->endWidth = 0.12f;
    line->startColor = line->endColor = vec4(1.0f, 0.95f, 0.4f, 0.85f);
    line->setPositionCount(2);
    aim->setActive(false);
    enemy->lineShoot = line;

    // The model-cleared effect, raised over the finished model during the travel.
    GameObject* clear = effect("VoxClearAni", vec4(1.0f, 1.0f, 1.0f, 1.0f), 0, 1.5f, 0.3f, 1.2f);
    auto* clearPs = clear->getComponent<eng::ParticleSystem>();
    clearPs->loop = true;
    clearPs->rateOverTime = 60.0f;
    clear->transform.setParent(&game->transform, false);
    clear->transform.localPosition = vec3(0, 5, 20);
    clear->setActive(false);

    if (TemplateList* tl = TemplateList::inst) {
        for (auto [tpl, slot] : {std::pair{tl->victoryTextEffect, &model->victoryTextObj},
                                 std::pair{tl->victoryEffect, &model->victoryObj}}) {
            if (!tpl) continue;
            GameObject* fx = tpl->Instantiate(vec3(0.0f), glm::quat(1, 0, 0, 0));
            fx->transform.setParent(&game->transform, false);
            fx->setActive(false);
            *slot = fx;
        }
    }
}

// Makes the bare tree that buildLevelScene looks for, so it has to run first when no loaded scene
// supplies these objects. The caller gets the root and passes it on.
eng::GameObject* createGameAnchors() {
    eng::GameObject* game = eng::GameObject::create("game");
    eng::GameObject* shootRoot = eng::GameObject::create("ShootRoot", &game->transform);
    eng::GameObject::create("Shooter", &shootRoot->transform);
    eng::GameObject::create("GroundRoot", &game->transform);
    return game;
}
