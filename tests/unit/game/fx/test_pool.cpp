/*
 * Follows objects through the pool: a template builds one, the pool hands it out, and a direct
 * call or a timed component gives it back inactive for the next request. The tests tell reuse from
 * a new build by comparing pointers and by counting factory runs. Timed behaviour is driven by
 * stepping the fixture's clock, so the waits are simulated seconds with a small tolerance for
 * whole frames.
 */
#include "FxFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/fx/EffectAutoDestroy.h"
#include "game/fx/EffectAutoDisable.h"
#include "game/fx/EnableAutoDestroy.h"
#include "game/fx/TemplateList.h"

namespace {
// Counts factory runs across the whole file, so a test that relies on it must reset it first.
int g_built = 0;

GameTemplate plainTemplate() {
    return GameTemplate("fx", [] {
        ++g_built;
        return eng::GameObject::create("fx");
    });
}

// One non-looping burst whose particles live `life` seconds (looping: forever).
GameTemplate burstTemplate(float life, bool loop) {
    // The particle system sits on a child, so a component on the root has to look below itself to
    // learn when the effect is over. All eight particles come from the burst at time 0, as the
    // steady rate is zero.
    return GameTemplate("burst", [life, loop] {
        auto* go = eng::GameObject::create("burst");
        auto* child = eng::GameObject::create("sparks", &go->transform);
        auto* ps = child->addComponent<eng::ParticleSystem>();
        ps->loop = loop;
        ps->duration = 0.05f;
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 8}};
        ps->startLifetime = life;
        ps->Play();
        return go;
    });
}
}  // namespace

TEST_F(FxFixture, PoolReusesOldestFirstAndDestroysWhenClosed) {
    GameTemplate tpl = plainTemplate();
    g_built = 0;
    eng::GameObject* a = pools->CreateObject(tpl);
    eng::GameObject* b = pools->CreateObject(tpl, {2, 3, 4}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(g_built, 2);
    // Without a position the object is placed at (1, 1, 1), not at the origin.
    EXPECT_EQ(a->transform.position(), glm::vec3(1.0f));
    EXPECT_EQ(b->transform.position(), glm::vec3(2, 3, 4));

    pools->PutInPools(tpl.GID, a);
    pools->PutInPools(tpl.GID, b);
    pools->PutInPools(tpl.GID, a);  // a second return must not hand `a` out twice
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools->dictPools[tpl.GID]->freeCount(), 2);

    // The free list is first in, first out: a was returned before b, so a comes back first, moved
    // to the new position.
    eng::GameObject* first = pools->CreateObject(tpl, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(first, a);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform.position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(pools->CreateObject(tpl), b);
    EXPECT_EQ(g_built, 2);
    // Both free objects are in use again, so this request has to run the factory a third time.
    EXPECT_NE(pools->CreateObject(tpl), a);
    EXPECT_EQ(g_built, 3);

    // Once the pool is closed, a returned object is destroyed instead of kept; the Ref turns false
    // when that has happened, which is checked after a frame.
    pools->isOpen = false;
    eng::Ref<eng::GameObject> gone(a);
    pools->PutInPools(tpl.GID, a);
    frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(pools->GetTransFormFromPools(tpl.GID), nullptr);
}

TEST_F(FxFixture, PooledObjectsDestroyedElsewhereDropOutOfThePool) {
    GameTemplate tpl = plainTemplate();
    eng::GameObject* a = pools->CreateObject(tpl);
    pools->PutInPools(tpl.GID, a);
    // The pool still lists this object when it is destroyed from outside, and must skip it rather
    // than hand out a dead pointer.
    eng::GameObject::destroy(a);
    frame();
    EXPECT_EQ(pools->GetTransFormFromPools(tpl.GID), nullptr);
}

TEST_F(FxFixture, FreeCountIsTakenOnceReturnsPause) {
    GameTemplate tpl = plainTemplate();
    pools->showNumber = true;
    eng::GameObject* made[3];
    for (auto*& m : made) m = pools->CreateObject(tpl);
    for (auto* m : made) pools->PutInPools(tpl.GID, m);
    runFor(0.6);
    EXPECT_EQ(pools->allNumber, 0);  // less than 1 s since the last return
    runFor(1.0);
    EXPECT_EQ(pools->allNumber, 3);
}

TEST_F(FxFixture, EffectReturnsWhenItsParticlesEndOrAtTheDeadline) {
    struct Case {
        float life;
        bool loop;
        double expected;
    } cases[] = {{1.0f, false, 1.05}, {30.0f, true, 3.0}};
    // The burst ends by itself after 0.05 s of emission plus 1 s of particle life, 1.05 s in all.
    // The looping one would never end, so the 3 s deadline returns it.
    for (const Case& c : cases) {
        GameTemplate tpl = burstTemplate(c.life, c.loop);
        eng::GameObject* fx = pools->CreateObject(tpl);
        // Added for each use, because the component is taken off again when the effect returns to
        // the pool.
        auto* ad = fx->addComponent<EffectAutoDestroy>();
        ad->ResGID = tpl.GID;
        ad->PutInPools = true;
        const double t0 = eng::Time::now;
        const double back = runUntil([&] { return !fx->activeSelf(); }, 10.0);
        ASSERT_GT(back, 0.0) << c.life;
        EXPECT_NEAR(back - t0, c.expected, 0.12) << c.life;
        frame();
        EXPECT_EQ(fx->getComponent<EffectAutoDestroy>(), nullptr);  // removed on return
        EXPECT_EQ(pools->CreateObject(tpl), fx);
        // Shown again, its particles play again.
        EXPECT_TRUE(fx->getComponentInChildren<eng::ParticleSystem>()->IsAlive());
    }
}

TEST_F(FxFixture, UnpooledEffectIsDestroyedAndDoItNowFinishesAtOnce) {
    GameTemplate tpl = burstTemplate(0.5f, false);
    eng::Ref<eng::GameObject> fx(pools->CreateObject(tpl));
    fx->addComponent<EffectAutoDestroy>()->ResGID = tpl.GID;  // PutInPools stays false
    EXPECT_GT(runUntil([&] { return !fx; }, 2.0), 0.0);

    eng::GameObject* now = pools->CreateObject(tpl);
    auto* ad = now->addComponent<EffectAutoDestroy>();
    ad->PutInPools = true;
    ad->ResGID = tpl.GID;
    frame();
    ad->DoItNow();
    // Checked without another frame: DoItNow has to finish within the call.
    EXPECT_FALSE(now->activeSelf());
}

TEST_F(FxFixture, AutoDisableHidesEachTimeShownAndEnableAutoDestroyReturns) {
    GameTemplate tpl = burstTemplate(0.5f, false);
    eng::GameObject* fx = tpl.Instantiate({0, 0, 0}, glm::quat(1, 0, 0, 0));
    fx->addComponent<EffectAutoDisable>();
    // The second round proves that the timer starts again on being shown; the wait is 0.05 + 0.5 =
    // 0.55 s.
    for (int round = 0; round < 2; ++round) {
        const double t0 = eng::Time::now;
        const double hidden = runUntil([&] { return !fx->activeSelf(); }, 3.0);
        EXPECT_NEAR(hidden - t0, 0.55, 0.12);
        fx->setActive(true);
    }

    GameTemplate plain = plainTemplate();
    eng::GameObject* toast = pools->CreateObject(plain);
    toast->addComponent<EnableAutoDestroy>()->ResGID = plain.GID;
    for (int round = 0; round < 2; ++round) {
        const double t0 = eng::Time::now;
        EXPECT_NEAR(runUntil([&] { return !toast->activeSelf(); }, 1.0) - t0, 0.1, 0.02);
        // Getting the same object back also shows it again, which starts the 0.1 s wait of the
        // next round with the component still attached.
        EXPECT_EQ(pools->CreateObject(plain), toast);
    }
}

TEST_F(FxFixture, TemplateListTakesRegisteredFactories) {
    // The factories are registered before the component exists, since its fields are checked right
    // after it is added. The name freeze1 fills slot 1 of freeze.
    TemplateList::Register("bullet", [] { return eng::GameObject::create("bullet"); });
    TemplateList::Register("freeze1", [] { return eng::GameObject::create("ice"); });
    TemplateList::Register("Island/holder", [] { return eng::GameObject::create("holder"); });
    auto* list = eng::GameObject::create("templates")->addComponent<TemplateList>();
    EXPECT_EQ(TemplateList::inst, list);
    ASSERT_TRUE(list->bullet);
    ASSERT_TRUE(list->freeze[1]);
    EXPECT_EQ(list->get("Island/holder")->Instantiate({}, {1, 0, 0, 0})->name, "holder");
    EXPECT_NE(list->bullet->GID, list->freeze[1]->GID);
    // The registry is static, so entries left behind would be seen by later tests.
    for (const char* id : {"bullet", "freeze1", "Island/holder"}) TemplateList::Unregister(id);
}
