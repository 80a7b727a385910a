#pragma once
// Mixers with groups and exposed volume parameters in decibels (gain = 10^(dB/20)). A group's
// gain is its own volume times its parents' up to the mixer's master, and on through the group
// the mixer itself feeds (a mixer can output into another mixer's group).
// Owns the volume tree; it must not talk to the sound device (sources read their gain from it).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    std::string name;
    float volumeDb = 0.0f;
    AudioMixer* mixer = nullptr;
    AudioMixerGroup* parent = nullptr;  // null for the master group

    float gain() const;  // linear, the whole chain
};

class AudioMixer : public Object {
public:
    explicit AudioMixer(std::string name);

    std::string name;
    AudioMixerGroup* master() const { return groups_.front().get(); }
    // The group this mixer's master feeds (null: straight to the output).
    std::shared_ptr<AudioMixer> outputMixer;
    AudioMixerGroup* outputGroup = nullptr;

    AudioMixerGroup* addGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* findGroup(const std::string& name) const;
    // Binds an exposed parameter to a group's volume.
    void expose(const std::string& parameter, AudioMixerGroup* group);

    // False when no such parameter is exposed.
    bool SetFloat(const std::string& parameter, float dB);
    bool GetFloat(const std::string& parameter, float& dB) const;

    static float dbToGain(float dB);
    // lerp(-80, 0, v) for a volume v in [0, 1].
    static float volumeToDb(float v);

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, AudioMixerGroup*> exposed_;
};

}  // namespace eng
