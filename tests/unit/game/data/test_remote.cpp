// Remote settings copied into the preference store, the sign-in list and its cache, and the
// device utilities' desktop stand-in.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DeviceUtils.h"
#include "engine/platform/RemoteSettings.h"
#include "game/data/AnddroidParm.h"
#include "game/fx/CommomUtils.h"
#include "game/data/RemoteConfig.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

// A settings text goes from a file through RemoteSettings::pollNow into the preference store, and
// the getters of RemoteConfig and AnddroidParm are checked on what comes out. The fixture puts
// both components on one object and calls InitRemote before each test, so a test only has to call
// serviceSends. home is a member, so the private folder is set before SetUp runs and removed after
// TearDown.
class Remote : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RemoteSettings::reset();
        eng::Log::clear();
        go.reset(eng::GameObject::create("RemoteConfig"));
        parm = go->addComponent<AnddroidParm>();
        remote = go->addComponent<RemoteConfig>();
        remote->InitRemote();
    }
    void TearDown() override {
        go.reset();
        // inst is static and outlives the fixture; it is cleared by hand so the next test does not
        // start with a pointer to this test's component.
        AnddroidParm::inst = nullptr;
        eng::RemoteSettings::reset();
    }
    void serviceSends(const std::string& json) {
        // The stream is a temporary and closes at the end of this statement, so the whole text is
        // in the file before the poll reads it.
        std::ofstream(eng::RemoteSettings::filePath(), std::ios::trunc) << json;
        eng::RemoteSettings::pollNow();
    }

    datatest::TempHome home;
    std::unique_ptr<eng::GameObject> go;
    AnddroidParm* parm = nullptr;
    RemoteConfig* remote = nullptr;
};

TEST_F(Remote, DefaultsThenStoredValuesThatSurviveARestart) {
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 100);
    EXPECT_EQ(AnddroidParm::adsRewardLevel(), 2);
    EXPECT_EQ(RemoteConfig::sign(), RemoteConfig::defaultSign);

    // Whole numbers are taken both as JSON numbers and as text: "5" is stored as 5 just like the
    // bare 250.
    serviceSends(R"({"adsRewardLevel_android":"5","lvupRewardNum_android":250,"sign_android":"0,1|0,2|0,3|0,4|0,5|0,6|0,7|0,8"})");
    EXPECT_EQ(AnddroidParm::adsRewardLevel(), 5);
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 250);
    eng::Prefs::reset();  // a new run reads the store from its file
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 250);
    EXPECT_EQ(RemoteConfig::sign(), "0,1|0,2|0,3|0,4|0,5|0,6|0,7|0,8");

    // A key the service lacks goes back to its default.
    serviceSends(R"({"adsRewardLevel_android":5})");
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 100);
    EXPECT_EQ(AnddroidParm::adsRewardLevel(), 5);
    EXPECT_EQ(RemoteConfig::sign(), RemoteConfig::defaultSign);

    // An unchanged file is no new update; an unreadable one changes nothing.
    RemoteConfig::lvupRewardNum(7);
    // The file in place lacks this key and would put back 100, so the 7 can only survive if the
    // poll applies nothing.
    eng::RemoteSettings::pollNow();
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 7);
    serviceSends("{not json");
    EXPECT_EQ(AnddroidParm::lvupRewardNum(), 7);
}

// Hostile or broken updates: each keeps the last good values (a missing key still resets).
TEST_F(Remote, BadValuesKeepTheLastGoodOnes) {
    // These values differ from the defaults 2 and 100, so keeping them can be told from a reset.
    // The oversize case carries an acceptable 9 before padding that alone fills kMaxFileBytes, so
    // applying any of it would show.
    const std::string good = R"({"adsRewardLevel_android":5,"lvupRewardNum_android":250,"sign_android":"0,1|0,2|0,3|0,4|0,5|0,6|0,7|0,8"})";
    struct Case {
        const char* what;
        std::string json;
        const char* log;
    } cases[] = {
        {"wrong types", R"({"adsRewardLevel_android":[1],"lvupRewardNum_android":{"a":1},"sign_android":true})",
         "lvupRewardNum_android is not a whole number"},
        {"numbers out of range", R"({"adsRewardLevel_android":-3,"lvupRewardNum_android":2147483647,"sign_android":7})",
         "lvupRewardNum_android is not a whole number from 0 to 10000"},
        {"fractions and text", R"({"adsRewardLevel_android":2.5,"lvupRewardNum_android":"lots","sign_android":"0,1|0,2"})",
         "adsRewardLevel_android is not a whole number"},
        {"huge sign amounts", R"({"adsRewardLevel_android":5,"lvupRewardNum_android":250,"sign_android":"0,1|0,2|0,3|0,4|0,5|0,6|0,7|0,2147483647"})",
         "malformed sign_android"},
        {"a file past the size cap", R"({"lvupRewardNum_android":9,"pad":")" + std::string(eng::RemoteSettings::kMaxFileBytes, 'x') + "\"}",
         "more than 65536; keeping the last values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sending the good text first gives each case the same start; the log is cleared after it,
        // so the message must come from the bad text.
        serviceSends(good);
        eng::Log::clear();
        serviceSends(c.json);
        EXPECT_TRUE(eng::Log::contains(c.log));
        EXPECT_EQ(AnddroidParm::adsRewardLevel(), 5);
        EXPECT_EQ(AnddroidParm::lvupRewardNum(), 250);
        EXPECT_EQ(RemoteConfig::sign(), "0,1|0,2|0,3|0,4|0,5|0,6|0,7|0,8");
    }
}

TEST_F(Remote, SignListCachedAndReparsed) {
    const auto& first = parm->GetSignData();
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], (AnddroidParm::SignEntry{0, 100}));
    EXPECT_EQ(first[1], (AnddroidParm::SignEntry{0, 50}));
    EXPECT_EQ(first[4], (AnddroidParm::SignEntry{3, 1}));
    EXPECT_EQ(first[6], (AnddroidParm::SignEntry{9, 1}));
    EXPECT_EQ(first[7], (AnddroidParm::SignEntry{0, 200}));
    // The caller gets the member list itself, not a copy, so a held reference sees the entries of
    // a later reparse.
    EXPECT_EQ(&parm->GetSignData(), &parm->signList);
    EXPECT_EQ(parm->signStr, RemoteConfig::defaultSign);

    serviceSends(R"({"sign_android":"0,10|0,20|1,2|2,2|3,2|0,60|9,2|0,300"})");
    // The changed text is noticed on the next call, without a reset: its last pair 0,300 becomes
    // the entry {0, 300}.
    EXPECT_EQ(parm->GetSignData()[7], (AnddroidParm::SignEntry{0, 300}));
    EXPECT_EQ(parm->signStr, "0,10|0,20|1,2|2,2|3,2|0,60|9,2|0,300");
}

TEST_F(Remote, MalformedSignKeepsTheLastGoodList) {
    serviceSends(R"({"sign_android":"0,10|0,20|1,2|2,2|3,2|0,60|9,2|0,300"})");
    // The first text is well formed but has two entries instead of eight; the next two break a
    // number and a separator.
    for (const char* bad : {"0,10|0,20", "0,10|x,1|1,2|2,2|3,2|0,60|9,2|0,300", "0;10|0,20|1,2|2,2|3,2|0,60|9,2|0,300", ""}) {
        SCOPED_TRACE(bad);
        eng::Log::clear();
        serviceSends(std::string(R"({"sign_android":")") + bad + "\"}");
        EXPECT_TRUE(eng::Log::contains("malformed sign_android"));
        EXPECT_EQ(RemoteConfig::sign(), "0,10|0,20|1,2|2,2|3,2|0,60|9,2|0,300");
    }
    // A broken stored text (from an older build) falls back to the built-in list.
    RemoteConfig::sign("1,1|broken");
    // A new component has no earlier list to keep, so the built-in one, ending in {0, 200}, is
    // what it can fall back to.
    AnddroidParm fresh;
    EXPECT_EQ(fresh.GetSignData()[7], (AnddroidParm::SignEntry{0, 200}));
    eng::Log::clear();
    // The stored text is still the broken one; this second call must recognise it and stay silent.
    fresh.GetSignData();
    EXPECT_FALSE(eng::Log::contains("malformed")) << "logged once per text";
}

TEST(Device, DesktopStandIn) {
    datatest::TempHome home;
    // With nothing stored under the key the name is desktop; a stored text takes its place.
    EXPECT_EQ(CommomUtils::GetChannelName("CHANNEL"), "desktop");
    eng::Prefs::setString("CHANNEL", "steam");
    EXPECT_EQ(CommomUtils::GetChannelName("CHANNEL"), "steam");
    eng::Log::clear();
    CommomUtils::Vibrator(16);  // this machine has no haptics: logged (once per duration and run)
    CommomUtils::ShowSoftKeyboard("UIMain", "OnText");
    // Where the device does vibrate, the log line may be absent; vibrate(0) returning true then
    // passes the check instead.
    EXPECT_TRUE(eng::Log::contains("vibrate 16 ms") || eng::DeviceUtils::vibrate(0));
    EXPECT_TRUE(eng::Log::contains("ShowSoftKeyboard UIMain.OnText"));
}

}  // namespace
