#pragma once
// The live player: the saved record and its per-run companion.
#include <string>

#include "engine/core/Object.h"
#include "game/data/UserData.h"
#include "game/shell/UserDataCom.h"
#include "game/shell/LevelCodes.h"
// Economy, level flow and skills.
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/globalData.h"

struct ConfigTables;
class MissionlXML;
class CGame;
class storeXML;
class skinXML;
struct DateTime;

class NetLiving : public eng::Object {
public:
    eng::Ref<eng::GameObject> playerRoot;
    UserData userData;
    UserDataCom userCom;
    // True from a level's begin until the player leaves the level view.
    bool InGameing = false;
    // True once the HUD plays; fire input waits for it.
    bool inGameingRealy = false;
    // Set while the record loads when it begins a new calendar day.
    bool passDay = false;

    // Creates the player from the game root's save text.
    void InitNetLinging();
    // Parses (or replaces a broken) record, migrates it and builds the companion.
    void loadRecord(const std::string& userDataText, const ConfigTables* tables);

    // ---- Economy, level flow and skills (NetLivingEconomy.cpp, NetLivingFlow.cpp,
    // NetLivingSkills.cpp) ----

    // Tables the player reads; the game root's unless set (tests and tools set their own).
    const ConfigTables* configTables = nullptr;
    const ConfigTables* tbl() const;

    bool passed = false;
    // The island model whose "new model" pop-up (and, early on, the island tutorial) is still to
    // show: set when progress earns one, kept through the chests, cleared once shown.
    int islandPassShowIdx = 0;
    // First-action names the record keeps: the island visited outside the tutorial, a new
    // island model presented.
    static constexpr const char* kIslandIntroShown = "FirstIslandIntro";
    static constexpr const char* kIslandModelShown = "FirstIslandModelShow";
    // The first island model, when a restart lost its pop-up: early on, none placed, never
    // presented, the island never visited. 0 otherwise.
    int islandIntroDue() const;
    bool InMainUI = false;
    bool boomed = false;
    int reliveNum = globalData::reliveMax;
    int bulletCountAppend = 0;
    int m_nNowGameTimeLong = 0;
    int beginType = -1;
    int nLv = 0, mLv = 0;
    glm::vec3 lastatV3{0.0f};
    std::vector<eng::Ref<eng::GameObject>> taiziList;
    int mouseShootNo = 0, mouseShootAdd = 0;
    bool isAR = false;
    int nGetDefineSkill = 0, nGetDefineSkillNum = 0;
    double skillShootBeginTime = 0.0, skillShootEndTime = 0.0;
    bool skillShooted = false;
    // Game time the running level began; the level controller's clock is the one that counts.
    double levelBeginTime = 0.0;

    // Entries of the reward pop-up: picture (or model) name and the text under it.
    static std::pair<std::string, std::string> diamondItem(int add);
    static std::pair<std::string, std::string> skillItem(const storeXML& row, int count);
    static std::pair<std::string, std::string> skinItem(const skinXML& row);

    // Diamonds.
    bool addDiamond(int add, const std::string& reason, int iType);
    bool subDiamond(int sub, const std::string& reason);
    bool canSubDiamond(int sub) const;

    // The free-diamond video, offered on three screens: the store pays the remote reward once,
    // the skin screen and the free-diamond pop-up pay it twice. Screens show this amount.
    enum class FreeVideoOffer { Store, Skins, FreePopup };
    static int freeVideoDiamonds(FreeVideoOffer where);
    // A free video's result: one watched to the end (1) while videos are left today takes one
    // and pays. The diamonds paid, 0 for a failed or given-up video.
    int payFreeVideo(FreeVideoOffer where, int result);
    // The free videos of the day, shared by those screens and the lobby's dots: refilled to
    // the day's allowance on the first check of a new calendar day. True when it refilled.
    static bool RefillLookVideo(UserData& ud, const DateTime& now);
    // The free videos left today, after the day's refill.
    int freeVideosLeft();

    // Skill charges.
    void getitem(int nBuyId, int nNum, const std::string& from, int iType);
    void OnDefineSkillNum(int nLv);
    void LoadOverCheckSkill();
    void OnStartSkillEffect();
    int skillCount(int id) const;
    // The skills of the store table, in id order (the HUD's buttons, the bot's counts).
    static std::vector<int> skillIds(const ConfigTables* tables);
    // The store's rows: the table's skills, and an empty slot for any of the four basic
    // skills the table lacks.
    static std::vector<int> storeSlotIds(const ConfigTables* tables);
    // Whether `id` is a skill: a row of the store table or one of the four basic skills.
    bool isSkillId(int id) const;
    // Whether a level offers the skill now (the HUD shows its button).
    bool skillOffered(const storeXML& row) const;
    // Whether the store sells the skill: earned, and the highest level reached is at least
    // the skill's unlock level.
    bool canBuySkill(const storeXML& row) const;

    // Keys and key score.
    int keyscore() const;
    void AddNowScore(int add);
    void updateScore();
    void clearNowScore();

    // Score, combo and grades.
    void addScore(int lv, int add);
    void addScoreHit(bool bonus, int mouseNo);
    std::string GetSrocePingJi(int nLevel, int nNowSorce) const;
    std::string GetLevelGrade(int nLevel, bool istemp) const;

    // Gallery markers.
    bool addNew(int lv);
    bool haveNew(int type) const;
    bool haveNew(int type, int idx) const;
    void newShowVox(int type, int id);

    // Today's sign-in reward is still to be claimed (the lobby's red dot follows it).
    bool dailyRewardOpen() const { return userData.logindaysign < userData.logindaycount; }

    // Lucky skins.
    void OnLuckSkin(int nSkinid, bool ishow);
    // A diamond skin not owned yet costs its price (0: not for sale); buying spends the price and
    // gives the skin in one step, false when the diamonds do not cover it. The player confirms
    // the price first.
    int skinPrice(const skinXML& row) const;
    bool buySkin(const skinXML& row);
    void CheckLuckSkin(int nType, int nNum);
    // The skin a trigger grants, 0 for none (CheckLuckSkin's lookup).
    int LuckSkinFor(int nType, int nNum) const;
    // The skin's win pop-up alone, for a grant already in the record.
    void ShowSkinGain(int nSkinid);
    void OnLoadCheckLuckSkin();

    // Islands and the rest.
    void GetIslandModel(int idx);
    void SetAccountId(const std::string& uid);
    void RewardSuccess();
    void OnAddUserActionSorce(int nAdd, const std::string& reason, int kind, bool flag = false);
    void AddBulletCountAppend();
    void ClearBulletCount();
    float globalScale() const;
    void dead();

    // Level flow.
    // False when the mission has nothing to play (no row, no levels): nothing changed.
    bool NewMissionBegin(int begintype, int mission);
    void MissionBegin(int begintype, int lv);
    void MissionNext();
    void MissionNext2();
    bool NewMissionEnd(int lv, LevelEndReason failed, int prog);
    void MissionFinish(int lv, LevelEndReason failed);
    void MissionContinue();
    void lvUp(int mission);
    void updateHis(int lv, int t);
    void updateHisNew(int lv, int t);
    void checkLock(int id);
    void updateBuyLock(int id);
    void favShow(int idx);
    // Launcher platforms.
    void loadPingtai(const MissionlXML& xml);
    void loadPingtaiOne(float y, int no, bool wenhao);
    void clearPingtai();
    // Where platform `no` stands after `last` when it faces yaw `y`.
    static glm::vec3 pingtaiPosition(float y, int no, const glm::vec3& last);
    // Adds the launcher travel and the sound component to playerRoot and places the lobby
    // platform (start-up).
    void initPlayerParts();
    CGame* launcherTravel() const;
    // Moves the level controller onto platform `platformIndex` and hands it that platform.
    void placeLevelController(int platformIndex);

    // Skills.
    // The skill button's rules: false (with the message) when the skill cannot act now.
    bool OnUseSkill(int nSkillId);
    // Diamonds a use of the skill spends: 0 while charges are left (nothing to buy), else the
    // store's price of one. A use that spends diamonds is confirmed by the player first.
    int skillUsePrice(int nSkillId) const;
    void skillBoom();
    void skillShoot();
    void skillFreeze();
    void skillAddTime();
    // A named sound through the player's sound component.
    void playSound(const std::string& name, float pitch = 0.0f);
};
