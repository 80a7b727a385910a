#pragma once
// A sound emitter on an object. Playback state follows the engine's real-time clock, so the
// game sees the same "is playing" with a sound card, with OpenAL's null device, or with no
// device at all (then it is silent).
// Owns the OpenAL device and its sources; a failing device must never fail the game.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    // Keeps the mixer (and so the group) alive while routed to it.
    std::shared_ptr<AudioMixer> outputMixer;

    void setOutput(const std::shared_ptr<AudioMixer>& mixer, AudioMixerGroup* group) {
        outputMixer = mixer;
        outputAudioMixerGroup = group;
    }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // volume x mixer chain, 0 when muted.
    float effectiveGain() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void syncDevice();
    void startDevice();

    bool playing_ = false;
    bool paused_ = false;
    bool waitingForClip_ = false;  // a loop asked to play before its clip was rendered
    double startedAt_ = 0.0;  // real-time clock
    double pausedAt_ = 0.0;
    unsigned alSource_ = 0;
    float lastGain_ = -1.0f, lastPitch_ = -1.0f;
};

namespace Audio {
// Opens the default device once; false (logged once) when there is none: the game goes silent.
bool init();
bool available();
void shutdown();
// What reached the device this run, for the dump: clips handed over as device buffers, plays
// started, and calls the device refused.
struct Stats {
    int buffers = 0, plays = 0, errors = 0;
    std::map<std::string, int> playsByClip;  // plays started, by clip name
};
const Stats& stats();
}  // namespace Audio

}  // namespace eng
