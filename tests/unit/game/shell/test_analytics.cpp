// The analytics writer's rules (user-property arithmetic, first actions once per save) and its
// queue file (order, a damaged line skipped, the cap with its "dropped" line), over the real
// queue in a scratch folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/Fetch.h"
#include "game/data/Fun.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/NetLiving.h"

namespace fs = std::filesystem;

namespace {

struct AnalyticsTest : ::testing::Test {
    std::string dir, queue;
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("vp_analytics_" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        queue = dir + "/analytics_queue.jsonl";
    }
    void TearDown() override {
        eng::AnalyticsQueue::shared().stop();
        Fun::SetClockOverride(std::nullopt);
        fs::remove_all(dir);
    }
    void start(eng::AnalyticsSettings s = {}) { eng::AnalyticsQueue::shared().start(queue, s); }
    std::vector<nlohmann::ordered_json> lines() {
        eng::AnalyticsQueue::shared().flush();
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(queue);
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::ordered_json::parse(l));
        return out;
    }
    // The properties of the last user-property call.
    nlohmann::ordered_json lastUser() {
        auto all = lines();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)["kind"] == "user") return (*it)["properties"];
        return {};
    }
};

TEST_F(AnalyticsTest, RecordsKeepTheirMemberOrderAndTypes) {
    analyticLuckSkinAction r;
    r.nSkinId = 11;
    r.nLevel = 4;
    r.sReason = "Le\"vel\n";
    EXPECT_EQ(analyticJsonOf(r), R"({"nSkinId":11,"nLevel":4,"sReason":"Le\"vel\n"})");
    analyUser u;
    u.dayloginavg = 0.5f;
    const auto j = nlohmann::ordered_json::parse(analyticJsonOf(u));
    EXPECT_EQ(j.begin().key(), "accountid");
    EXPECT_EQ(std::prev(j.end()).key(), "channel");
    EXPECT_EQ(j.size(), 27u);
    EXPECT_TRUE(j["sysset1"].is_boolean());
    EXPECT_EQ(j["dayloginavg"], 0.5);
}

TEST_F(AnalyticsTest, DailyAndSaveReports) {
    start();
    NetLiving p;
    p.userData.initData();
    const DateTime today = DateTime::FromCivil(2026, 5, 10, 15, 0, 0);
    Fun::SetClockOverride(today);
    struct Day { int regDaysAgo, logindays; double avg; };
    for (Day d : {Day{0, 1, 1.0}, Day{9, 5, 0.5}}) {
        p.userData.regTime = DateTime::FromCivil(2026, 5, 10 - d.regDaysAgo, 23, 59, 0);
        p.userData.logindaycount = d.logindays;
        CAnalytics::SendUserDay(&p);
        EXPECT_DOUBLE_EQ(lastUser()["dayloginavg"].get<double>(), d.avg) << d.regDaysAgo;
    }
    struct Save { int onlineSec, rewards; double avg; };
    for (Save s : {Save{1800, 3, 3.0}, Save{7200, 3, 1.5}}) {
        p.userData.onlineSec = s.onlineSec;
        p.userData.ADRewardNum = s.rewards;
        p.userData.logindaycount = 0;
        CAnalytics::SendUserAtSave(&p);
        const auto u = lastUser();
        EXPECT_DOUBLE_EQ(u["rewardcountavg"].get<double>(), s.avg) << s.onlineSec;
        EXPECT_EQ(u["onlinetime"], s.onlineSec);
        EXPECT_EQ(p.userData.logindaycount, 1);  // never a division by zero
    }
}

TEST_F(AnalyticsTest, FirstActionOncePerSaveFile) {
    start();
    NetLiving p;
    p.userData.initData();
    p.userData.nowLv = 7;
    CAnalytics::analyticFristAction(&p, "FirstStore");
    CAnalytics::analyticFristAction(&p, "FirstStore");
    // A restart: the list comes back from the save.
    NetLiving again;
    again.userData.initData();
    again.userData.szFristActionEvent = p.userData.szFristActionEvent;
    CAnalytics::analyticFristAction(&again, "FirstStore");
    CAnalytics::analyticFristAction(&again, "FirstStoreClose");
    std::vector<std::string> names;
    for (const auto& l : lines()) names.push_back(l["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"FirstStore", "FirstStoreClose"}));
    EXPECT_EQ(lines()[0]["properties"]["nLevel"], 7);
}

TEST_F(AnalyticsTest, QueueSurvivesADamagedLineAndKeepsOrder) {
    {
        std::ofstream out(queue);
        out << R"({"id":"old-1","kind":"event","name":"a","properties":null})" << "\n"
            << "not json\n"
            << R"({"id":"old-2","kind":"event","name":"b","properties":null})" << "\n"
            << R"({"id":"old-3","kind":"ev)";  // cut by a kill
    }
    start();
    for (int i = 0; i < 50; ++i) CAnalytics::SetThinkTrackEvent("e" + std::to_string(i), nullptr);
    CAnalytics::SetThinkTrackEvent("", nullptr);  // an empty name is not sent
    const auto all = lines();
    ASSERT_EQ(all.size(), 52u);
    EXPECT_EQ(all[0]["name"], "a");
    EXPECT_EQ(all[1]["name"], "b");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(all[2 + i]["name"], "e" + std::to_string(i));
    EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 52u);
    // What a restart finds is the same queue, once the worker has read it.
    eng::AnalyticsQueue::shared().stop();
    start();
    eng::AnalyticsQueue::shared().flush();
    EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 52u);
}

// The cap is met either by the running worker, one event after another (each flushed, so the
// worker's batches do not depend on how fast it runs), or by the file an earlier run left.
TEST_F(AnalyticsTest, CappedQueueDropsTheOldestAndSaysHowMany) {
    eng::AnalyticsSettings s;
    s.maxQueuedEvents = 10;
    for (const bool leftByEarlierRun : {false, true}) {
        SCOPED_TRACE(leftByEarlierRun ? "left by an earlier run" : "recorded one by one");
        eng::AnalyticsQueue::shared().stop();
        fs::remove(queue);
        if (leftByEarlierRun) {
            std::ofstream out(queue);
            for (int i = 0; i < 25; ++i)
                out << R"({"id":"old-)" << i << R"(","kind":"event","name":"e)" << i << R"(","properties":null})" << "\n";
        }
        start(s);
        if (!leftByEarlierRun) {
            for (int i = 0; i < 25; ++i) {
                CAnalytics::SetThinkTrackEvent("e" + std::to_string(i), nullptr);
                eng::AnalyticsQueue::shared().flush();
            }
        }
        const auto all = lines();
        ASSERT_EQ(all.size(), 10u);
        EXPECT_EQ(all.front()["kind"], "dropped");
        EXPECT_EQ(all.front()["count"], 16);
        EXPECT_EQ(all[1]["name"], "e16");
        EXPECT_EQ(all.back()["name"], "e24");
        EXPECT_EQ(eng::AnalyticsQueue::shared().dropped(), 16u);
        EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 10u);
    }
}

// Two bursts cap the queue twice: the second "dropped" line folds the first one in, and the
// running total counts each dropped event once.
TEST_F(AnalyticsTest, CappingTwiceCountsEachDroppedEventOnce) {
    eng::AnalyticsSettings s;
    s.maxQueuedEvents = 10;
    start(s);
    for (int i = 0; i < 25; ++i) CAnalytics::SetThinkTrackEvent("a" + std::to_string(i), nullptr);
    lines();
    for (int i = 0; i < 25; ++i) CAnalytics::SetThinkTrackEvent("b" + std::to_string(i), nullptr);
    const auto all = lines();
    ASSERT_LE(all.size(), 10u);
    ASSERT_EQ(all.front()["kind"], "dropped");
    EXPECT_EQ(all.front()["count"].get<int>() + static_cast<int>(all.size()) - 1, 50);
    EXPECT_EQ(eng::AnalyticsQueue::shared().dropped(), all.front()["count"].get<uint64_t>());
}

// A collector tells installs apart by the device id, and counts days by the device clock: the
// id leads every event id, and a clock set for the game moves the stamps with it.
TEST_F(AnalyticsTest, EventsCarryTheDeviceAndTheGameClock) {
    eng::AnalyticsSettings s;
    s.device = "ab12cd34";
    start(s);
    Fun::SetClockOverride(DateTime::FromCivil(2031, 7, 4, 10, 30, 0, 0, DateTime::Kind::Utc));
    NetLiving p;
    p.userData.initData();
    p.userData.diamond = 10;
    p.addDiamond(25, "box", 1);
    p.subDiamond(30, "store_buy");
    p.subDiamond(999, "store_buy");  // refused: nothing spent, nothing sent
    p.addDiamond(0, "sign", 1);
    Fun::SetClockOverride(std::nullopt);
    CAnalytics::SetThinkTrackEvent("later", nullptr);
    const auto all = lines();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& e : all) {
        EXPECT_EQ(e["device"], "ab12cd34");
        EXPECT_EQ(e["id"].get<std::string>().rfind("ab12cd34-", 0), 0u) << e["id"];
    }
    EXPECT_EQ(all[0]["time"].get<std::string>().substr(0, 16), "2031-07-04T10:30");
    EXPECT_EQ(all[0]["properties"], nlohmann::ordered_json::parse(R"({"reason":"box","num":25,"have":35})"));
    EXPECT_EQ(all[1]["properties"], nlohmann::ordered_json::parse(R"({"reason":"store_buy","num":-30,"have":5})"));
    EXPECT_NE(all[2]["time"].get<std::string>().substr(0, 4), "2031");  // the real clock again
}

// A queue file far over the cap (a long offline spell, an old build): the worker streams it in,
// keeps the newest events within the cap and says in the log and in the "dropped" line how
// many went.
TEST_F(AnalyticsTest, HugeQueueFileIsCappedAndTheDropLogged) {
    {
        std::ofstream out(queue);
        for (int i = 0; i < 30000; ++i)
            out << R"({"id":"old-)" << i << R"(","kind":"event","name":"e)" << i << R"(","properties":null})" << "\n";
    }
    eng::Log::clear();
    eng::AnalyticsSettings s;
    s.maxQueuedEvents = 1000;
    start(s);
    CAnalytics::SetThinkTrackEvent("fresh", nullptr);
    const auto all = lines();
    ASSERT_EQ(all.size(), 1000u);
    EXPECT_EQ(all.front()["kind"], "dropped");
    EXPECT_EQ(all.front()["count"], 29002);
    EXPECT_EQ(all[1]["name"], "e29002");
    EXPECT_EQ(all.back()["name"], "fresh");
    EXPECT_EQ(eng::AnalyticsQueue::shared().dropped(), 29002u);
    EXPECT_TRUE(eng::Log::contains("the queue held 29001 event(s) over its cap of 1000"));
}

// A FIFO at the queue path (or any file that is not a regular one) must not hang the worker,
// and with it the dump and quitting: the queue stays in memory and the FIFO is left alone.
TEST_F(AnalyticsTest, AFifoAtTheQueuePathDoesNotHangTheWorker) {
    ASSERT_EQ(::mkfifo(queue.c_str(), 0600), 0);
    eng::Log::clear();
    auto flushed = std::async(std::launch::async, [this] {
        start();
        for (int i = 0; i < 5; ++i) CAnalytics::SetThinkTrackEvent("e" + std::to_string(i), nullptr);
        eng::AnalyticsQueue::shared().flush();
    });
    const bool done = flushed.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // A queue that hung on the FIFO is let go (a reader and writer come and go), so the test ends.
    while (flushed.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const int fd = ::open(queue.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        char sink[4096];
        while (::read(fd, sink, sizeof sink) > 0) {}
        ::close(fd);
    }
    ASSERT_TRUE(done) << "the worker hung on the FIFO";
    EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 5u);
    EXPECT_TRUE(eng::Log::contains("is not a regular file"));
    eng::AnalyticsQueue::shared().stop();
    struct stat st {};
    ASSERT_EQ(::stat(queue.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A folder there is no queue file either.
    fs::remove(queue);
    fs::create_directories(queue);
    eng::Log::clear();
    start();
    CAnalytics::SetThinkTrackEvent("kept", nullptr);
    eng::AnalyticsQueue::shared().flush();
    EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 1u);
    EXPECT_TRUE(eng::Log::contains("is not a regular file"));
    EXPECT_TRUE(fs::is_directory(queue));
}

// A collector address that cannot be posted to (malformed, nobody listening): the failing
// upload is logged once, not at every retry, and the events wait in the queue.
TEST_F(AnalyticsTest, AFailingUploadIsLoggedOnce) {
    for (const char* url : {"http://[::1/collect", "http://127.0.0.1:9/collect"}) {
        eng::Log::clear();
        eng::AnalyticsSettings s;
        s.url = url;
        s.backoffMin = s.backoffMax = 0.05;
        s.timeoutSeconds = 2;
        start(s);
        if (eng::Log::contains("no HTTP client")) GTEST_SKIP() << "this build cannot post";
        CAnalytics::SetThinkTrackEvent("waits", nullptr);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng::AnalyticsQueue::shared().posts() < 4 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        eng::AnalyticsQueue::shared().stop();
        EXPECT_GE(eng::AnalyticsQueue::shared().posts(), 4u) << url;
        int failed = 0;
        for (const std::string& l : eng::Log::lines()) failed += l.find("posting to the collector failed") != std::string::npos;
        EXPECT_EQ(failed, 1) << url;
        EXPECT_TRUE(eng::AnalyticsQueue::shared().uploadFailing()) << url;
        EXPECT_EQ(eng::AnalyticsQueue::shared().queueLength(), 1u) << url;
        fs::remove(queue);
    }
}

TEST_F(AnalyticsTest, NothingIsWrittenWithoutTheService) {
    CAnalytics::SetThinkTrackEvent("lost", nullptr);
    CAnalytics::WriteSingleAttrib("jilinum", 3);
    EXPECT_FALSE(fs::exists(queue));
}

}  // namespace
