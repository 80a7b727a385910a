/*
 * Builds a small tree of mixers and assigns sources to its groups. Music and sound both feed the
 * main mixer, so a source is scaled by its group, then its mixer's master, then the main master.
 * awake() has to come before the volume methods, which use the mixers without a null check, and
 * before routing, which does nothing while the groups are null.
 */
#include "game/fx/CSoundManager.h"

void CSoundManager::buildDefaultMixers() {
    mainMixer = std::make_shared<eng::AudioMixer>("main");
    mainMixer->expose("mainVol", mainMixer->master());

    musicMixer = std::make_shared<eng::AudioMixer>("music");
    musicMixer->outputMixer = mainMixer;
    musicMixer->outputGroup = mainMixer->master();
    // Two levels are exposed: musicMasterVol acts on the whole music mixer, musicVol on the
    // backgroundMusic group alone.
    musicMixer->expose("musicMasterVol", musicMixer->master());
    backgroundMusic = musicMixer->addGroup("backgroundMusic");
    musicMixer->expose("musicVol", backgroundMusic);

    soundMixer = std::make_shared<eng::AudioMixer>("sound");
    soundMixer->outputMixer = mainMixer;
    soundMixer->outputGroup = mainMixer->master();
    soundMixer->expose("soundMasterVol", soundMixer->master());
    backgroundSoundEffects = soundMixer->addGroup("backgroundSoundEffects");
    soundeffect = soundMixer->addGroup("soundeffect");
    // soundVol sits on soundeffect only, so setsoundVol leaves backgroundSoundEffects unchanged;
    // soundMasterVol covers both.
    soundMixer->expose("soundVol", soundeffect);
}

void CSoundManager::awake() {
    Instance = this;
    // If even one mixer is absent, all three are rebuilt together with their groups, so that they
    // are linked to each other.
    if (!mainMixer || !musicMixer || !soundMixer) buildDefaultMixers();
    mainMixer->SetFloat("mainVol", eng::AudioMixer::volumeToDb(mainVol));
    musicMixer->SetFloat("musicMasterVol", eng::AudioMixer::volumeToDb(musicVol));
    soundMixer->SetFloat("soundMasterVol", eng::AudioMixer::volumeToDb(soundVol));
}

void CSoundManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CSoundManager::openVol() {
    mainVol = 1.0f;
    // 0 dB is unchanged gain. mainVol is updated along with it, so a later setmainVol() writes the
    // matching level.
    mainMixer->SetFloat("mainVol", 0.0f);
}

void CSoundManager::closeVol() {
    mainVol = 0.0f;
    mainMixer->SetFloat("mainVol", -80.0f);
}

void CSoundManager::route(eng::AudioSource* source, eng::AudioMixerGroup* group) {
    if (!source || !group) return;
    // The group knows its mixer only by raw pointer, while setOutput is given the shared one;
    // comparing pointers finds the owner. A group of neither sub-mixer is paired with mainMixer.
    source->setOutput(group->mixer == soundMixer.get() ? soundMixer
                      : group->mixer == musicMixer.get() ? musicMixer
                                                         : mainMixer,
                      group);
}

void CSoundManager::SetEffectSoundMixer(eng::AudioSource* s) { route(s, soundeffect); }
// UI sounds share the group of the effects, so one volume governs both.
void CSoundManager::SetUISoundMixer(eng::AudioSource* s) { route(s, soundeffect); }
void CSoundManager::SetSceneSoundMixer(eng::AudioSource* s) { route(s, backgroundSoundEffects); }
void CSoundManager::SetSceneMusicMixer(eng::AudioSource* s) { route(s, backgroundMusic); }

void CSoundManager::addSoundMixer(int type, eng::AudioSource* s) {
    switch (type) {
    case 20: route(s, soundeffect); break;
    case 11: route(s, backgroundSoundEffects); break;
    case 10: route(s, backgroundMusic); break;
    // Other types leave the source's output as it was.
    default: break;
    }
}

void CSoundManager::checkSceneSound(eng::GameObject* object) {
    if (!object) return;
    // Every source found under the object goes to this group, whatever it was routed to before.
    for (auto* s : object->getComponentsInChildren<eng::AudioSource>(true)) route(s, backgroundSoundEffects);
}

// Volumes are 0..1 like everywhere else in the manager: written in decibels, since a raw 0
// on a decibel parameter would be full volume.
void CSoundManager::setmainVol() { mainMixer->SetFloat("mainVol", eng::AudioMixer::volumeToDb(mainVol)); }
// Changes the group's level only; the mixer-wide musicMasterVol keeps what awake() wrote.
void CSoundManager::setmusicVol() { musicMixer->SetFloat("musicVol", eng::AudioMixer::volumeToDb(musicVol)); }
void CSoundManager::setsoundVol() { soundMixer->SetFloat("soundVol", eng::AudioMixer::volumeToDb(soundVol)); }
