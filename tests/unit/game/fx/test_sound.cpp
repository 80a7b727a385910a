/*
 * Plays named sounds through pooled audio sources and checks their number, pitch, length and mixer
 * routing. The fixture registers silent clips of known length, then builds the manager, the
 * container and the player, so that a sound's end can be timed on the simulated clock. Sources in
 * use are active children of the container, and finished ones go inactive until the next play
 * takes them.
 */
#include "FxFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Resources.h"
#include "game/fx/CPlayerSound.h"
#include "game/fx/CSoundManager.h"
#include "game/fx/SoundAutoDestroy.h"

namespace {
struct SoundFixture : FxFixture {
    CSoundManager* manager = nullptr;
    CPlayerSound* sound = nullptr;
    int setting = 1;
    eng::GameObject* container = nullptr;

    void SetUp() override {
        FxFixture::SetUp();
        eng::Resources::clearCache();
        eng::Resources::Add("Audio/build", eng::AudioClip::silent(0.5f));
        eng::Resources::Add("Audio/win", eng::AudioClip::silent(5.0f));
        eng::Resources::Add("Audio/power", eng::AudioClip::silent(1.0f));
        manager = eng::GameObject::create("sound")->addComponent<CSoundManager>();
        container = eng::GameObject::create("_soundContainer");
        sound = eng::GameObject::create("player")->addComponent<CPlayerSound>();
        // The lambda reads the member at each call, so a test can switch sound off and on after
        // setup just by changing it.
        sound->setupSound = [this] { return setting; };
        sound->InitUserSound(nullptr);
    }
    void TearDown() override {
        eng::Resources::clearCache();
        FxFixture::TearDown();
    }
    // Lists the sources now in use: passing false leaves out inactive objects, which is how
    // returned ones disappear, and the permanent power loop is filtered out.
    std::vector<eng::AudioSource*> played() {
        std::vector<eng::AudioSource*> out;
        for (auto* s : container->getComponentsInChildren<eng::AudioSource>(false))
            if (s != sound->powerSource.get()) out.push_back(s);
        return out;
    }
};
}  // namespace

TEST_F(SoundFixture, SoundOffCreatesNothingAndUnknownNamesAreIgnored) {
    setting = 0;
    sound->playSound("build", 1.2f);
    setting = 1;
    sound->playSound("nosuch", -1);
    sound->playSound("hitwall", -1);  // no clip shipped for it here
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(container->transform.childCount(), 1);  // only the power loop
}

TEST_F(SoundFixture, TwoBuildSoundsPlayOnTwoInstancesWithTheirOwnPitch) {
    sound->playSound("build", 1.1f);
    sound->playSound("build", 1.3f);
    auto srcs = played();
    ASSERT_EQ(srcs.size(), 2u);
    EXPECT_NE(srcs[0], srcs[1]);
    EXPECT_FLOAT_EQ(srcs[0]->pitch, 1.1f);
    EXPECT_FLOAT_EQ(srcs[1]->pitch, 1.3f);
    EXPECT_TRUE(srcs[0]->isPlaying() && srcs[1]->isPlaying());
    EXPECT_EQ(srcs[0]->outputAudioMixerGroup.get(), manager->soundeffect);
    // Both come back when done; the next plays reuse them, at the normal pitch when asked.
    runFor(1.0);
    EXPECT_TRUE(played().empty());
    sound->playSound("build", -1);
    auto again = played();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0] == srcs[0] || again[0] == srcs[1]);
    // A pitch of -1 asks for the normal one, so the 1.1 or 1.3 left from the earlier play must be
    // reset.
    EXPECT_FLOAT_EQ(again[0]->pitch, 1.0f);
}

TEST_F(SoundFixture, ALongSoundIsCutBackIntoThePoolAfterThreeSeconds) {
    sound->playSound("win", -1);
    auto srcs = played();
    ASSERT_EQ(srcs.size(), 1u);
    // The object is kept by pointer because played() stops listing it once it goes inactive.
    eng::GameObject* go = srcs[0]->gameObject();
    const double t0 = eng::Time::now;
    const double back = runUntil([&] { return !go->activeSelf(); }, 6.0);
    // The clip lasts 5 s, so only the 3 s limit can end it this early.
    EXPECT_NEAR(back - t0, 3.0, 0.12);
    EXPECT_FALSE(srcs[0]->isPlaying());
    frame();
    EXPECT_EQ(go->getComponent<SoundAutoDestroy>(), nullptr);
}

TEST_F(SoundFixture, VolumesAndRoutingGoThroughTheMixers) {
    eng::AudioSource* power = sound->powerSource.get();
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->loop);
    EXPECT_FALSE(power->isPlaying());
    power->Play();
    EXPECT_NEAR(power->effectiveGain(), 1.0f, 1e-5);
    manager->closeVol();
    // Closed means a gain of exactly zero, although -80 dB by formula would still leave 0.0001.
    EXPECT_FLOAT_EQ(power->effectiveGain(), 0.0f);
    float db = 0;
    ASSERT_TRUE(manager->mainMixer->GetFloat("mainVol", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    manager->openVol();
    manager->soundVol = 0.5f;
    // The slider is linear in decibels, not in loudness: -40 dB is a gain of 10^(-40/20) = 0.01.
    manager->setsoundVol();  // lerp(-80, 0, 0.5) = -40 dB
    EXPECT_NEAR(power->effectiveGain(), 0.01f, 1e-4);
    sound->StopPowerSound();
    EXPECT_FALSE(power->isPlaying());

    struct Case {
        int type;
        eng::AudioMixerGroup* group;
    } cases[] = {{20, manager->soundeffect}, {11, manager->backgroundSoundEffects}, {10, manager->backgroundMusic}};
    auto* src = eng::GameObject::create("music")->addComponent<eng::AudioSource>();
    for (const Case& c : cases) {
        manager->addSoundMixer(c.type, src);
        EXPECT_EQ(src->outputAudioMixerGroup.get(), c.group) << c.type;
    }
    // An unknown type changes nothing, so the source keeps the group from the last row of the
    // table.
    manager->addSoundMixer(99, src);
    EXPECT_EQ(src->outputAudioMixerGroup.get(), manager->backgroundMusic);
    // The scene check moves this source from the music group to the background effects.
    manager->checkSceneSound(src->gameObject());
    EXPECT_EQ(src->outputAudioMixerGroup.get(), manager->backgroundSoundEffects);
}
