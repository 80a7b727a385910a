#pragma once
// One fired paint bullet: flies along the muzzle's forward axis at the height of the cube it is
// aimed at, sweeps the stretch up to the model's centre for walls and bonus zones, lands on the
// cube and reveals it one frame later; after a wall hit it bounces back onto the launcher.
#include <map>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

class NetLiving;
class MVVoxModel;

class Cbullet : public eng::Component {
public:
    static inline float lineLastDis = 100.0f;
    static inline int bulletNowCount = 0;
    static inline std::map<int, float> bulletTrailWidthDict;
    // Bumped whenever walls may have moved (the rings turn, the platform rises): bullets bring
    // the colliders in line once per change instead of once per sweep.
    static inline unsigned wallsMoved = 0;

    void InitBullet(MVVoxModel* vox, int gid, NetLiving* hero, const glm::vec3& born, const glm::vec3& dir, float maxRange,
                    float spd, float size, bool super, int colorSeed, int colorStep, int mouseDownno,
                    const glm::vec4& staticColor);

    bool destorying() const { return destorying_; }
    void setDestorying(bool on) { destorying_ = on; }
    void destoryBullet();

    int boomedState() const { return boomed; }
    bool isSuper() const { return super; }
    bool hasBonus() const { return bonus; }

    void update() override;
    void onDestroy() override;

private:
    void arrive();
    void fly(float dt);
    void wallHit(const eng::RaycastHit& hit);
    bool sweep(const glm::vec3& from, float distance, unsigned mask, eng::RaycastHit& hit) const;

    eng::Ref<NetLiving> hero;
    eng::Ref<MVVoxModel> voxModel;
    int gid = 0;
    glm::vec3 born{0.0f}, dir{0, 0, 1};
    float maxRange = 100.0f;
    glm::vec3 targetpos{0.0f};
    float bulletspeed = 1.0f;
    float bulletSize = 0.5f;
    float size = 1.0f;
    eng::Ref<eng::GameObject> buildTfm;
    glm::vec3 targetCurrent{0.0f}, at{0.0f};
    glm::vec3 bulletat{0.0f};
    float alldis = 1.0f;
    float centerdis = 0.0f;
    glm::quat que{1, 0, 0, 0};
    glm::vec4 corFrom{1.0f};
    glm::vec4 trailFrom{1.0f};
    glm::vec4 psColor{1.0f};
    bool super = false;
    bool bonus = false;
    int mouseNo = 0;
    float pitch = 1.0f;
    unsigned layerNpc = 0, layerBonus = 0, allLayer = 0;
    bool destorying_ = false, destoryNext = false, destoryed = false;
    int boomed = 0;
    double boomtime = 0.0;
    const float boomlongtime = 0.5f;
    const float boomGravity = -100.0f;
    glm::vec3 boomSpeedV{0.0f}, boomG{0.0f}, boomrot{0.0f};
    bool m_HitDetect = false;
    eng::RaycastHit m_Hit;
    bool counted_ = false;
};
