// The desktop video service as the game sees it: the state strings it sends back by message,
// in order, for each behaviour its settings force.
#include <gtest/gtest.h>

#include "tests/unit/FrameStepper.h"
#include "engine/core/Messages.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

#include <filesystem>
#include <fstream>

namespace {

// Must sit on the object whose name is passed to init, since the service addresses its messages by
// that name.
struct Recorder : eng::Component {
    std::vector<std::string> got;
    void onMessage(const std::string& method, const std::string& text) override {
        // State strings arrive through "Callback" and are kept bare. Another method keeps its name
        // as a prefix, as in "GetIDCallback:test-id", so a wrong route shows up in the comparison.
        got.push_back(method == "Callback" ? text : method + ":" + text);
    }
};

struct AdServiceTest : ::testing::Test {
    eng::Scene scene{"ads"};
    // One instance serves the whole process, so SetUp and TearDown both reset it to keep one
    // test's video or settings out of the next.
    eng::AdService& ads = eng::AdService::instance();
    Recorder* rec = nullptr;
    void SetUp() override {
        eng::Time::reset();
        eng::Scene::setCurrent(&scene);
        ads.reset();
        rec = eng::GameObject::create("AdsManager")->addComponent<Recorder>();
    }
    void TearDown() override {
        // Done while the scene is still current, because a playing video has an object in that
        // scene.
        ads.reset();
        eng::Scene::setCurrent(nullptr);
    }
    // Steps the service and the game together for `seconds`.
    void run(double seconds) {
        // Half a second is about 30 steps, and rounding in the sum can add one. The tests
        // therefore stop well to one side of each deadline, such as 1.1 s for a load of 1 s.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            ads.tick(1.0f / 60.0f);
            FrameStepper::frame();
        }
    }
    // Settings go in before init, and the first load is requested at once, so a test's clock
    // starts at its first run.
    void startWith(const std::string& settings) {
        ads.configure(settings + ",advertisingId=test-id");
        ads.init("AdsManager", false);
        ads.getGoogleID();
        ads.requestRewardVideo();
    }
    // Empties the record as it returns it, so each check sees just the messages since the previous
    // take.
    std::vector<std::string> take() { return std::exchange(rec->got, {}); }
};

using V = std::vector<std::string>;

// The preferences as a person writes them: JSON booleans switch, a value of the wrong kind keeps
// that setting's default and leaves the others alone.
TEST_F(AdServiceTest, HandWrittenPreferencesKeepTheirKinds) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_ads_prefs_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Paths::setPrivateFolder(dir.string());
    // Expected values come from a fresh settings object, so the table still holds if a default
    // changes.
    const eng::AdServiceSettings defaults;
    struct Case { const char* file; bool available; double loadTime; float fillRate; };
    for (Case c : {Case{R"({"ads.available": true, "ads.loadTime": [2], "ads.fillRate": 0.5})", true, defaults.loadTime, 0.5f},
                   Case{R"({"ads.available": false, "ads.loadTime": 2, "ads.fillRate": {}})", false, 2.0, defaults.fillRate},
                   Case{R"({"ads.available": 0, "ads.loadTime": NaN, "ads.fillRate": 1})", false, defaults.loadTime, 1.0f}}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the preferences are read.
        std::ofstream(dir / "prefs.json") << c.file;
        // Drops the values read from the previous case's file. The third case expects the default
        // load time although the second one set 2.
        eng::Prefs::reset();
        ads.reset();
        ads.configure("");
        EXPECT_EQ(ads.settings.available, c.available) << c.file;
        EXPECT_EQ(ads.settings.loadTime, c.loadTime) << c.file;
        EXPECT_EQ(ads.settings.fillRate, c.fillRate) << c.file;
    }
    eng::Prefs::reset();
    std::filesystem::remove_all(dir);
}

TEST_F(AdServiceTest, LoadsThenPlaysToTheEndAndLoadsTheNext) {
    startWith("loadTime=1,videoLength=2,closeDelay=0.5");
    run(0.5);
    // The ID was asked for before the video, yet its answer comes after REWARD_REQUESTING.
    EXPECT_EQ(take(), (V{"INIT_SUCCEED", "REWARD_REQUESTING", "GetIDCallback:test-id"}));
    EXPECT_FALSE(ads.hasRewardVideo());
    run(0.6);
    EXPECT_EQ(take(), (V{"REWARD_LOADED"}));
    ASSERT_TRUE(ads.hasRewardVideo());
    ads.showRewardVideo();
    EXPECT_TRUE(eng::GameObject::find("AdVideoService"));
    // 2.2 s is past the 2 s video but short of 2.5 s, where the close delay ends, so no
    // REWARD_CLOSE is due yet.
    run(2.2);
    EXPECT_EQ(take(), (V{"REWARD_OPEN", "REWARD_COMPLETE"}));
    run(0.5);
    EXPECT_EQ(take(), (V{"REWARD_CLOSE", "REWARD_REQUESTING"}));
    // The close came about 0.2 s ago and a load takes 1 s, so the next video is still on its way.
    EXPECT_EQ(ads.state(), eng::AdService::VideoState::Loading);
}

TEST_F(AdServiceTest, ForcedPaths) {
    struct Case {
        const char* settings;
        bool autoPlay;
        V after;  // the states after the first load and one show (or the auto-play), and the next load
    };
    // With fillRate=0 the long retryTime keeps a second attempt out of the window. With
    // earlyClose=0.5 the next load is done after 0.5 + 0.2 s, and REWARD_COMPLETE is missing
    // because the video was cut short. With closeDelay=-1 no close follows within the run. With
    // autoPlay=0 the request to play when loaded has no effect.
    const Case cases[] = {
        {"loadTime=0.2,fillRate=0,retryTime=30", false, {"REWARD_FAILED", "REWARD_PLAY_ERROR"}},
        {"loadTime=0.2,showFails=1", false, {"REWARD_LOADED", "REWARD_FAILED", "REWARD_REQUESTING", "REWARD_LOADED"}},
        {"loadTime=0.2,earlyClose=0.5,videoLength=3", false,
         {"REWARD_LOADED", "REWARD_OPEN", "REWARD_CLOSE", "REWARD_REQUESTING", "REWARD_LOADED"}},
        {"loadTime=0.2,videoLength=0.5,closeDelay=-1", true, {"REWARD_LOADED", "REWARD_OPEN", "REWARD_COMPLETE"}},
        {"loadTime=0.2,autoPlay=0", true, {"REWARD_LOADED"}},
    };
    for (const Case& c : cases) {
        ads.reset();
        startWith(c.settings);
        // Set after the request but before the first tick, so it is in place when the load ends at
        // 0.2 s.
        ads.setRewardVideoAutoPlayWhenLoadedStatus(c.autoPlay);
        run(0.1);
        // Discards the start-up messages. At 0.1 s the load is still running, so its result lands
        // in the next take.
        take();
        run(0.3);
        if (!c.autoPlay) ads.showRewardVideo();
        run(1.5);
        EXPECT_EQ(take(), c.after) << c.settings;
        // Ends a video that is still open, as in the closeDelay=-1 case, and the take below drops
        // what that sends.
        ads.closeVideo();
        run(0.1);
        take();
    }
}

TEST_F(AdServiceTest, PlayWhenLoadedCoversOneVideo) {
    // The first video loads at 0.2 s, ends at 0.4 s and closes at once, and the second has loaded
    // by about 0.6 s, all within the first run.
    startWith("loadTime=0.2,videoLength=0.2,closeDelay=0");
    ads.setRewardVideoAutoPlayWhenLoadedStatus(true);
    run(1.0);
    // Asked again while it plays: already met, so the next video waits for a show.
    EXPECT_FALSE(ads.autoPlayWhenLoaded());
    run(1.0);
    // Still waiting a second later, so the second video was not played by itself.
    EXPECT_TRUE(ads.hasRewardVideo());
}

TEST_F(AdServiceTest, BadSettingsAreRefused) {
    EXPECT_FALSE(ads.set("fillRate", "1.5"));
    EXPECT_FALSE(ads.set("loadTime", "soon"));
    EXPECT_FALSE(ads.set("nosuch", "1"));
    // Switches take "true" as well as the 1 used in the cases above.
    EXPECT_TRUE(ads.set("showFails", "true"));
    EXPECT_TRUE(ads.settings.showFails);
}

}  // namespace
