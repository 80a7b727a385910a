/*
 * Plays short sound effects by name and holds one looping source for the power sound.
 * InitUserSound has to run first: it stores the callback that says whether sound is on and turns
 * the clips into templates. playSound then takes an instance from the pool, or builds one when
 * there is no pool, and starts it under the sound container if one is found.
 */
#include "game/fx/CPlayerSound.h"

#include "engine/render/Resources.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/CSoundManager.h"
#include "game/fx/SoundAutoDestroy.h"

const std::map<std::string, std::string>& CPlayerSound::soundTable() {
    static const std::map<std::string, std::string> t = {
        {"build", "Audio/build"},          {"hitwall", "Audio/hitwall"},
        {"hitwall2", "Audio/hitwall2"},    {"dead", "Audio/dead"},
        {"revive", "Audio/revive"},        {"win", "Audio/win"},
        {"uiopen", "Audio/UI_open"},       {"uiclose", "Audio/UI_close"},
        {"wallbuild", "Audio/IceWallBuild"}, {"wallcrash", "Audio/IceWallCrash"},
        {"bombfly", "Audio/bomb_fly"},     {"getitem", "Audio/getitem"},
    };
    return t;
}

// The lambda holds its own copies of the name and the shared clip pointer, so the clip lives as
// long as the template can still build instances from it.
std::shared_ptr<GameTemplate> CPlayerSound::soundTemplate(const std::string& name,
                                                          std::shared_ptr<eng::AudioClip> clip) {
    if (!clip) return nullptr;
    return GameTemplate::make(name, [name, clip]() {
        eng::GameObject* go = eng::GameObject::create(name);
        auto* src = go->addComponent<eng::AudioSource>();
        src->playOnAwake = false;  // set before the clip: nothing plays while it is being built
        src->clip = clip;
        return go;
    });
}

eng::Transform* CPlayerSound::container() {
    // The search by name is repeated on each call until it succeeds; with no container, callers
    // leave their object where it is.
    if (!soundContainer)
        if (eng::GameObject* c = eng::GameObject::find("_soundContainer")) soundContainer = c;
    return soundContainer ? &soundContainer->transform : nullptr;
}

// On a repeated call the effect templates are rebuilt, while the first call's callback and an
// existing power source are kept.
void CPlayerSound::InitUserSound(std::function<int()> playerSound) {
    // Without it every effect would be refused as if sound were off.
    if (!setupSound) setupSound = playerSound ? std::move(playerSound) : [] { return 0; };
    sounds.clear();
    // A clip that comes back null leaves its name out of the map, and playSound then returns
    // silently for that name.
    for (const auto& [name, path] : soundTable())
        if (auto t = soundTemplate(name, eng::Resources::Load<eng::AudioClip>(path))) sounds[name] = t;

    powerTemplate = soundTemplate("power", eng::Resources::Load<eng::AudioClip>("Audio/power"));
    if (powerTemplate && !powerSource) {
        if (eng::GameObject* go = powerTemplate->Instantiate(glm::vec3(0), glm::quat(1, 0, 0, 0))) {
            if (eng::Transform* c = container()) go->transform.setParent(c, false);
            auto* src = go->getComponent<eng::AudioSource>();
            src->loop = true;
            if (CSoundManager::Instance) CSoundManager::Instance->SetEffectSoundMixer(src);
            powerSource = src;
        }
    }
}

void CPlayerSound::playSound(const std::string& name, float pitch) {
    // Asked at every play, so a changed setting counts from the next effect; any answer but 1
    // means silence.
    if (!setupSound || setupSound() != 1) return;
    auto it = sounds.find(name);
    if (it == sounds.end() || !it->second) return;
    const GameTemplate& tpl = *it->second;
    eng::GameObject* go = CEffectPools::Instance ? CEffectPools::Instance->CreateObject(tpl)
                                                 : tpl.Instantiate(glm::vec3(1.0f), glm::quat(1, 0, 0, 0));
    if (!go) return;
    if (eng::Transform* c = container()) go->transform.setParent(c);
    auto* src = go->getComponent<eng::AudioSource>();
    if (!src) return;
    src->playOnAwake = false;
    // A pooled instance keeps its last pitch; the normal pitch is asked for with -1.
    src->pitch = pitch > 0.0f ? pitch : 1.0f;
    if (CSoundManager::Instance) CSoundManager::Instance->SetEffectSoundMixer(src);
    auto* auto_ = go->addComponent<SoundAutoDestroy>();
    // The template's id is the key under which the pool keeps its free instances.
    auto_->ResGID = tpl.GID;
    src->Play();
}

void CPlayerSound::StopPowerSound() {
    if (eng::AudioSource* s = powerSource.get(); s && s->isPlaying()) s->Stop();
}
