#pragma once
// The game's named one-shot sounds: each play takes an instance of the sound's template from
// the effect pool, plays it once and lets SoundAutoDestroy put it back.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/fx/GameTemplate.h"

class CPlayerSound : public eng::Component {
public:
    // The player's sound setting (1 = on); the player object supplies it when it creates us.
    std::function<int()> setupSound;
    // Parent of played instances; "_soundContainer" of the main scene when not set.
    eng::Ref<eng::GameObject> soundContainer;

    std::map<std::string, std::shared_ptr<GameTemplate>> sounds;
    std::shared_ptr<GameTemplate> powerTemplate;
    eng::Ref<eng::AudioSource> powerSource;

    // Name passed to playSound -> resource under the resources folder.
    static const std::map<std::string, std::string>& soundTable();

    // `playerSound` reads the player's setting; one set before is kept, none at all reads "off".
    void InitUserSound(std::function<int()> playerSound);
    // pitch <= 0 plays at the normal pitch.
    void playSound(const std::string& name, float pitch);
    void StopPowerSound();

    // A template that builds one audio source playing `clip` (null: none).
    static std::shared_ptr<GameTemplate> soundTemplate(const std::string& name, std::shared_ptr<eng::AudioClip> clip);

private:
    eng::Transform* container();
};
