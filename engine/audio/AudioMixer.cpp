/*
 * Keeps volumes in decibels and turns them into one linear factor by multiplying along the chain
 * of groups. Nothing is cached, so a value stored through an exposed parameter counts at the next
 * gain() call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AudioMixer::dbToGain(float dB) {
    // Above the floor, -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives 10.
    if (dB <= -80.0f) return 0.0f;  // the mixer's floor is silence
    return std::pow(10.0f, dB / 20.0f);
}

// Even steps in decibels, not in loudness factor: 0.5 gives -40 dB, a gain of 0.01.
float AudioMixer::volumeToDb(float v) { return -80.0f + 80.0f * std::clamp(v, 0.0f, 1.0f); }

float AudioMixerGroup::gain() const {
    float g = 1.0f;
    const AudioMixerGroup* grp = this;
    // Bounded walk: a mis-wired mixer loop must not hang the game.
    for (int guard = 0; grp && guard < 64; ++guard) {
        g *= AudioMixer::dbToGain(grp->volumeDb);
        // Only a group without a parent passes on to the group its mixer feeds.
        if (grp->parent)
            grp = grp->parent;
        else
            grp = grp->mixer ? grp->mixer->outputGroup : nullptr;
    }
    return g;
}

AudioMixer::AudioMixer(std::string n) : name(std::move(n)) {
    auto m = std::make_unique<AudioMixerGroup>();
    m->name = "Master";
    m->mixer = this;
    // master() returns the first entry, so this group must stay at the front.
    groups_.push_back(std::move(m));
}

AudioMixerGroup* AudioMixer::addGroup(const std::string& n, AudioMixerGroup* parent) {
    auto g = std::make_unique<AudioMixerGroup>();
    g->name = n;
    g->mixer = this;
    g->parent = parent ? parent : master();
    groups_.push_back(std::move(g));
    // Stays valid as the vector grows, since each group has its own allocation.
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::findGroup(const std::string& n) const {
    for (auto& g : groups_)
        if (g->name == n) return g.get();
    return nullptr;
}

// Exposing a name again rebinds it. The group must not be null, as SetFloat and GetFloat use it
// unchecked.
void AudioMixer::expose(const std::string& parameter, AudioMixerGroup* group) { exposed_[parameter] = group; }

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    // NaN and both infinities become -80, which is silence.
    it->second->volumeDb = std::clamp(std::isfinite(dB) ? dB : -80.0f, -80.0f, 20.0f);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& dB) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    dB = it->second->volumeDb;
    return true;
}

}  // namespace eng
