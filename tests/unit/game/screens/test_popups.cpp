/*
 * Tests the shared pop-ups (the yes/no question, floating messages, the item gain display),
 * drawing order, indexed part lists, UI scripts and picture loading. PopupTest loads the real
 * prefabs under a small canvas, and time moves only when a test advances it, so waits are counted
 * in frames of 1/60 s. A message goes from Fun::Msg, through the template held by TemplateList and
 * the pool in CEffectPools, to a parent on the canvas, so the message tests create those two
 * services first. The shown and waiting counts of msgBoxEffect belong to the class and not to one
 * message. The script tests feed text to a ScriptRunner and tick it until it ends or fails.
 */
#include <set>
#include <gtest/gtest.h>

#include "tests/unit/engine/ui/UiFixture.h"
#include "app/ScriptRunner.h"
#include "app/GameScript.h"
#include "app/LevelScript.h"
#include "app/UiScript.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Sprites.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/Fun.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/UIDepth.h"
#include "game/screens/UIGameObjList.h"
#include "game/screens/UIYesNo.h"
#include "game/screens/msgBoxEffect.h"

using namespace eng;
using namespace eng::ui;

namespace {

// The shared pop-ups from their prefab files, under a canvas with the HUD's message parent.
struct PopupTest : UiTest {
    std::string oldRes;
    GameObject* canvas = nullptr;
    // The base fixture is set up first, then the resources folder is switched to the real assets.
    // The prefab cache is cleared after the switch so that nothing loaded from the earlier folder
    // is used here.
    void SetUp() override {
        UiTest::SetUp();
        oldRes = Paths::resourcesFolder();
        Paths::setResourcesFolder(std::string(VP_SOURCE_DIR) + "/assets");
        Prefab::clearCache();
        vp::installUi();
        vp::registerUiScriptCommands();
        canvas = build(R"({ "name": "mainCanvas", "components": { "Canvas": {} }, "children": [
            { "name": "uiGameingCenter", "size": [10, 10] } ] })");
    }
    // The message handler, the resources folder and the prefab cache outlive the fixture, so each
    // is put back for the tests that follow.
    void TearDown() override {
        UiTest::TearDown();
        Fun::msgHandler = nullptr;
        Paths::setResourcesFolder(oldRes);
        Prefab::clearCache();
    }
    GameObject* load(const char* name) {
        GameObject* go = Prefab::instantiate(name, &canvas->transform);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // A tap is Down and then Up on the same part with the same pointer id. If the part is hidden,
    // the assertion leaves only this helper, and the calling test carries on with its failure
    // recorded.
    void tapPart(GameObject* root, const char* name) {
        GameObject* p = part(root, name);
        ASSERT_TRUE(p->activeInHierarchy()) << name;
        EventSystem::pointerOn(p, 7, PointerPhase::Down);
        EventSystem::pointerOn(p, 7, PointerPhase::Up);
    }
    static float x(GameObject* go) { return RectTransform::of(go)->anchoredPosition().x; }
    // Time moves first so that the updates see the new frame, and destroyed objects are removed
    // last, after both update passes. An object destroyed in a frame is therefore gone before the
    // next one begins.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Time::advance(1.0f / 60.0f);
            scene->update();
            scene->lateUpdate();
            scene->flushDestroyed();
        }
    }
};

}  // namespace

TEST_F(PopupTest, YesNoPlacesItsButtonsByCaption) {
    GameObject* root = load("uiYesno");
    auto* yn = root->getComponent<UIYesNo>();
    ASSERT_NE(yn, nullptr);
    struct Case {
        const char *ok, *no;
        bool okShown, noShown;
        float okX, noX;
    } cases[] = {{"OK", "Cancel", true, true, 205, -205}, {"OK", "", true, false, 0, 0}, {"", "No", false, true, 0, 0}};
    // Two buttons stand at 205 and -205, with OK on the positive side. One alone is centred at 0.
    // The same dialog is opened again for each case, so a position left from the case before would
    // show.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ok) + "/" + c.no);
        yn->OnShowMsg("Title", "Message", c.ok, [](const std::any&) { return std::string(); }, c.no, nullptr);
        EXPECT_TRUE(root->activeSelf());
        EXPECT_EQ(part(root, "bOkBut")->activeSelf(), c.okShown);
        EXPECT_EQ(part(root, "bNoBut")->activeSelf(), c.noShown);
        if (c.okShown) { EXPECT_FLOAT_EQ(x(part(root, "bOkBut")), c.okX); }
        if (c.noShown) { EXPECT_FLOAT_EQ(x(part(root, "bNoBut")), c.noX); }
        EXPECT_EQ(yn->tTitleName->text(), "Title");
        EXPECT_EQ(yn->tOkButText->text(), c.ok);
    }
}

TEST_F(PopupTest, YesNoOkWithAnAnswerStaysOpenAndNoClosesFirst) {
    GameObject* root = load("uiYesno");
    auto* yn = root->getComponent<UIYesNo>();
    int okCalls = 0;
    std::string answer = "Not enough diamonds";
    // This starts as the opposite of what the No function should see, so that a false further down
    // proves the function was called.
    bool openDuringNo = true;
    std::any seenParam;
    // The OK function's return value decides what follows: a text is shown as a warning and the
    // dialog stays open, and once the test clears the answer the next press closes it. The last
    // argument, 42, is handed to the function as its parameter.
    yn->OnShowMsg(
        "Buy", "Buy it?", "Buy",
        [&](const std::any& p) {
            ++okCalls;
            seenParam = p;
            return answer;
        },
        "Later", [&](const std::any&) { openDuringNo = root->activeSelf(); }, std::any(42));
    EXPECT_EQ(yn->tMsg->text(), "");
    tapPart(root, "bOkBut");
    EXPECT_EQ(okCalls, 1);
    EXPECT_EQ(std::any_cast<int>(seenParam), 42);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(yn->tMsg->text(), "Not enough diamonds");
    tapPart(root, "bOkBut");  // a second press asks again
    EXPECT_EQ(okCalls, 2);
    answer.clear();
    tapPart(root, "bOkBut");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(yn->tMsg->text(), "");

    // The dialog is opened again after closing itself, this time with no OK function and with a No
    // function that notes whether the dialog was still open when it ran.
    yn->OnShowMsg("t", "m", "OK", nullptr, "No", [&](const std::any&) { openDuringNo = root->activeSelf(); });
    tapPart(root, "bOkBut");  // no OK function: nothing happens
    EXPECT_TRUE(root->activeSelf());
    tapPart(root, "bNoBut");
    EXPECT_FALSE(openDuringNo);  // closed before the function ran
    EXPECT_FALSE(root->activeSelf());
    // Set back to true, because here the No function writes false only to show that it was called.
    openDuringNo = true;
    yn->OnShowMsg("t", "m", "OK", nullptr, "No", [&](const std::any&) { openDuringNo = false; });
    yn->OnWarningMsg("careful");
    tapPart(root, "bClosebtn");  // closing answers no: a caller waiting on the answer hears it
    EXPECT_FALSE(openDuringNo);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(yn->tMsg->text(), "");
}

TEST_F(PopupTest, TwoFloatingMessagesBothShowAndEachReturnsToThePool) {
    GameObject* services = GameObject::create("gameRoot");
    services->addComponent<CEffectPools>();
    services->addComponent<TemplateList>();
    ASSERT_TRUE(TemplateList::inst && TemplateList::inst->tishi);
    // The template's GID is the key of its pool, used below to look up how many instances have
    // come back.
    int gid = TemplateList::inst->tishi->GID;
    Fun::Msg("First");
    // A head start of three frames, so that the two messages cannot leave in the same frame and
    // the order checked below is definite.
    frames(3);
    // The second text is not ASCII and must reach the label unchanged.
    Fun::Msg("第二条消息");
    GameObject* center = part(canvas, "uiGameingCenter");
    std::vector<msgBoxEffect*> msgs;
    for (auto& ch : center->children())
        if (auto* m = ch->getComponent<msgBoxEffect>()) msgs.push_back(m);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_NE(msgs[0], msgs[1]);
    EXPECT_EQ(msgs[0]->desc->text(), "First");
    EXPECT_EQ(msgs[1]->desc->text(), "第二条消息");
    EXPECT_EQ(msgs[1]->ResGID, gid);
    // The newest message stands at height 300, whatever is already showing.
    EXPECT_EQ(msgs[1]->transform().localPosition, glm::vec3(0, 300, 0));
    // the pop: bigger after 0.1 s, back to rest by 0.2 s, still standing during stoptime
    frames(6);
    EXPECT_GT(msgs[1]->transform().localScale.x, 1.3f);
    frames(12);
    EXPECT_FLOAT_EQ(msgs[1]->transform().localScale.x, 1.0f);
    EXPECT_EQ(msgs[1]->transform().localPosition, glm::vec3(0, 300, 0));
    // the first one leaves first; then the second
    int firstGone = -1, secondGone = -1;
    // Each message is noted at the first frame that finds it inactive. The limit of 600 frames, 10
    // s, keeps a message that never leaves from hanging the test.
    for (int f = 0; f < 60 * 10 && secondGone < 0; ++f) {
        frames(1);
        if (firstGone < 0 && !msgs[0]->gameObject()->activeSelf()) firstGone = f;
        if (secondGone < 0 && !msgs[1]->gameObject()->activeSelf()) secondGone = f;
    }
    ASSERT_GE(firstGone, 0);
    ASSERT_GT(secondGone, firstGone);
    // A message goes back to the pool still in state 2 and partly faded, so reuse has to reset it.
    // The check on "Again" further down sees state 0.
    EXPECT_EQ(msgs[0]->stat, 2);
    EXPECT_LT(msgs[0]->canvasg->alpha, 1.0f);
    EXPECT_EQ(CEffectPools::Instance->dictPools[gid]->freeCount(), 2);
    // the next message reuses the oldest pooled one
    Fun::Msg("Again");
    EXPECT_TRUE(msgs[0]->gameObject()->activeSelf());
    EXPECT_EQ(msgs[0]->desc->text(), "Again");
    EXPECT_EQ(msgs[0]->stat, 0);
}

TEST_F(PopupTest, TenMessagesAtOnceStackWithoutOverlapAndAllReturnToThePool) {
    GameObject* services = GameObject::create("gameRoot");
    services->addComponent<CEffectPools>();
    services->addComponent<TemplateList>();
    int gid = TemplateList::inst->tishi->GID;
    // The texts run from +100 to +1000 and all differ, because repeating a text that is still
    // showing would restart that message instead of adding another.
    for (int i = 0; i < 10; ++i) Fun::Msg("Close call! +" + std::to_string(100 * (i + 1)));
    GameObject* center = part(canvas, "uiGameingCenter");
    std::set<std::string> seen;
    int worst = 0;
    // The loop runs until nothing is shown or waiting, with a limit of 20 s so that a stuck queue
    // fails the checks below instead of running forever.
    for (int f = 0; f < 60 * 20 && (msgBoxEffect::shownCount() > 0 || msgBoxEffect::waitingCount() > 0); ++f) {
        frames(1);
        // Boxes of the messages on screen, in canvas units, pops included.
        std::vector<std::pair<float, float>> spans;
        for (auto& ch : center->children()) {
            auto* m = ch->getComponent<msgBoxEffect>();
            // Messages in state 2 are on their way out and are left out of the overlap check.
            if (!m || !ch->activeSelf() || m->stat == 2) continue;
            seen.insert(m->desc->text());
            // The height is multiplied by the current scale, because a message in mid-pop covers
            // more room than its resting size.
            const float h = RectTransform::of(ch.get())->rect().size().y * ch->transform.localScale.y;
            spans.push_back({ch->transform.localPosition.y - h / 2, ch->transform.localPosition.y + h / 2});
        }
        worst = std::max(worst, int(spans.size()));
        // Sorted by lower edge, so it is enough to compare each box with the one just below it.
        // The 0.01 allows for rounding.
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            ASSERT_LE(spans[i - 1].second, spans[i].first + 0.01f) << "frame " << f;
    }
    // Equality checks both sides: the limit is never passed, and it is reached, so the messages do
    // stack.
    EXPECT_EQ(worst, msgBoxEffect::kMaxShown);
    EXPECT_EQ(seen.size(), 10u);  // every one was shown in its turn
    EXPECT_EQ(CEffectPools::Instance->dictPools[gid]->freeCount(), 10);
}

// A message on every shot (a bonus) arrives faster than messages leave: the queue keeps the
// newest, so the instances taken from the pool stay bounded however long the play.
TEST_F(PopupTest, AFloodOfMessagesKeepsOnlyTheNewestWaiting) {
    GameObject* services = GameObject::create("gameRoot");
    services->addComponent<CEffectPools>();
    services->addComponent<TemplateList>();
    const int gid = TemplateList::inst->tishi->GID;
    // Counted after the services exist, so the difference below holds only what the messages
    // added.
    const int before = GameObject::liveCount();
    // No frame runs between the calls, so nothing can leave and the queue has to drop messages.
    for (int i = 0; i < 200; ++i) Fun::Msg("Close call! +" + std::to_string(i));
    EXPECT_EQ(msgBoxEffect::shownCount(), msgBoxEffect::kMaxShown);
    EXPECT_EQ(msgBoxEffect::waitingCount(), msgBoxEffect::kMaxWaiting);
    const int instances = msgBoxEffect::kMaxShown + msgBoxEffect::kMaxWaiting + 1;  // one dropped, back in the pool
    // An upper bound that allows eight objects for each message instance. Without a limit on the
    // queue, 200 messages would need 200 instances.
    EXPECT_LE(GameObject::liveCount() - before, instances * 8);
    std::set<std::string> seen;
    GameObject* center = part(canvas, "uiGameingCenter");
    for (int f = 0; f < 60 * 30 && (msgBoxEffect::shownCount() > 0 || msgBoxEffect::waitingCount() > 0); ++f) {
        frames(1);
        for (auto& ch : center->children())
            if (auto* m = ch->getComponent<msgBoxEffect>(); m && ch->activeSelf() && m->stat != 2) seen.insert(m->desc->text());
    }
    // The messages shown are the first kMaxShown, which were already on screen, and the last
    // kMaxWaiting. Number 199 is the newest and must survive. Number 100 was neither early enough
    // to be on screen nor late enough to stay in the queue.
    EXPECT_TRUE(seen.count("Close call! +199")) << "the newest message was dropped";
    EXPECT_FALSE(seen.count("Close call! +100")) << "a stale message was still shown";
    EXPECT_EQ(int(seen.size()), msgBoxEffect::kMaxShown + msgBoxEffect::kMaxWaiting);
    EXPECT_LE(CEffectPools::Instance->dictPools[gid]->freeCount(), instances);
}

TEST_F(PopupTest, ItemGainPlacesOneCentredAndThreeInATriangle) {
    GameObject* root = load("uiItemEffectCon");
    auto* con = root->getComponent<AddItemEffectCon>();
    // No frame runs in this test, so items removed by a later call are still children and only
    // marked for destruction. They must be skipped, or the counts would include the previous set.
    auto items = [&] {
        std::vector<GameObject*> out;
        for (auto& ch : part(root, "oList")->children())
            if (!ch->pendingDestroy()) out.push_back(ch.get());
        return out;
    };
    con->OnStartEffect({{"zs", "+50"}}, 0, false);
    EXPECT_FALSE(root->activeSelf());  // not shown when asked not to

    // The same item as before, but now with the last argument true, so the display opens. A single
    // item sits in the centre.
    con->OnStartEffect({{"zs", "+50"}}, 0, true);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->transform.localPosition, glm::vec3(0, 0, 0));
    EXPECT_EQ(findPart(items()[0], "num")->getComponent<Text>()->text(), "+50");
    EXPECT_TRUE(part(root, "oBG")->activeSelf());

    // The first item is at the top, and the second and third are below it to the left and right.
    con->OnStartEffect({{"icon_bomb_1", "+1"}, {"jinzhi", "+2"}, {"icon_freeze_3", "+3"}}, 0, true);
    auto three = items();
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0]->transform.localPosition, glm::vec3(0, 200, 0));
    EXPECT_EQ(three[1]->transform.localPosition, glm::vec3(-150, -50, 0));
    EXPECT_EQ(three[2]->transform.localPosition, glm::vec3(150, -50, 0));
    // The "jinzhi" picture is set to 250 by 250, while the bomb icon must not be given that size.
    EXPECT_EQ(RectTransform::of(findPart(three[1], "itemimage"))->size(), glm::vec2(250, 250));
    EXPECT_NE(RectTransform::of(findPart(three[0], "itemimage"))->size(), glm::vec2(250, 250));

    // any other count stays on screen: two side by side
    auto two = con->positionsFor(2);
    EXPECT_EQ(two[0], glm::vec3(-150, 0, 0));
    EXPECT_EQ(two[1], glm::vec3(150, 0, 0));

    // Tapping the background ends the display: the items go, and both the background and the
    // overlay are hidden.
    tapPart(root, "oBG");
    EXPECT_TRUE(items().empty());
    EXPECT_FALSE(part(root, "oBG")->activeSelf());
    EXPECT_FALSE(part(root, "oOverlay")->activeSelf());
}

TEST_F(PopupTest, DepthAndIndexedPartList) {
    // The two 300 by 300 images both cover the tested point, so only the drawing order decides
    // which one is hit. Canvas A has order 5 and wins at first.
    GameObject* a = build(R"({ "name": "A", "components": { "Canvas": { "sortingOrder": 5 } }, "children": [
        { "name": "front", "size": [300, 300], "components": { "Image": {} } } ] })");
    GameObject* b = build(R"({ "name": "B", "components": { "Canvas": {} }, "children": [
        { "name": "raised", "size": [300, 300], "components": { "Image": {}, "UIDepth": { "order": 1 } } },
        { "name": "list", "components": { "UIGameObjList": { "gameobjs": ["raised", "nosuch"] } } } ] })");
    EXPECT_EQ(Layout::raycast({540, 960})->gameObject()->name, "front");
    // Order 9 lifts this one part above canvas A's 5, although its own canvas B was not changed.
    part(b, "raised")->getComponent<UIDepth>()->SetUIDepth(9, true);
    EXPECT_EQ(Layout::raycast({540, 960})->gameObject()->name, "raised");
    (void)a;

    // A name that matches no part keeps its slot as null, so the indexes after it would not shift.
    // Reading outside the list, below or above, gives null as well.
    auto* l = part(b, "list")->getComponent<UIGameObjList>();
    EXPECT_EQ(l->Get_GameObj(0), part(b, "raised"));
    EXPECT_EQ(l->Get_GameObj(1), nullptr);  // named part missing
    EXPECT_EQ(l->Get_GameObj(2), nullptr);  // past the end
    EXPECT_EQ(l->Get_GameObj(-1), nullptr);
    // Writing past the end must not grow the list. Index 1 does exist, although it holds null, so
    // the write after this one is accepted.
    l->Set_GameObj(5, part(b, "list"));  // ignored
    EXPECT_EQ(l->gameobjs.size(), 2u);
    l->Set_GameObj(1, part(b, "list"));
    EXPECT_EQ(l->Get_GameObj(1), part(b, "list"));
}

TEST_F(PopupTest, ScriptPressReleaseAndTapByPartName) {
    GameObject* hud = build(R"({ "name": "HUD", "components": { "Canvas": {} }, "children": [
        { "name": "uiGameingCenterBack", "anchor": "stretch", "components": { "Image": { "color": "#00000000" } } },
        { "name": "btnBeginNext", "active": false, "components": { "Image": {}, "Button": {} } } ] })");
    // The listeners record the order of the events, which shows that press plus release gives the
    // same down, up, click as one tap.
    std::vector<std::string> seen;
    auto* l = EventTriggerListener::Get(part(hud, "uiGameingCenterBack"));
    l->onDown = [&](GameObject*) { seen.push_back("down"); };
    l->onUp = [&](GameObject*) { seen.push_back("up"); };
    l->onClick = [&](GameObject*) { seen.push_back("click"); };
    vp::ScriptRunner run;
    // The third line finds the part by its path instead of by name alone. The fourth aims at an
    // inactive button, so it must fail and add nothing to the recorded events, which leaves six.
    run.loadText("press uiGameingCenterBack\nrelease uiGameingCenterBack\ntap HUD/uiGameingCenterBack\ntap btnBeginNext\n");
    // tick returns true while there is more to run. The limit of 20 keeps a script that never ends
    // from hanging the test, and time and the frame count are moved by hand between ticks.
    for (int i = 0; i < 20 && run.tick(); ++i) Time::advance(1.0f / 60.0f), ++Time::frameCount;
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
    ASSERT_TRUE(run.failed());
    EXPECT_EQ(run.error(), "script line 4 (tap): UI part \"btnBeginNext\" is hidden");

    // The state dump must name the visible HUD part among its screens.
    nlohmann::ordered_json dump = vp::ScriptRunner::dumpJson();
    ASSERT_TRUE(dump.contains("screens"));
    bool listed = false;
    for (auto& s : dump["screens"]) listed = listed || s["name"] == "uiGameingCenterBack";
    EXPECT_TRUE(listed);
}

// Script lines with numbers no wait can use, a byte-order mark, a part pressed twice: each
// either runs or fails on its own line, never hangs or leaves a finger down.
TEST_F(PopupTest, HostileScriptLinesFailOnTheirLine) {
    // The cases use more commands than the UI ones registered in SetUp, such as wait-level and
    // itemgain, so the other two sets are added here.
    vp::registerGameScriptCommands();
    vp::registerLevelScriptCommands();
    build(R"({ "name": "HUD", "components": { "Canvas": {} }, "children": [
        { "name": "uiGameingCenterBack", "anchor": "stretch", "components": { "Image": { "color": "#00000000" } } } ] })");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait inf", "script line 1 (wait): usage: wait SECONDS: SECONDS \"inf\" is not a number of seconds"},
        {"wait nan", "script line 1 (wait): usage: wait SECONDS: SECONDS \"nan\" is not a number of seconds"},
        {"wait -1", "script line 1 (wait): usage: wait SECONDS: SECONDS \"-1\" is not a number of seconds"},
        {"frames 1e30", "script line 1 (frames): usage: frames N: N \"1e30\" is not a whole number"},
        {"frames", "script line 1 (frames): usage: frames N: N is missing"},
        {"wait 1 2", "script line 1 (wait): usage: wait SECONDS: too many arguments (\"2\")"},
        {"wait-level finished 1 nan",
         "script line 1 (wait-level): usage: wait-level finished|iNext|lastFailStat VALUE [TIMEOUT]: TIMEOUT \"nan\" is not a number of seconds"},
        {"wait-level finished 99999999999", "script line 1 (wait-level): usage: wait-level finished|iNext|lastFailStat VALUE [TIMEOUT]: VALUE \"99999999999\" is not a whole number"},
        {"wait-level done 1", "script line 1 (wait-level): usage: wait-level finished|iNext|lastFailStat VALUE [TIMEOUT]: \"done\" is not one of finished|iNext|lastFailStat"},
        {"wait-loaded inf", "script line 1 (wait-loaded): usage: wait-loaded [TIMEOUT]: TIMEOUT \"inf\" is not a number of seconds"},
        // A word where a time-out goes is a usage error on its line, not a wait that times out.
        {"wait 0\nwait-loaded soon", "script line 2 (wait-loaded): usage: wait-loaded [TIMEOUT]: TIMEOUT \"soon\" is not a number of seconds"},
        {"wait-loaded 0.05", "script line 1 (wait-loaded): timed out waiting for the end of loading"},
        {"itemgain 0 zs +50 icon_bomb_1", "script line 1 (itemgain): usage: itemgain KIND NAME COUNT [NAME COUNT ...]: NAME COUNT ... takes its words in groups of 2"},
        {"frobnicate 1", "script line 1 (frobnicate): unknown command"},
        {"\xEF\xBB\xBFwait 0\nquit", ""},
        {"press uiGameingCenterBack\npress uiGameingCenterBack",
         "script line 2 (press): UI part \"uiGameingCenterBack\" is already pressed; release it first"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        vp::ScriptRunner run;
        run.loadText(text);
        // Twenty ticks cover about a third of a second, well past the 0.05 s time-out of the
        // wait-loaded case, so that case ends by timing out and not by reaching the limit.
        for (int i = 0; i < 20 && run.tick(); ++i) Time::advance(1.0f / 60.0f), ++Time::frameCount;
        EXPECT_EQ(run.failed(), !error.empty());
        // Only the beginning of the error is compared, so further text after the expected part
        // does not fail the case.
        EXPECT_EQ(run.error().substr(0, error.size()), error);
    }
    // The last case pressed the part once with success before its second press failed, so the part
    // is still held. A separate script releases it, which also shows that a hold outlives the
    // runner that made it.
    vp::ScriptRunner lift;
    lift.loadText("release uiGameingCenterBack");
    while (lift.tick()) Time::advance(1.0f / 60.0f), ++Time::frameCount;
    EXPECT_FALSE(lift.failed()) << lift.error();
}

// The placeholder starts 4 wide and the picture is 3 by 2, so the width tells which of them the
// texture holds. The picture needs 3 * 2 * 4 = 24 bytes, four for each pixel.
TEST_F(UiTest, PlaceholderTakesALoadedPicture) {
    auto tex = makePlaceholderTexture();
    EXPECT_EQ(tex->width(), 4);
    eng::Image img;
    img.width = 3;
    img.height = 2;
    img.rgba.assign(3 * 2 * 4, 200);
    std::string png;
    // The picture is encoded in memory, so the test needs no file on disk.
    ASSERT_TRUE(encodePng(img, png));
    // The version is read before loading, because it has to grow when the pixels are replaced.
    unsigned v = tex->version();
    EXPECT_TRUE(loadImageInto(*tex, png));
    EXPECT_EQ(tex->width(), 3);
    EXPECT_GT(tex->version(), v);  // the backend uploads it again
    EXPECT_FALSE(loadImageInto(*tex, "not a png"));
    EXPECT_EQ(tex->width(), 3);  // a bad file leaves the last picture
}

// The same text again while it shows starts that message over instead of stacking a copy; away
// from the HUD a different text waits for the shown one; a level going on takes its messages away.
TEST_F(PopupTest, MessagesRepeatInPlaceShowOneAtATimeOffTheHudAndClearWithTheLevel) {
    GameObject* services = GameObject::create("gameRoot");
    services->addComponent<CEffectPools>();
    services->addComponent<TemplateList>();
    GameObject* center = part(canvas, "uiGameingCenter");
    Fun::Msg("Not enough diamonds");
    // After 50 frames, about 0.8 s, the message has long finished its pop, so finding it in state
    // 0 further down can only come from a restart.
    frames(50);
    Fun::Msg("Not enough diamonds");
    EXPECT_EQ(msgBoxEffect::shownCount(), 1);
    EXPECT_EQ(msgBoxEffect::waitingCount(), 0);
    msgBoxEffect* m = nullptr;
    // Only an active message is taken, as pooled ones may stay under the same parent while
    // inactive.
    for (auto& ch : center->children())
        if (auto* x = ch->getComponent<msgBoxEffect>(); x && ch->activeSelf()) m = x;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->stat, 0);  // popping again from the start
    EXPECT_EQ(m->transform().localPosition, glm::vec3(0, 300, 0));
    Fun::Msg("Close call! +100");
    EXPECT_EQ(msgBoxEffect::shownCount(), 2);  // in the HUD two different ones stack
    // Both messages go back to the pool in this one call, without waiting for their leaving
    // animation.
    msgBoxEffect::ClearUnder(center);
    EXPECT_EQ(msgBoxEffect::shownCount(), 0);
    EXPECT_EQ(CEffectPools::Instance->dictPools[TemplateList::inst->tishi->GID]->freeCount(), 2);

    // With the HUD centre off only one message may show, so the second text has to wait. Sending
    // the first text again restarts the shown one and adds nothing to the queue.
    center->setActive(false);
    Fun::Msg("Not enough diamonds");
    Fun::Msg("Coming soon!");
    EXPECT_EQ(msgBoxEffect::shownCount(), 1);
    EXPECT_EQ(msgBoxEffect::waitingCount(), 1);
    Fun::Msg("Not enough diamonds");
    EXPECT_EQ(msgBoxEffect::shownCount(), 1);
    EXPECT_EQ(msgBoxEffect::waitingCount(), 1);
}

TEST_F(PopupTest, MessagesStillShowWhileTheHudIsHidden) {
    GameObject* services = GameObject::create("gameRoot");
    services->addComponent<CEffectPools>();
    services->addComponent<TemplateList>();
    // Anything placed under an inactive parent cannot be seen, so the message has to find another
    // parent.
    part(canvas, "uiGameingCenter")->setActive(false);
    Fun::Msg("Not enough diamonds");
    msgBoxEffect* m = nullptr;
    // If the canvas has no such anchor, or no message sits under it, m stays null and the
    // assertion below reports it.
    if (eng::Transform* anchor = canvas->transform.find("MessageAnchor"))
        for (auto& ch : anchor->gameObject()->children())
            if (auto* x = ch->getComponent<msgBoxEffect>()) m = x;
    ASSERT_NE(m, nullptr);  // on the canvas's message anchor
    // Active in the hierarchy means that all its parents are active too, so the message can really
    // be seen.
    EXPECT_TRUE(m->gameObject()->activeInHierarchy());
}
