#pragma once
// The screen hub of the game scene: it holds every screen and pop-up, moves the game camera
// between its four viewpoints, runs the in-level HUD (time, progress, score and grade, skills,
// hold to fire) and, between levels, the lobby (UIMainLobby.cpp).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenSlot.h"

class NetLiving;
class UIMenu;
class UIFavorite;
class UIGuide;
class UIVrMain;
class UIBox;
class UISign;
class UISetup;
class UITools;
class UIYesNo;
class UIStore;
class UISkinCon;
class UIFree;
class UIIslandShow;
class UIIslandGet;
class UIIslandBuy;
class UIIslandHelp;
class UIIslandTopIcon;
class AddItemEffectCon;
class UIProg;
class CameraShake;
struct LevelBegun;
struct LevelEnded;
struct LevelResult;

// The game camera's viewpoints (`cameraStat`); AtRest once a move is over. Dumps show the numbers.
enum class CameraView : int { AtRest = -1, Lobby = 1, Level = 2, Finish = 3, Gallery = 4 };

class UIMain : public eng::Component {
public:
    static inline UIMain* inst = nullptr;

    // ---- Screens and pop-ups: the one way to reach each (ScreenSlot.h; may be built on first
    // use) ----
    ScreenSlot<UIMenu> uiMenu;
    ScreenSlot<UIFavorite> uiFavorite;
    ScreenSlot<UIGuide> uiGuide;
    ScreenSlot<UIVrMain> uiVrMain;
    ScreenSlot<UIYesNo> uiYesno;
    ScreenSlot<AddItemEffectCon> uiItemEffectCon;
    ScreenSlot<UITools> uiTools;
    ScreenSlot<UIStore> uiStore;
    ScreenSlot<UISkinCon> uiskincon;
    ScreenSlot<UIFree> uiFree;
    ScreenSlot<UIBox> uiBox;
    ScreenSlot<UISign> uiSign;
    ScreenSlot<UISetup> uiSetup;
    // The island's, filled by the island mode when it builds them under the hub.
    ScreenSlot<UIIslandShow> uiIslandShow;
    ScreenSlot<UIIslandGet> uiIslandGet;
    ScreenSlot<UIIslandBuy> uiIslandBuy;
    ScreenSlot<UIIslandHelp> uiIslandHelp;
    ScreenSlot<UIIslandTopIcon> uiIslandTopIcon;

    // ---- Templates ----
    eng::Ref<eng::GameObject> progTemplate;
    eng::Ref<eng::GameObject> tfCloneSkill;

    // ---- Lobby parts ----
    eng::Ref<eng::GameObject> uiMainOrigin, uiMainTopLeft, tfmSetupTopLeft;
    eng::Ref<eng::ui::Text> lvText, DiamondNum;
    eng::Ref<eng::GameObject> newIconMain, storehong, skinhong, newIconSign, newIsland, newIslandInLand,
        newIslandInDiamond, newFree;
    eng::Ref<eng::GameObject> uiIsland, islandtopdiamond;
    eng::Ref<eng::ui::Text> islandDiamondText;
    eng::Ref<eng::GameObject> btnCommReturn, btnReturn, Logo;

    // ---- Level parts ----
    eng::Ref<eng::GameObject> uiGameing, uiMainOriginTip, ImageBegin;
    eng::Ref<eng::ui::Text> clickBeginText;
    eng::Ref<eng::ui::RawImage> rawBegin, rawFire;
    eng::Ref<eng::Animator> uiTextHaveTime;
    eng::Ref<eng::ui::Text> haveTimeText, addTimeText, scoreText, txtLv;
    eng::Ref<eng::ui::Image> mPingJi;
    eng::Ref<eng::GameObject> pingfengEffect, uiMainSkill, tfSkillList, uiGameingCenter, uiGameingCenterBack,
        btnReturnMain, btnArPlay;

    // ---- Scene services ----
    eng::Ref<eng::GameObject> mycamera;
    eng::Ref<CameraShake> cShake;
    eng::Ref<eng::ui::Canvas> mainCanvas;
    eng::Ref<eng::GameObject> AdLoading;

    // ---- State ----
    eng::Ref<NetLiving> hero;
    double cameraTime = 0.0;
    float cameraSpeed = 1.0f;
    float cameraSpeedByFinish = 0.2f;
    glm::vec3 cameraBeginPos{0, 6, -6.5f}, cameraBeginRot{35, 0, 0};
    glm::vec3 cameraRunPos{0, 18.8f, -10.5f}, cameraRunRot{37.5f, 0, 0};
    glm::vec3 cameraEndPos{0, 12, -11}, cameraEndRot{20, 0, 0};
    glm::vec3 cameraFavoritePos{0, 19, -10}, cameraFavoriteRot{27, 0, 0};
    glm::vec3 cameraNowPos{0, 6, -6.5f}, cameraNowRot{35, 0, 0};
    glm::vec3 cameraMoveBeginPos{0, 6, -6.5f}, cameraMoveBeginRot{35, 0, 0};

    bool backMouseDown = false;
    double backMouseDownTime = 0.0;
    int backMouseDownNo = 0;

    std::vector<eng::Ref<UIProg>> progList;
    int progLv = 0;
    int proghave = 0;

    double gameingtimeout = 0.0;
    int havetime = 0;
    float nowhavetime = 0.0f;
    int lasthavetime = -1;

    int scoreNow = 0;
    int scoreLast = 0;
    int scorestat = 0;
    double scoretimeout = 0.0;
    glm::vec3 scoreMax{3, 3, 3}, scoreMin{2, 2, 2};
    float scoreshowSpd = 10.0f;
    std::string sOldScoreStr;

    int skillMeunStat = -1;
    glm::vec3 showSkillPos{-140, 830, 0}, hideSkillPos{100, 830, 0};
    glm::vec3 nowPosSkillLeft{0.0f}, toPosSkillLeft{0.0f};
    float toolsSkillDis = 0.0f;
    std::map<int, eng::Ref<eng::GameObject>> szSkillTransform;
    int nNowLuckLevel = 0;

    // Tool-bar slide (lobby).
    int toolStat = -1;
    glm::vec3 showPos{0, 0, 0}, hidePos{0, -350, 0};
    glm::vec3 showTopLeftPos{80, 0, 0}, hideTopLeftPos{-150, 0, 0};
    glm::vec3 nowPos{0.0f}, nowPosTopLeft{0.0f};
    glm::vec3 toPos{0.0f}, toPosTopLeft{0.0f};
    float toolsDis = 0.0f;

    // The viewpoint the camera moves to (AtRest once there). Setting it starts a move.
    CameraView cameraStat() const { return cameraStat_; }
    void cameraStat(CameraView s);

    // ---- Operations other parts call ----
    void InitUIMain(NetLiving* player);
    void gameingShow();
    void gameingShow2();
    void ShowProg();
    void updateHaveTime();
    void UpdatePingJi(int score);
    void OnChangeImage(const std::string& letter);
    void OnShowSkillData(int type);
    eng::GameObject* GetOneSkillTransform(int id) const;
    int OnCheckSkillLuck();
    void OnCheckLuckEffect();
    void gameingDisable();
    void onGameMouseDown();
    void onGameMouseUp();
    // The in-level back button: asks, then leaves (leaveLevel) when the level may be left.
    void onMainReturn();
    bool canLeaveLevel() const;
    void leaveLevel();
    // The app went to the background or lost the focus: a running level pauses under a pop-up.
    void pauseForAbsence();
    // A yes/no question over a running level, which stands still until the answer; OK runs onOk.
    void askInLevel(const std::string& title, const std::string& message, const std::string& ok,
                    std::function<void()> onOk, const std::string& no);
    void onArPlay();

    // Lobby (UIMainLobby.cpp).
    void MainUIOpen();
    void onMainClose();
    void onGameBegin();
    void UpdateDiamondNum();
    void OnCheckStoreHongDian();
    void OnCheckSkinHong();
    void IslandNewChange(bool show);
    // Shows a pending island reward once no reward pop-up is open.
    void showGuideWhenFree();
    eng::Seq pendingIslandLater();
    void IslandGetChange(bool show);
    void showGuide(int noguide);
    void onMainCommReturn();
    void onFavoriteMainReturn();
    // The start-up logo goes once login has finished.
    void removeLogo();

    // Looks the parts up and wires them (once); called when the scene's tree exists.
    void create();
    void changeLang();
    void ChangePos();

    // The game's events the hub answers (UIMainHud.cpp: the level; UIMainLobby.cpp: the
    // player's economy); connected once, when created.
    void listenToGame();
    void listenToEconomy();
    // UIMainRoot.cpp: the game root's start, the rewarded-video facade and the gallery's questions.
    void listenToRoot();
    void showAdLoading(bool on);
    void onLevelBegun(const LevelBegun& e);
    void onLevelEnded(const LevelEnded& e);
    void onLevelResult(const LevelResult& e);

    void awake() override;
    void update() override;
    void onDestroy() override;

    static void RegisterPrefab();

    // Per-frame steps, in their order (public for tests).
    void scoreUpdate();
    void toolsUpdate();
    void gameingUpdate();
    void cameraUpdate();
    void skillMeunUpdate();
    void disableProg();
    // One prompt at a time: the hand and its line only while no big prompt picture shows.
    void hintUpdate();
    // Space held fires, Escape goes back (UIMainKeys.cpp).
    void keysUpdate();

private:
    eng::Seq pingJiSequence(std::string letter);
    void bindParts();
    CameraView cameraStat_ = CameraView::Lobby;
    bool bound_ = false;
    bool spaceFire_ = false;
    glm::vec2 spaceFireAt_{0.0f};
};
