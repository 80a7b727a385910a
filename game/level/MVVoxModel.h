#pragma once
// The level controller: runs one level (clock, build order, turning, fire rate, shots, the end
// of the level and its win and fail sequences); with `justShow` it only displays a model.
// Sources by job: MVVoxModel.cpp (the run), MVVoxModelBuild.cpp (build order, turning),
// MVVoxModelFire.cpp (fire button, fire rate, shots), MVVoxModelLauncher.cpp (launcher model, AR).
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/shell/LevelCodes.h"
#include "game/level/MVMainChunk.h"

class NetLiving;
class CEnemy;
class CPlatform;
class levelXML;

class MVVoxModel : public eng::Component {
public:
    // Most cubes a level model may have: levels address the first build mesh only.
    static constexpr int kMaxLevelCubes = 2708;

    bool justShow = false;
    eng::Ref<eng::GameObject> shooter;
    eng::Ref<CPlatform> plat;
    eng::Ref<eng::Animator> shooterAnimator;
    int defaultLayer = 10;
    eng::Ref<eng::GameObject> shooterandroad;
    eng::Ref<eng::GameObject> glassObj;
    eng::Ref<eng::Component> scaleRot;
    eng::Ref<eng::GameObject> launcher;
    float rotspeed = 25.0f;
    int beginType = 0;
    float bulletspd = 1.0f;
    bool ed_importAsIndividualVoxels = false;
    std::string ed_filePath;
    std::shared_ptr<MVMainChunk> vox;
    eng::Ref<eng::GameObject> gameTfm;
    eng::Ref<eng::Camera> gameCamera;
    float sizePerVox = 1.0f;
    std::shared_ptr<eng::Material> voxMaterial, voxMaterialJustShow;
    eng::Ref<eng::GameObject> meshOrigin;
    bool paletteToTex = false;
    bool timeout = false;
    bool returnMain = false;
    double beginTime = 0.0;
    double finishtime = 0.0;
    int nowIdx = 0;
    float longTime = 0.0f;
    eng::Ref<CEnemy> enemy;
    float floor = 0.0f;
    int prog = 0;
    eng::Ref<eng::Animator> finishAni;
    eng::Ref<NetLiving> hero;
    // The launcher model in place: kNoShooter, kDefaultShooter or a skin file name.
    static constexpr const char* kNoShooter = "-1";
    static constexpr const char* kDefaultShooter = "0";
    std::string beVoxelShooter = kNoShooter;
    bool isRelife = false;
    glm::vec4 lastGetColor{1.0f};
    int iNext = -1;
    LevelState finished = LevelState::Idle;
    LevelEndReason lastFailStat = LevelEndReason::None;
    double stoptime = 0.0;
    bool timebestoped = false;
    glm::quat voxelTurnTo{1, 0, 0, 0};
    float lastZ = -1.0f, lastY = -1.0f;
    bool newZ = false;
    float newDot = 0.0f;
    int fwd = 1;
    double inputtimeout = 0.0;
    // Shot intervals in seconds: at the slowest fire rate (a press begins) and at the fastest
    // (full ramp, and rapid fire). The slower rate has the longer interval.
    static constexpr float kSlowestShotInterval = 0.1f, kFastestShotInterval = 0.05f;
    const float inputspdMin = kSlowestShotInterval, inputspdMax = kFastestShotInterval;
    float inputspdNow = 0.1f;
    const float inputspdRate = 0.4f;
    float inputSpeed = 0.0f;
    glm::vec3 taiziPos{0.0f};
    const float toHeightspeed = 0.5f;
    const float upSpeed = 25.0f, downSpeed = 1.25f;
    float updownspeed = 25.0f;
    float haveTimeAdd = 0.0f;
    float haveTime = 0.0f;
    glm::vec3 eulerFinish{0.0f};
    bool colorfinished = false;
    bool arPuting = false;

    // The fire button as the HUD reports it: held, the number of the current press, and when
    // it went down. The HUD's press and release call fireDown / fireUp.
    bool backMouseDown = false;
    int backMouseDownNo = 0;
    double backMouseDownTime = 0.0;

    // Scene objects of the victory effects (taken from their templates once).
    eng::Ref<eng::GameObject> victoryTextObj, victoryObj;

    bool boomed() const { return boomed_; }
    // A bullet hit a wall: the level ends with WallHit.
    void setBoomed(bool on);

    void InitVox(NetLiving* player);
    void begin(int begintype, int idx, const levelXML& xml);
    void LoadVOXFile(const std::string& path, bool asIndividualVoxels);
    // Removes the shown model (a showcase that closes), stopping a load still running.
    void clearModel();
    void beginContinue();
    void stopTime();
    void continueTime();
    void returnToMain(LevelEndReason type);
    void Finished(LevelEndReason failedStat);
    void showNext();
    glm::vec3 currentObj() const;
    glm::vec4 getNext(int no = 0);
    int cubeCount() const;
    void enemyShowWhite(int way, int indexBomb, int indexNpc);
    void enemyDead(int way, int indexBomb, int indexNpc);
    void SetAnimator(const std::string& name, AnimatorParam type, int value);
    void VisableShooter(bool show);
    void changeShooter(const std::string& name, float scale);
    static float GetShooterScale(const std::string& name);
    ShooterKind shooterKind() const;
    void arPlay();
    // The model is placed in the AR view: the finger fires and the clock runs again.
    void arPut();
    void arEnd();
    void arPlayBegin();

    void fireDown();
    void fireUp();

    void shoot();
    void turnAroundUpdate();
    void setRot();
    // Plays a named sound through the player's sound component (pitch <= 0: normal).
    void playSound(const std::string& name, float pitch);
    // Whether the loaded model is the one being played (as opposed to none or being fetched).
    bool modelReady() const { return vox != nullptr && iNext >= 0; }
    // Scale the player's AR mode puts on the world.
    float heroScale() const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    eng::Seq loadSequence(std::string path, bool individual);
    eng::Seq winSequence(bool pass);
    eng::Seq failSequence(LevelEndReason failedStat);
    // Seconds between a time-out and its result card.
    static constexpr double kTimeUpBeat = 0.4;
    void checkInput();
    void updateLauncherHeight(float dt);
    void removeModel();
    void endRapidFire(bool force);

    bool boomed_ = false;
    std::shared_ptr<eng::Material> ownMaterial_;
};
