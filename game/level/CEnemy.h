#pragma once
// Drives the two enemy rings of the current platform and the in-world parts of the freeze,
// bomb and add-time skills.
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/EnemyData.h"
#include "game/level/SkillBoom.h"
#include "game/data/enemyXML.h"

class NetLiving;
class MVVoxModel;
class CEnemyObject;

class CEnemy : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    int idx = 0;
    const enemyXML* xml = nullptr;
    eng::Ref<MVVoxModel> vox;
    std::unique_ptr<EnemyData> e1, e2;
    eng::Ref<eng::LineRenderer> lineShoot;
    bool stopRun = false;
    int haveEnemy = 0;
    bool inited = false;

    int freezeStat = 0;
    double freezeBegintime = 0.0;

    int timeStat = 0;
    double timeCreateTime = 0.0, timeNextTime = 0.0;
    glm::vec3 timeBeginPos{0.0f}, timeEndPos{0.0f};
    eng::Ref<eng::GameObject> timeEffectObj;
    int timeEffectGID = 0;

    std::vector<SkillBoom> skillBoomsList;
    std::vector<eng::Ref<eng::GameObject>> wallBoomEffectList;

    const glm::vec3 boomHeight{0.0f, 0.5f, 0.0f};
    const glm::vec3 boomScaleBegin{0.1f};
    const glm::vec3 boomScaleEnd{1.0f};

    static constexpr double kFreezeTime = 5.0, kIceBreakTime = 5.8, kIceRemoveTime = 7.1;
    static constexpr double kTimeFlyFactor = 5.0, kTimePause = 0.2, kTimeShow = 1.0;
    static constexpr double kBoomFlyFactor = 10.0, kBoomExplode = 0.6, kBoomRemove = 5.0;

    // Creates and hands back 40 ice effects so that level starts reuse them.
    static void HotPrepare();
    // The random source of ice looks and random bomb targets (seeded by reproducible runs).
    static std::mt19937& Rng();

    void InitEnemy(NetLiving* player, int enemyId, MVVoxModel* model, CEnemyObject* ring1, CEnemyObject* ring2);
    void ClearAll();
    void freeze();
    bool skillBoomBegin();
    void AddTimeEffectBegin();
    void deadEnemy(int way, int indexBomb, int indexNpc);
    void showWhite(int way, int indexBomb, int indexNpc);
    int FindWall(int way, int indexNpc, int& group) const;
    int RandomWall(const EnemyData* e, int& group) const;

    EnemyData* ring(int way) const { return way == 1 ? e1.get() : way == 2 ? e2.get() : nullptr; }
    // Where skill effects start and end: the HUD's buttons once it exists, screen corners until then.
    glm::vec3 skillButtonPoint(int skillId) const;
    glm::vec3 timeTextPoint() const;
    // The HUD's "+20" beside the time.
    void showAddTimeText(bool on);

    void update() override;

private:
    void initNpc(EnemyData& e, CEnemyObject* obj, const std::vector<enemyXML::Group>& groups,
                 const std::vector<float>& speeds, const std::vector<float>& positions);
    void clearWalls(CEnemyObject* obj);
    void removeBombs();
    void updateFreeze(double now);
    void updateAddTime(double now);
    void updateBombs(double now);
    void updateRings(double now);
    bool ringsHeld() const;
};
