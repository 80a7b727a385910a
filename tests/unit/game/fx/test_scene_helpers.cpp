/*
 * Runs small scene components over simulated time and checks both the middle and the end of their
 * effect: a camera shake, movers that head for a target, behaviours tied to animator states, and
 * particle scaling. Each test builds its objects in the fixture's scene, sets the component's
 * fields and then steps the clock. The middle checks matter because a component that did nothing
 * would pass some of the end checks.
 */
#include "FxFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/AnimatorFinish.h"
#include "game/fx/CameraShake.h"
#include "game/fx/MoveToTarget.h"
#include "game/fx/ParticleTarget.h"
#include "game/fx/TBAnimatorParmChange.h"

TEST_F(FxFixture, CameraShakeEndsExactlyWhereItStartedWithTheLightsRestored) {
    auto* l1 = eng::GameObject::create("light1")->addComponent<eng::Light>();
    auto* l2 = eng::GameObject::create("light2")->addComponent<eng::Light>();
    l1->intensity = 1.2f;
    l2->intensity = 0.4f;
    auto* camGo = eng::GameObject::create("Main Camera");
    camGo->transform.localPosition = {0.5f, 7.25f, -20.0f};
    camGo->addComponent<eng::Camera>();
    auto* shake = camGo->addComponent<CameraShake>();
    shake->light1 = l1;
    shake->light2 = l2;
    frame();
    shake->BeginShake();
    runFor(0.5);
    EXPECT_NE(camGo->transform.localPosition, glm::vec3(0.5f, 7.25f, -20.0f));
    EXPECT_LT(l1->intensity, 1.2f);
    // Light 2 dims in proportion to its own starting value, here to 0.4 * 0.75 = 0.3.
    EXPECT_NEAR(l2->intensity, 0.4f * 0.75f, 0.02f);
    shake->BeginShake();  // again mid-shake: the resting place stays the first one
    runFor(2.1);
    EXPECT_FALSE(shake->shaking());
    // Compared exactly, so the saved position has to be written back; undoing the offsets one by
    // one could leave a rounding error.
    EXPECT_EQ(camGo->transform.localPosition, glm::vec3(0.5f, 7.25f, -20.0f));
    EXPECT_FLOAT_EQ(l1->intensity, 1.2f);
    EXPECT_FLOAT_EQ(l2->intensity, 0.4f);
}

TEST_F(FxFixture, MoversReachTheirTargetsAfterTheDelay) {
    auto* target = eng::GameObject::create("counter");
    target->transform.localPosition = {10, 0, 0};
    auto* mover = eng::GameObject::create("diamond");
    mover->addComponent<MoveToTarget>()->targetTransform = target;
    auto* cloud = eng::GameObject::create("diamonds");
    auto* ps = cloud->addComponent<eng::ParticleSystem>();
    ps->startSpeed = 1.0f;
    // The lifetime must outlast the 6.4 s of this test, or no particles would be left to check.
    ps->startLifetime = 10.0f;
    ps->Emit(5);
    cloud->addComponent<ParticleTarget>()->targetTransform = target;
    runFor(1.4);
    // After 1.4 s the mover has not left the origin, so the delay is longer than that.
    EXPECT_EQ(mover->transform.position(), glm::vec3(0.0f));
    runFor(3.0);
    EXPECT_NEAR(mover->transform.position().x, 10.0f, 1e-3);
    EXPECT_EQ(ps->simulationSpace, eng::SimulationSpace::Custom);
    runFor(2.0);
    ASSERT_GT(ps->particleCount(), 0);
    // Positions are relative to the custom space, not the world: the target stands at x = 10, yet
    // particles that reached it lie near zero.
    for (const auto& p : ps->particles()) EXPECT_LT(glm::length(p.position), 0.05f);
}

TEST_F(FxFixture, StateBehavioursSetParametersAndHideOnLeaving) {
    auto ctl = std::make_shared<eng::AnimatorController>();
    ctl->addState("idle", 1.0f, true);
    auto& open = ctl->addState("open", 0.5f);
    open.tracks.push_back({eng::AnimTrack::Property::LocalScale, "", {{0.0f, glm::vec3(0)}, {0.5f, glm::vec3(1)}}});
    ctl->addState("done", 1.0f);
    // This transition can fire from whatever state is current while open equals 1. The behaviour
    // below sets open to 0 on entry, which keeps the state from being entered again and again.
    ctl->addTransition("Any", "open").conditions = {{"open", eng::AnimCondition::Op::Equals, 1}};
    auto& toDone = ctl->addTransition("open", "done");
    // With an exit time and no condition, the state is left once its 0.5 s clip has played.
    toDone.hasExitTime = true;

    auto* box = eng::GameObject::create("box");
    auto* anim = box->addComponent<eng::Animator>();
    anim->controller = ctl;
    auto* parm = anim->addBehaviour<TBAnimatorParmChange>("open");
    parm->IntEnter = {{"open", 0}, {"vs", 2}};
    parm->IntExit = {{"recover", 1}};
    anim->addBehaviour<AnimatorFinish>("open");

    frame();
    EXPECT_EQ(anim->currentStateName(), "idle");
    anim->SetInteger("open", 1);
    frame();
    EXPECT_EQ(anim->currentStateName(), "open");
    EXPECT_EQ(anim->GetInteger("open"), 0);
    EXPECT_EQ(anim->GetInteger("vs"), 2);
    runFor(0.25);
    // Halfway through the 0.5 s track the scale is halfway from 0 to 1.
    EXPECT_NEAR(box->transform.localScale.x, 0.5f, 0.05f);
    // The total is now 0.65 s, past the end of the clip, so the exit has run and AnimatorFinish
    // has hidden the box.
    runFor(0.4);
    EXPECT_FALSE(box->activeSelf());  // the state was left: the box hides
    box->setActive(true);
    frame();
    EXPECT_EQ(anim->currentStateName(), "idle");  // shown again, it starts over
}

// An effect in the shrunk world of the AR view emits particles shrunk with it, size and speed;
// back at scale 1 the next ones are full size again.
TEST_F(FxFixture, ParticlesFollowTheirEffectsSizeScale) {
    auto* go = eng::GameObject::create("paint");
    auto* ps = go->addComponent<eng::ParticleSystem>();
    ps->startSize = 0.5f;
    ps->startSpeed = 4.0f;
    ps->startLifetime = 10.0f;
    for (float scale : {0.02f, 1.0f}) {
        // Old particles are removed so that the count and the loop below see only those emitted at
        // this scale: size 0.5 * 0.02 = 0.01 and speed 4 * 0.02 = 0.08 in the first pass.
        ps->particles().clear();
        ps->sizeScale = scale;
        ps->Emit(3);
        ASSERT_EQ(ps->particleCount(), 3);
        for (const auto& p : ps->particles()) {
            EXPECT_FLOAT_EQ(p.size, 0.5f * scale);
            EXPECT_NEAR(glm::length(p.velocity), 4.0f * scale, 1e-4f);
        }
    }
}
