/*
 * Exercises the engine's foundations: the clock, object lifecycle, transforms, sequences, data
 * fetches, preferences, atomic files and signals. Scene tests share the CoreTest fixture, which
 * steps the real frame loop at a fixed rate, and use small components that log what happens to
 * them in order. Assertions then compare those logs with the expected order. The clock, the data
 * and private folders and the preferences are process-wide, so tests reset them or point them at
 * their own temporary folder before use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

using namespace eng;

namespace {

// A fresh scene per test, stepped at a fixed 1/60 s.
class CoreTest : public ::testing::Test {
protected:
    // The clock is reset first, so that the scene loads at time zero whatever ran before.
    void SetUp() override {
        Time::reset();
        SceneManager::registerScene("test", [](Scene&) {});
        SceneManager::loadSceneNow("test");
    }
    void TearDown() override {
        SceneManager::unloadAll();
        Time::reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::frame(1.0f / 60.0f);
            Engine::endFrame();
        }
    }
};

// Writes its callbacks into a log owned by the test, so the log can still be read after the
// component is destroyed.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void awake() override { log->push_back("awake"); }
    void onEnable() override { log->push_back("enable"); }
    void start() override { log->push_back("start"); }
    void update() override {
        // Runs of updates collapse into one entry, so the expected log doesn't depend on how many
        // frames were stepped.
        if (log->empty() || log->back() != "update") log->push_back("update");
    }
    void onDisable() override { log->push_back("disable"); }
    void onDestroy() override { log->push_back("destroy"); }
    void onMessage(const std::string& m, const std::string& t) override { log->push_back(m + ":" + t); }
};

// Its sequences append to steps as they get past each wait, so the list shows both order and
// progress.
struct Holder : Component {
    std::vector<std::string> steps;
    // mark is taken by value on purpose: a coroutine copies its parameters into its frame, whereas
    // a reference to the caller's temporary would dangle after the first wait. The url parameters
    // below follow the same rule.
    Seq waitAndMark(double s, std::string mark) {
        co_await WaitSeconds(s);
        steps.push_back(mark);
    }
    Seq nested() {
        steps.push_back("outer-begin");
        co_await waitAndMark(0.5, "inner");
        steps.push_back("outer-end");
    }
    Seq fetchOne(std::string url) {
        steps.push_back("asked");
        FetchResult r = co_await Fetch(url);
        steps.push_back(r.ok ? "got:" + r.bytes : "error");
    }
    // Reads one url after another, so a read that has to wait also holds back those behind it. The
    // NextFrame at the end shows on which frame the reads were done.
    Seq readInTurn(std::vector<std::string> urls) {
        for (const std::string& url : urls) {
            FetchResult r = co_await Fetch(url);
            steps.push_back(r.ok ? "got:" + r.bytes : "error");
        }
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount));
    }
    Seq frameWaits() {
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount));
        co_await EndOfFrame();
        steps.push_back("end " + std::to_string(Time::frameCount));
    }
};

}  // namespace

// Game time gains 0.5, then 0 at scale 0, then 0.25 * 2 = 0.5, ending at 1.0. Real time ignores
// the scale, and the paused step still counts as a frame, hence 3.
TEST(Clock, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Time::reset();
    Time::advance(0.5f);
    Time::timeScale = 0.0f;
    Time::advance(0.5f);
    EXPECT_DOUBLE_EQ(Time::now, 0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 1.0);
    Time::timeScale = 2.0f;
    Time::advance(0.25f);
    EXPECT_DOUBLE_EQ(Time::now, 1.0);
    EXPECT_EQ(Time::frameCount, 3);
    Time::reset();
}

TEST_F(CoreTest, LifecycleOrderAndDeferredDestruction) {
    std::vector<std::string> log;
    GameObject* go = GameObject::create("a");
    GameObject* go2 = GameObject::create("b");
    go2->addComponent<Recorder>(&log);
    // awake and onEnable run inside addComponent, while start waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update"}));
    go2->setActive(false);
    EXPECT_EQ(log.back(), "disable");
    go2->setActive(true);
    EXPECT_EQ(log.back(), "enable");

    // Addressed by object name; the check comes after a frame because posting alone doesn't
    // promise delivery.
    Messages::post("b", "hello", "world");
    frames(1);
    EXPECT_NE(std::find(log.begin(), log.end(), "hello:world"), log.end());

    Ref<GameObject> ref(go2);
    GameObject::destroy(go2);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    // Lookups by name stop finding the object at once, although the reference still holds.
    EXPECT_EQ(GameObject::find("b"), nullptr);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(GameObject::find("a"), go);
}

TEST_F(CoreTest, WeakReferencesToComponentsAndChildren) {
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", &parent->transform);
    GameObject::create("leaf", &child->transform);
    auto* h = child->addComponent<Holder>();
    Ref<Holder> ref(h);
    // A reference to the base type made from the derived one has to go null together with it.
    Ref<Component> base = ref;
    EXPECT_EQ(parent->transform.find("child/leaf")->gameObject()->name, "leaf");
    EXPECT_EQ(GameObject::find("parent/child/leaf")->name, "leaf");
    // A bare name is found at any depth, while a path is followed from its first part.
    EXPECT_EQ(GameObject::find("leaf")->name, "leaf");
    parent->setActive(false);
    // Only the parent was switched off, yet the leaf can't be found: lookups skip objects below an
    // inactive one.
    EXPECT_EQ(GameObject::find("leaf"), nullptr);
    parent->setActive(true);
    GameObject::destroy(parent);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_EQ(ref.get(), nullptr);
}

// The child's offset (0, 0, 1) turned by 90 degrees becomes (1, 0, 0); added to the parent's (1,
// 2, 3) it gives (2, 2, 3).
TEST_F(CoreTest, TransformWorldAndLocal) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b", &a->transform);
    a->transform.localPosition = {1, 2, 3};
    a->transform.setLocalEulerAngles({0, 90, 0});
    b->transform.localPosition = {0, 0, 1};
    const glm::vec3 p = b->transform.position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // +z turned 90 degrees about y points along +x
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    EXPECT_NEAR(a->transform.localEulerAngles().y, 90.0f, 1e-3f);
    // A round trip through the quaternion must give the same three angles back, which fixes the
    // rotation order shared by both functions.
    const glm::vec3 e = quatToEuler(eulerToQuat({30, 45, 60}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 60, 1e-3);
    // Re-parenting keeps the world position.
    b->transform.setParent(nullptr);
    EXPECT_NEAR(b->transform.position().x, 2.0f, 1e-5f);
}

// 0.5 s is 30 frames. 20 run before the pause and 11 after it; the extra one absorbs rounding in
// the summed steps.
TEST_F(CoreTest, SequenceWaitsOnGameClockAndStopsWhilePaused) {
    GameObject* go = GameObject::create("h");
    auto* h = go->addComponent<Holder>();
    h->startSequence(h->waitAndMark(0.5, "done"));
    frames(20);
    EXPECT_TRUE(h->steps.empty());
    Time::timeScale = 0.0f;
    frames(60);  // a whole real second paused: the game clock does not move
    EXPECT_TRUE(h->steps.empty());
    Time::timeScale = 1.0f;
    frames(11);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"done"}));
}

TEST_F(CoreTest, NestedSequencesAndStopAll) {
    GameObject* go = GameObject::create("h");
    auto* h = go->addComponent<Holder>();
    // The inner wait ends after about 30 of the 40 frames, and the outer sequence goes on only
    // then.
    h->startSequence(h->nested());
    EXPECT_EQ(h->steps, (std::vector<std::string>{"outer-begin"}));  // runs to its first wait at once
    frames(40);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));

    h->steps.clear();
    h->startSequence(h->nested());
    h->startSequence(h->waitAndMark(0.1, "other"));
    // The nested sequence counts as one, although it is waiting on an inner one.
    EXPECT_EQ(Scheduler::runningCount(h), 2);
    h->stopAllSequences();
    EXPECT_EQ(Scheduler::runningCount(h), 0);
    frames(60);
    // outer-begin was logged when the sequence started, before the stop; nothing after its first
    // wait may appear.
    EXPECT_EQ(h->steps, (std::vector<std::string>{"outer-begin"}));

    // Deactivating the object ends its sequences too; destroying the owner frees them.
    h->startSequence(h->waitAndMark(0.1, "never"));
    go->setActive(false);
    go->setActive(true);
    frames(30);
    // Switching the object back on doesn't revive the sequence, so the earlier entry stays the
    // only one.
    EXPECT_EQ(h->steps.size(), 1u);
    h->startSequence(h->waitAndMark(0.1, "never"));
    // h must not be read after this. The frames that follow only show that the scheduler doesn't
    // resume a sequence whose owner is gone.
    GameObject::destroy(go);
    frames(30);
}

// NextFrame and EndOfFrame both resume within a single step, so the two entries carry the same
// frame number.
TEST_F(CoreTest, FrameAndEndOfFrameWaits) {
    GameObject* go = GameObject::create("h");
    auto* h = go->addComponent<Holder>();
    const long long f0 = Time::frameCount;
    h->startSequence(h->frameWaits());
    frames(1);
    ASSERT_EQ(h->steps.size(), 2u);
    EXPECT_EQ(h->steps[0], "frame " + std::to_string(f0 + 1));
    EXPECT_EQ(h->steps[1], "end " + std::to_string(f0 + 1));
}

TEST_F(CoreTest, SequenceResumesAfterFetchOnALaterFrame) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_fetch_test";
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "a.txt") << "abc";
    // Placed one level above the data folder: it exists, so refusing it must come from the path
    // check and not from a missing file.
    std::ofstream(dir / "secret.txt") << "no";
    Paths::setDataFolder((dir / "data").string());
    GameObject* go = GameObject::create("h");
    auto* h = go->addComponent<Holder>();
    h->startSequence(h->fetchOne(Paths::dataUrl() + "/a.txt"));
    // The file is already on disk, yet the result is only delivered on a later frame.
    EXPECT_EQ(h->steps, (std::vector<std::string>{"asked"}));
    frames(1);
    EXPECT_EQ(h->steps.back(), "got:abc");

    // Names that climb out of the data folder are refused.
    for (const std::string& bad : {Paths::dataUrl() + "/../secret.txt", std::string("file:///etc/passwd"),
                                  (dir / "secret.txt").string(), std::string("relative/a.txt")}) {
        std::string why;
        // Covers a climb with "..", a file URL outside the folder, a bare absolute path and a
        // relative one. A refusal is an empty result with a reason.
        EXPECT_EQ(resolveDataUrl(bad, &why), "") << bad;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(fetchNow(Paths::dataUrl() + "/../secret.txt").ok);
}

// Reads one after another of files already on the device go on in one frame (a loading
// sequence of eight tables took eight frames); a read of a held folder still waits, and the
// sequence's other waits keep their frames.
TEST_F(CoreTest, ReadsInTurnGoOnInTheSameFrame) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_fetch_turn_test";
    // Clears what an earlier run left, so a stale file can't stand in for one the test expects to
    // be late.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "late");
    for (const char* f : {"a", "b", "c"}) std::ofstream(dir / "data" / f) << f;
    std::ofstream(dir / "data" / "late" / "d") << "d";
    Paths::setDataFolder((dir / "data").string());
    const std::string url = Paths::dataUrl() + "/";
    auto* h = GameObject::create("h")->addComponent<Holder>();
    h->startSequence(h->readInTurn({url + "a", url + "b", url + "c"}));
    // Taken after the start but before any step: the reads finish in frame f0 + 1 and NextFrame
    // resumes in f0 + 2.
    const long long f0 = Time::frameCount;
    frames(1);
    EXPECT_EQ(h->steps, (std::vector<std::string>{"got:a", "got:b", "got:c"}));
    frames(1);
    EXPECT_EQ(h->steps.back(), "frame " + std::to_string(f0 + 2));

    const std::string late = (dir / "data" / "late").string();
    holdDataFolder(late);
    auto* w = GameObject::create("w")->addComponent<Holder>();
    w->startSequence(w->readInTurn({url + "a", url + "late/d", url + "b"}));
    frames(3);
    // b is not held, but it comes after d in the same sequence and so has to wait with it.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"got:a"}));
    releaseDataFolder(late);
    frames(1);
    // Once released, d and the b behind it both arrive in one frame.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"got:a", "got:d", "got:b"}));
}

// A folder still downloading (the browser's late pictures): its reads wait, even frames past
// the file's arrival on disk, until the folder is released; other reads go on meanwhile.
TEST_F(CoreTest, FetchOfAHeldFolderWaitsForItsRelease) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_fetch_late_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "pic");
    std::ofstream(dir / "data" / "a.txt") << "abc";
    Paths::setDataFolder((dir / "data").string());
    const std::string pic = (dir / "data" / "pic").string();
    holdDataFolder(pic);
    auto* late = GameObject::create("late")->addComponent<Holder>();
    auto* now = GameObject::create("now")->addComponent<Holder>();
    // m.png doesn't exist yet; without the hold this read would end in an error.
    late->startSequence(late->fetchOne(Paths::dataUrl() + "/pic/m.png"));
    now->startSequence(now->fetchOne(Paths::dataUrl() + "/a.txt"));
    frames(3);
    EXPECT_EQ(now->steps.back(), "got:abc");
    EXPECT_EQ(late->steps, (std::vector<std::string>{"asked"}));
    std::ofstream(dir / "data" / "pic" / "m.png") << "png";
    // The file is there now but the folder is still held, so its appearance alone must not wake
    // the read.
    frames(2);
    EXPECT_EQ(late->steps, (std::vector<std::string>{"asked"}));
    releaseDataFolder(pic);
    frames(1);
    EXPECT_EQ(late->steps.back(), "got:png");
    EXPECT_TRUE(dataArrived(Paths::dataUrl() + "/pic/m.png"));
}

TEST(PrefsStore, PersistsAcrossReloadsAndSurvivesGarbage) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_prefs_test";
    std::filesystem::remove_all(dir);
    Paths::setPrivateFolder(dir.string());
    Prefs::reset();
    Prefs::setString("sign", "1,2,3");
    Prefs::setInt("n", 7);
    // reset drops the values held in memory, so the reads below have to come from the file.
    Prefs::reset();
    EXPECT_EQ(Prefs::getString("sign"), "1,2,3");
    EXPECT_EQ(Prefs::getInt("n"), 7);
    EXPECT_EQ(Prefs::getInt("missing", -1), -1);
    // With the main file unreadable and its older generation removed, the store must come up empty
    // and not fail.
    std::ofstream(dir / "prefs.json") << "{ not json";
    std::filesystem::remove(dir / "prefs.json.1");  // no previous generation to fall back on
    Prefs::reset();
    EXPECT_FALSE(Prefs::hasKey("sign"));
    Prefs::reset();
}

// A hand-edited file with bad values: each costs only its own key (a warning names it), the
// others are read, booleans are booleans, and a reload keeps a key's last good value.
TEST(PrefsStore, BadValuesCostOnlyTheirOwnKey) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_prefs_bad_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::setPrivateFolder(dir.string());
    Prefs::reset();
    // NaN is not valid JSON and 1e400 overflows a double. The brace inside a string checks that
    // the reader doesn't take it for the end of an object.
    std::ofstream(dir / "prefs.json") << R"({"ads.deviceId": "keep-me", "n": NaN, "big": 1e400, "list": [1, {"a": "}"}],
        "on": true, "off": false, "obj": {"x": 1}, "f": 2.5, "i": 3, "s": "text", "huge": 99999999999})";
    // Cleared so that the warnings looked for below can only come from this reload.
    Log::clear();
    Prefs::reset();
    EXPECT_EQ(Prefs::getString("ads.deviceId"), "keep-me");
    EXPECT_EQ(Prefs::getInt("i"), 3);
    EXPECT_EQ(Prefs::getString("s"), "text");
    for (const char* bad : {"n", "big"}) {
        EXPECT_FALSE(Prefs::hasKey(bad)) << bad;
        EXPECT_TRUE(Log::contains(std::string("bad value for ") + bad)) << bad;
    }
    EXPECT_EQ(Prefs::getInt("n", 42), 42);
    EXPECT_TRUE(Prefs::getBool("on"));
    EXPECT_FALSE(Prefs::getBool("off", true));
    EXPECT_EQ(Prefs::getText("on"), "true");
    EXPECT_EQ(Prefs::getText("f"), "2.5");
    // The wrong kind keeps the caller's default, with one warning naming the key.
    struct Wrong { const char* key; };
    // No conversion takes place: true is not read as 1, nor text as a number.
    for (Wrong w : {Wrong{"list"}, Wrong{"obj"}, Wrong{"on"}, Wrong{"s"}}) {
        EXPECT_EQ(Prefs::getInt(w.key, -7), -7) << w.key;
        EXPECT_TRUE(Log::contains(std::string("prefs: ") + w.key + ":")) << w.key;
    }
    // 2.5 is not whole and 99999999999 exceeds a 32-bit int, so both return the default instead of
    // a rounded or wrapped value.
    EXPECT_EQ(Prefs::getInt("f", -7), -7);
    EXPECT_EQ(Prefs::getInt("huge", -7), -7);
    // getString wants a real string, whereas getText also gives numbers and booleans as text but
    // refuses objects.
    EXPECT_EQ(Prefs::getString("i", "d"), "d");
    EXPECT_FALSE(Prefs::getText("obj"));
    // A value spoilt later keeps the last good one; a cut file keeps the keys before the cut.
    std::ofstream(dir / "prefs.json") << R"({"i": 1e999, "s": "new", "cut": )";
    // load without a reset keeps the values in memory, which is where the 3 for i comes from.
    Prefs::load();
    EXPECT_EQ(Prefs::getInt("i"), 3);
    EXPECT_EQ(Prefs::getString("s"), "new");
    // An editor's byte-order mark is no damage: read in place, nothing moved aside, no error.
    std::filesystem::remove(dir / "prefs.json.bad-1");
    std::ofstream(dir / "prefs.json") << "\xEF\xBB\xBF{\"s\": \"bom\"}";
    Log::clear();
    Prefs::reset();
    EXPECT_EQ(Prefs::getString("s"), "bom");
    EXPECT_FALSE(Log::contains("unreadable preference file"));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.bad-1"));
    Prefs::reset();
    std::filesystem::remove_all(dir);
}

TEST(AtomicWrite, ReplacesWholeAndCleansLeftovers) {
    const auto dir = std::filesystem::temp_directory_path() / "vp_atomic_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "ud.dat").string();
    ASSERT_TRUE(writeFileAtomic(target, "first"));
    ASSERT_TRUE(writeFileAtomic(target, "second"));
    std::string got;
    ASSERT_TRUE(readWholeFile(target, got));
    EXPECT_EQ(got, "second");
    // A leftover is the target's full name plus .tmp and a number. The other file's temporary has
    // to survive, so matching by folder or suffix alone would be too broad.
    std::ofstream(target + ".tmp4242") << "torn";
    std::ofstream(dir / "other.tmp1") << "keep";
    removeStaleTemporaries(target);
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp4242"));
    EXPECT_TRUE(std::filesystem::exists(dir / "other.tmp1"));
    EXPECT_TRUE(std::filesystem::exists(target));
    // A folder in the way is a failed write, not a success.
    std::string err;
    // The parent folder "missing" doesn't exist, so nothing can be written there.
    EXPECT_FALSE(writeFileAtomic((dir / "missing" / "x").string(), "y", &err));
    EXPECT_FALSE(err.empty());
}

// A listener tied to an owner leaves when the owner is destroyed; one without an owner stays until
// it is disconnected by the id connect returned.
TEST(Signal, ListenersHearInOrderAndGoWithTheirOwner) {
    Signal<int> sig;
    std::vector<std::string> heard;
    auto owner = std::make_unique<Object>();
    sig.connect(owner.get(), [&](int v) { heard.push_back("owned " + std::to_string(v)); });
    const int free = sig.connect([&](int v) { heard.push_back("free " + std::to_string(v)); });
    sig.emit(1);
    owner.reset();
    sig.emit(2);
    sig.disconnect(free);
    sig.emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"owned 1", "free 1", "free 2"}));
    EXPECT_EQ(sig.listeners(), 0u);
}

TEST(Signal, ListenersMayConnectAndDisconnectWhileItEmits) {
    Signal<> sig;
    std::vector<std::string> heard;
    // Captured by reference, because the id is only known once the second listener has been
    // connected below.
    int second = 0;
    sig.connect([&] {
        heard.push_back("a");
        sig.disconnect(second);  // not called in this emit any more
        sig.connect([&] { heard.push_back("late"); });  // heard from the next emit on
    });
    second = sig.connect([&] { heard.push_back("b"); });
    sig.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    sig.emit();
    // Only the "late" from the first emit is heard; the one connected during this emit waits for
    // the next. Disconnecting the id a second time has no effect.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "late"}));
}
