#pragma once
// The main scene's controller: start-up and its loading sequence, the player, the save cadence,
// online time and the camera's field of view.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/data/ConfigTables.h"

namespace eng {
class AudioSource;
class FpsMeter;
}
class NetLiving;
class MVVoxModel;
class IslandController;
class IslandUIController;
class CAnalytics;
class UserData;

class gameRoot : public eng::Component, public ConfigTables {
public:
    static inline gameRoot* inst = nullptr;

    // The start's steps that belong to the layers above the root; the scene that makes the root
    // fills them in. An empty one is skipped.
    struct Wiring {
        std::function<void(gameRoot& root, UserData& record)> playerModels;  // the player's own models join the tables
        std::function<void()> prepareLevel;  // the level's pieces made ahead
    };
    static inline Wiring wiring;

    // Localised texts by id (filled by readLangXml).
    std::map<int, std::string> langXML;

    eng::Ref<eng::GameObject> game;
    eng::Ref<eng::GameObject> gameShootRoot, gameGroundRoot;
    eng::Ref<eng::GameObject> soundContainer, effectContainer;
    int gameZone = 0;

    std::unique_ptr<NetLiving> HeroPlayer;
    std::string userDataText;
    eng::Ref<MVVoxModel> voxModel;
    // The frame-rate display on the same object; its samples feed the automatic quality switch.
    eng::Ref<eng::FpsMeter> fps;
    // The analytics writer, added at creation.
    eng::Ref<CAnalytics> analytic;
    // Background music; set in the scene.
    eng::Ref<eng::AudioSource> music;
    // The island view's controller and screen, and its two water planes (high and low quality).
    eng::Ref<IslandController> islandController;
    eng::Ref<IslandUIController> islandUIController;
    eng::Ref<eng::GameObject> waterHight, waterLower;

    float widthHeightRateMin = 0.5625f;
    float widthHeightRateMax = 0.46182266f;
    static constexpr float cameraFieldMin = 60.0f;
    static constexpr float cameraFieldMax = 70.0f;

    std::string googleId;
    float onlineTime = 0.0f, onlineBegin = 0.0f;
    float saveTimeout = 0.0f;

    // Set once the loading sequence has run its last step (scripts and tests wait for it).
    bool loadFinished = false;
    // Set when a loading step failed; the sequence stops there.
    bool loadFailed = false;
    std::string loadError;

    // The main camera's vertical field of view, in degrees (also applied to the camera).
    float mainCameraFov = 60.0f;

    gameRoot();
    ~gameRoot() override;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // Takes "game" and its "ShootRoot" and "GroundRoot" from the scene.
    void findAnchors();
    eng::Seq load();
    void createPlayer();
    void passDay();
    // The calendar's day check (login day, then the new-day work); true when a day began.
    bool checkNewDay();
    // The island's daily yield: every placed model's diamonds, replacing an uncollected amount.
    void computIslandDiamond();
    // Shows the high-quality water at quality level 1, the low-quality water otherwise.
    void applyWaterQuality();
    void loginFinish();
    void saveData();
    void newUserData();
    void readuserdata(const std::string& txt);
    void setOnlineTime(bool must);
    void GetGoogleId(const std::string& id);
    void setCamera();
    // The player's interface sound `name`, when there is a player.
    static void playUiSound(const char* name);
    static float cameraFieldFor(int width, int height, float rateMin = 0.5625f, float rateMax = 0.46182266f);
    void GamePause(bool pause);

    bool readLangXml(const std::string& text);

    // The daily action score of passDay for a given highest mission.
    static int passDayScore(int nowLv);

private:
    // Logs the failure of a loading step and stops the sequence there.
    void failLoad(const std::string& message);
};
