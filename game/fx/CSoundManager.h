#pragma once
// Owns the three mixers: switches all sound on or off and routes every audio source to one of
// the three groups (background music, background sound effects, sound effects).
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class CSoundManager : public eng::Component {
public:
    static inline CSoundManager* Instance = nullptr;

    std::shared_ptr<eng::AudioMixer> mainMixer, musicMixer, soundMixer;
    eng::AudioMixerGroup* backgroundMusic = nullptr;
    eng::AudioMixerGroup* backgroundSoundEffects = nullptr;
    eng::AudioMixerGroup* soundeffect = nullptr;
    float mainVol = 1.0f;
    float musicVol = 1.0f;
    float soundVol = 1.0f;

    void awake() override;
    void onDestroy() override;

    void openVol();
    void closeVol();
    void SetEffectSoundMixer(eng::AudioSource* source);
    void SetUISoundMixer(eng::AudioSource* source);
    void SetSceneSoundMixer(eng::AudioSource* source);
    void SetSceneMusicMixer(eng::AudioSource* source);
    void addSoundMixer(int type, eng::AudioSource* source);
    void checkSceneSound(eng::GameObject* object);
    void setmainVol();
    void setmusicVol();
    void setsoundVol();

    // The scene's mixer set-up when none was given: main <- music, main <- sound.
    void buildDefaultMixers();

private:
    void route(eng::AudioSource* source, eng::AudioMixerGroup* group);
};
