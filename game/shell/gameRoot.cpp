/*
 * Drives the game from scene start to shutdown. awake prepares the containers and the analytics
 * writer, then starts load, a coroutine that reads the save, the texts and the tables in turn,
 * creates the player and ends with loginFinish. Once loadFinished is set, update watches for a new
 * calendar day and saves at intervals, while the application callbacks save and book online time
 * when the game loses the foreground or quits. Most steps test HeroPlayer first, since frames and
 * callbacks can arrive before load has created it. Code outside the object reaches it through the
 * static inst.
 */
#include "game/shell/gameRoot.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/FpsMeter.h"
#include "engine/render/Screen.h"
#include "game/data/Fun.h"
#include "game/fx/TrackUpdate.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"
#include "game/data/AnddroidParm.h"
#include "game/data/Calendar.h"
#include "game/data/Counter.h"
#include "game/data/Language.h"
#include "game/data/NumText.h"
#include "game/data/RemoteConfig.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"

namespace Log = eng::Log;

// Both hooks look up inst when they are called and capture nothing, so before awake and after
// onDestroy they do nothing or return null.
gameRoot::gameRoot() {
    // The record and the texts below reach the root through these hooks.
    UserData::qualityApplied = [] {
        if (inst) inst->applyWaterQuality();
    };
    Language::gameTable = []() -> const std::map<int, std::string>* { return inst ? &inst->langXML : nullptr; };
}
// Defaulted here and not in the header because unique_ptr needs the complete NetLiving type to
// delete it, and the header only forward-declares that class.
gameRoot::~gameRoot() = default;

void gameRoot::awake() {
    inst = this;
    findAnchors();
    fps = getComponent<eng::FpsMeter>();
    if (fps) {
        // Samples can come in before load has created the player; those are dropped.
        fps->onSample = [this](int rate) {
            if (HeroPlayer) HeroPlayer->userCom.WriteFps(rate);
        };
    }
    setCamera();
    soundContainer = eng::GameObject::create("_soundContainer");
    effectContainer = eng::GameObject::create("_effectContainer");
    GameEvents::advertisingId.connect(this, [this](const std::string& id) { GetGoogleId(id); });
    CAnalytics* writer = gameObject()->addComponent<CAnalytics>();
    writer->init();
    analytic = eng::Ref<CAnalytics>(writer);
    // A sequence runs to its first wait at once, so the save file is read inside this call. The
    // containers and the analytics writer therefore have to exist before it.
    startSequence(load());
    eng::Time::targetFrameRate = 60;
}

void gameRoot::onDestroy() {
    // A newer root may already have taken inst by the time this one is destroyed; the test leaves
    // that one in place.
    if (inst == this) inst = nullptr;
}

void gameRoot::findAnchors() {
    game = eng::GameObject::find("game");
    if (game) {
        if (auto* t = game->transform.find("ShootRoot")) gameShootRoot = t->gameObject();
        if (auto* t = game->transform.find("GroundRoot")) gameGroundRoot = t->gameObject();
    }
}

// Maps the screen's width to height ratio to 60..70 degrees. rateMin is the larger number, so both
// differences are negative and a narrower screen gives a larger t. For 1080x2160 the rate is 0.5,
// t = -0.0625 / -0.1007 = 0.62 and the result about 66.2; 1080x1920 gives 60. Ratios outside the
// range are clamped, and the two bounds must differ.
float gameRoot::cameraFieldFor(int width, int height, float rateMin, float rateMax) {
    if (height <= 0) return cameraFieldMin;
    const float rate = static_cast<float>(width) / static_cast<float>(height);
    const float t = std::clamp((rate - rateMin) / (rateMax - rateMin), 0.0f, 1.0f);
    return cameraFieldMin + (cameraFieldMax - cameraFieldMin) * t;
}

void gameRoot::setCamera() {
    mainCameraFov = cameraFieldFor(eng::Screen::width, eng::Screen::height, widthHeightRateMin, widthHeightRateMax);
    if (eng::Camera* cam = eng::Camera::main()) cam->fieldOfView = mainCameraFov;
}

// Only records and logs the failure; the caller must co_return itself to end the sequence.
void gameRoot::failLoad(const std::string& message) {
    loadFailed = true;
    loadError = message;
    Log::error(message);
}

static std::string tableUrl(const std::string& file) {
    return eng::Paths::dataUrl() + "/xml/" + globalData::lang + "/" + file;
}

eng::Seq gameRoot::load() {
    // 1. The save file: the newest generation that reads; a damaged one is kept aside.
    const std::string savePath = SaveFile::path();
    eng::removeStaleTemporaries(savePath);
    eng::removeStaleTemporaries(eng::generationPath(savePath, 1));
    const SaveFile::Loaded saved = SaveFile::load(savePath);
    // from names the generation that was read, and problems can still list newer ones that were
    // not. An empty from with anyFile set means files exist but none reads.
    if (!saved.from.empty()) {
        userDataText = saved.text;
        for (const std::string& bad : saved.problems) Log::error("存档文件失败: " + bad + "; loaded " + saved.from);
    } else if (saved.anyFile) {
        newUserData();
        for (const std::string& bad : saved.problems) Log::error("存档文件失败: " + bad + "; no save can be read, a new player starts");
    } else {
        newUserData();
        Log::info("存档文件不存在");
    }

    // 2. The text table.
    {
        eng::FetchResult r = co_await eng::Fetch(eng::Paths::dataUrl() + "/Lang/" + globalData::lang + ".xml");
        if (!r.ok) {
            failLoad("Lang/" + globalData::lang + ".xml: " + r.error);
            co_return;
        }
        // readLangXml has already stored and logged the reason through failLoad.
        if (!readLangXml(r.bytes)) {
            loadFailed = true;
            co_return;
        }
    }

    // 3-9. The tables, each read after the previous one arrived (missions need the levels).
    using Reader = bool (ConfigTables::*)(const std::string&);
    // The readers are called on this root through member pointers. Row order is read order, so a
    // table that depends on another belongs below it.
    static const std::pair<const char*, Reader> tables[] = {
        {"enemy.xml", &ConfigTables::readEnemyXMLDict},     {"level.xml", &ConfigTables::readLevelXMLDict},
        {"island.xml", &ConfigTables::readislandXMLDict},   {"box.xml", &ConfigTables::readboxXMLDict},
        {"mission.xml", &ConfigTables::readmissionXMLDict}, {"store.xml", &ConfigTables::readStoreXMLDict},
        {"skin.xml", &ConfigTables::readSkinXMLDict},
    };
    for (const auto& [file, reader] : tables) {
        eng::FetchResult r = co_await eng::Fetch(tableUrl(file));
        if (!r.ok) {
            failLoad(ConfigTables::tablePath(file) + ": " + r.error);
            co_return;
        }
        // A reader leaves its reason in tableError; copying it lets loadError serve fetch and
        // parse failures alike.
        if (!(this->*reader)(r.bytes)) {
            loadFailed = true;
            loadError = tableError;
            co_return;
        }
    }

    // 10. Remote settings.
    {
        eng::GameObject* remote = eng::GameObject::create("RemoteConfig");
        remote->addComponent<AnddroidParm>();
        remote->addComponent<RemoteConfig>()->InitRemote();
    }

    // 11.
    createPlayer();
    // The player's own models join the tables once the record is there to hold their results.
    if (HeroPlayer && wiring.playerModels) wiring.playerModels(*this, HeroPlayer->userData);
    // Sent after the player's own models have joined the tables, so listeners can look them up.
    GameEvents::playerLoaded.emit(HeroPlayer.get());

    // This wait runs on the game clock: a time scale of 0 holds the sequence here.
    co_await eng::WaitSeconds(0.1);
    // loadFinished is still false, so passDay leaves the income badges to the islandMarks event
    // sent just below.
    if (HeroPlayer && HeroPlayer->passDay) passDay();
    GameEvents::startDayChecked.emit();
    if (HeroPlayer && HeroPlayer->userData.lastislandDiamond > 0) GameEvents::islandMarks.emit(IslandMarks{true, false, false});
    if (wiring.prepareLevel) wiring.prepareLevel();
    co_await eng::WaitSeconds(0.1);
    loginFinish();
    // Set last because it opens the day check in update and the badge event in passDay.
    loadFinished = true;
    Log::info("loading finished");
}

// Parses into a local table and moves it in on success only, so a bad file leaves the texts in use
// untouched.
bool gameRoot::readLangXml(const std::string& text) {
    std::map<int, std::string> table;
    std::string error;
    if (!Language::ReadTable(text, "Lang/" + globalData::lang + ".xml", table, error)) {
        failLoad(error);
        return false;
    }
    langXML = std::move(table);
    return true;
}

void gameRoot::update() {
    // Midnight while the game runs is a new day like a start on a later day.
    if (loadFinished) checkNewDay();
    // saveTimeout holds the time of the last save attempt: after one at 300 s the next comes on
    // the first frame past 420 s, or once the level being played ends.
    if (HeroPlayer && !HeroPlayer->InGameing && eng::Time::now - saveTimeout > 120.0) saveData();
}

// Returns true even while loading, when the new-day work itself is left to load.
bool gameRoot::checkNewDay() {
    if (!HeroPlayer || !HeroPlayer->userCom.checkPassDay()) return false;
    // Before the loading sequence's new-day step, that step runs it.
    if (loadFinished) passDay();
    return true;
}

void gameRoot::onApplicationFocus(bool focused) {
    if (focused) return;
    saveData();
    GameEvents::focusLost.emit();
}

void gameRoot::onApplicationQuit() {
    // Booked before saving so that the record written includes the last stretch of play.
    setOnlineTime(true);
    saveData();
}

void gameRoot::onApplicationPause(bool paused) {
    if (paused) {
        Log::info("游戏暂停 一切停止");
        setOnlineTime(true);
        // No finger and no eye stay on a game in the background: as when the focus goes.
        GameEvents::focusLost.emit();
        // A phone app in the background may be killed without another word.
        saveData();
    } else {
        Log::info("游戏开始  万物生机");
        // The stretch was closed on pausing; starting a new one here keeps background time out of
        // the total.
        onlineBegin = static_cast<float>(eng::Time::now);
    }
}

// Adds the stretch since onlineBegin and moves onlineBegin up, so calls in a row count no time
// twice. With a total of 100, a begin of 40 and now at 65, the total becomes 125; a call at 70
// adds 5 more.
void gameRoot::setOnlineTime(bool must) {
    const float now = static_cast<float>(eng::Time::now);
    onlineTime += now - onlineBegin;
    onlineBegin = now;
    if (HeroPlayer) HeroPlayer->userData.onlineSec = Counter::fromDouble(onlineTime);
}

void gameRoot::GetGoogleId(const std::string& id) {
    googleId = id;
    Log::info("googleId " + id);
    if (HeroPlayer) HeroPlayer->SetAccountId(id);
}

// The edges belong to the middle band: 14 gives 5, 15 and 30 give 20, 31 gives 35.
int gameRoot::passDayScore(int nowLv) {
    if (nowLv > 30) return 35;
    if (nowLv < 15) return 5;
    return 20;
}

// Has no day check of its own; callers make it first. The yield is computed before the badge test,
// which reads its result.
void gameRoot::passDay() {
    if (!HeroPlayer) return;
    HeroPlayer->OnAddUserActionSorce(passDayScore(HeroPlayer->userData.nowLv), "daylogin", 13);
    computIslandDiamond();
    // A day begun while the game runs shows its income badges as a start does.
    if (loadFinished && HeroPlayer->userData.lastislandDiamond > 0) GameEvents::islandMarks.emit(IslandMarks{true, false, true});
}

void gameRoot::computIslandDiamond() {
    if (!HeroPlayer) return;
    UserData& ud = HeroPlayer->userData;
    // Returns before the day is stamped, so a model placed later the same day can still bring that
    // day's yield.
    if (ud.islandDict.empty()) return;
    // One yield a calendar day, whoever asks and however the clock moved.
    const int today = Calendar::Today();
    // A lastislandDay of 0 means no yield was ever computed, so the calendar comparison is
    // skipped.
    if (ud.lastislandDay != 0 && !Calendar::Opens(ud.lastislandDay, today)) return;
    ud.islandDiamondObjIdx = std::vector<int>{};
    ud.lastislandDay = today;
    int sum = 0;
    for (const auto& [id, rec] : ud.islandDict) {
        // A model without a table row adds no diamonds, yet its id is still listed. Rows worth 3
        // and 5 give 8.
        if (const islandXML* e = islandXMLDict.tryGet(id)) sum = Counter::add(sum, e->diamond);
        ud.islandDiamondObjIdx.push_back(id);
    }
    ud.lastislandDiamond = sum;
}

void gameRoot::applyWaterQuality() {
    const bool high = eng::QualitySettings::GetQualityLevel() == 1;
    if (waterHight) waterHight->setActive(high);
    if (waterLower) waterLower->setActive(!high);
}

void gameRoot::loginFinish() {
    if (!HeroPlayer) return;
    if (HeroPlayer->userData.trackName.empty() && gameObject()) {
        TrackUpdate::askTrackName = [] { return CAnalytics::GetTrackName(); };
        // Goes through inst because the name may arrive after this root has gone.
        TrackUpdate::storeTrackName = [](const std::string& name) {
            if (gameRoot::inst && gameRoot::inst->HeroPlayer) gameRoot::inst->HeroPlayer->userData.trackName = name;
            CAnalytics::WriteSingleAttrib("trackName", name);
        };
        gameObject()->addComponent<TrackUpdate>();
    }
    GameEvents::islandMarks.emit(
        IslandMarks{false, !HeroPlayer->userCom.islandList.empty(), HeroPlayer->userData.lastislandDiamond > 0});
    if (fps) fps->show = HeroPlayer->userData.fpsShow == 1;
    GameEvents::loginFinished.emit();
    CAnalytics::WriteSingleAttrib("logintime", CAnalytics::nowText());
    // A first island model whose pop-up a restart lost is presented in the lobby, its tutorial
    // with it.
    if (const int due = HeroPlayer->islandIntroDue()) HeroPlayer->islandPassShowIdx = due;
    if (HeroPlayer->userData.nowLv <= 3 || HeroPlayer->islandPassShowIdx > 0) GameEvents::guideMayBegin.emit(HeroPlayer.get());
    CAnalytics::SendUserDay(HeroPlayer.get());
    HeroPlayer->LoadOverCheckSkill();
    HeroPlayer->OnLoadCheckLuckSkin();
}

void gameRoot::createPlayer() {
    HeroPlayer = std::make_unique<NetLiving>();
    // Announced before InitNetLinging runs; playerLoaded, sent by load, comes after it.
    GameEvents::playerCreated.emit(HeroPlayer.get());
    HeroPlayer->InitNetLinging();
}

void gameRoot::playUiSound(const char* name) {
    if (inst && inst->HeroPlayer) inst->HeroPlayer->playSound(name);
}

// Stopping the clock also stops sequence waits, the save interval and online time, which are
// measured on it. Resuming sets the scale to 1, whatever it was before.
void gameRoot::GamePause(bool pause) { eng::Time::timeScale = pause ? 0.0f : 1.0f; }
