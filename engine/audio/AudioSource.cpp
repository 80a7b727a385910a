/*
 * Plays clips through OpenAL while keeping the playback state on the engine's clock, so answers
 * about playing and position do not come from the device. Play() records the start time and calls
 * startDevice(), which opens the device on first use, uploads the clip through bufferFor() and
 * starts an AL source. update() starts loops whose clip has finished rendering, marks ended sounds
 * as stopped and pushes gain, pitch and looping through syncDevice(). Device, context and counters
 * are shared by all sources.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace Audio {
namespace {
ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
bool g_tried = false;
Stats g_stats;
}  // namespace

const Stats& stats() { return g_stats; }

bool init() {
    // One attempt per run: g_tried stays set after a failure and after shutdown(), so later
    // callers, including the cleanup code below, get false instead of a reopened device.
    if (g_tried) return g_context != nullptr;
    g_tried = true;
    g_device = alcOpenDevice(nullptr);
    // No effect sends: the game uses no reverb or echo, and each voice's sends cost the device
    // about 0.75 MB of mixing state.
#if defined(ALC_MAX_AUXILIARY_SENDS)
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
    const ALCint* attributes = nullptr;  // the browser's device has no sends
#endif
    if (g_device) g_context = alcCreateContext(g_device, attributes);
    if (!g_context || !alcMakeContextCurrent(g_context)) {
        if (g_context) alcDestroyContext(g_context);
        if (g_device) alcCloseDevice(g_device);
        g_context = nullptr;
        g_device = nullptr;
        Log::warning("audio: no output device, sound is off");
        return false;
    }
    std::atexit(shutdown);
    return true;
}

bool available() { return init(); }

void shutdown() {
    if (g_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(g_context);
        alcCloseDevice(g_device);
    }
    g_context = nullptr;
    g_device = nullptr;
}
}  // namespace Audio

namespace {
ALuint bufferFor(AudioClip& clip) {
    if (clip.buffer) return *static_cast<ALuint*>(clip.buffer.get());
    if (std::string why; !clip.decode(&why)) {
        ++Audio::g_stats.errors;
        Log::warning("audio: the clip " + clip.name + " does not read (" + why + ")");
        return 0;
    }
    ALuint b = 0;
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) {
        ++Audio::g_stats.errors;
        return 0;
    }
    alBufferData(b, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.frequency);
    if (alGetError() != AL_NO_ERROR) {
        ++Audio::g_stats.errors;
        Log::warning("audio: the device refused the clip " + clip.name);
    } else {
        // The device keeps its own copy of the sound; ours would only double it.
        clip.uploadedFrames = clip.sampleFrames();
        std::vector<int16_t>().swap(clip.samples);
    }
    ++Audio::g_stats.buffers;
    // The clip owns the buffer id through this deleter. A clip may outlive the context;
    // available() is then false and only the heap copy of the id is freed.
    clip.buffer = std::shared_ptr<void>(new ALuint(b), [](void* p) {
        auto* id = static_cast<ALuint*>(p);
        if (Audio::available()) alDeleteBuffers(1, id);
        delete id;
    });
    return b;
}
}  // namespace

float AudioSource::effectiveGain() const {
    if (mute) return 0.0f;
    float g = std::max(0.0f, volume);
    if (AudioMixerGroup* grp = outputAudioMixerGroup.get()) g *= grp->gain();
    return g;
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = Time::realtimeSinceStartup;
    waitingForClip_ = false;
    if (!clip->ready()) {
        // A loop (the music) starts when its clip is rendered; a short sound is rendered now so
        // that it is heard when it is asked for.
        if (loop) {
            // update() starts the device once the clip is ready; until then isPlaying() already
            // answers true.
            waitingForClip_ = true;
            return;
        }
        clip->finishRendering();
    }
    startDevice();
}

void AudioSource::startDevice() {
    if (!Audio::available() || clip->sampleFrames() == 0) return;
    if (!alSource_) {
        alGetError();
        alGenSources(1, &alSource_);
        // Out of device voices: this one stays silent, the game goes on.
        if (alGetError() != AL_NO_ERROR) {
            alSource_ = 0;
            return;
        }
    }
    // OpenAL refuses a new buffer on a source that is playing or paused, so stop it first.
    alSourceStop(alSource_);
    alSourcei(alSource_, AL_BUFFER, static_cast<ALint>(bufferFor(*clip)));
    alSourcei(alSource_, AL_SOURCE_RELATIVE, AL_TRUE);  // 2-D sound, as the game uses it
    // syncDevice() never computes -1, so both settings are sent afresh.
    lastGain_ = lastPitch_ = -1.0f;
    syncDevice();
    alGetError();
    alSourcePlay(alSource_);
    if (alGetError() == AL_NO_ERROR) {
        ++Audio::g_stats.plays;
        ++Audio::g_stats.playsByClip[clip->name];
    } else {
        ++Audio::g_stats.errors;
    }
}

void AudioSource::Stop() {
    // Clearing waitingForClip_ keeps a loop that was stopped during rendering from starting later.
    playing_ = paused_ = waitingForClip_ = false;
    if (alSource_) alSourceStop(alSource_);
}

void AudioSource::Pause() {
    // Also turns away a second Pause(), which would move pausedAt_ and lose the time of the first.
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = Time::realtimeSinceStartup;
    if (alSource_) alSourcePause(alSource_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause: started at 10, paused at 12, resumed at 20
    // gives 18, so 2 seconds count as played.
    startedAt_ += Time::realtimeSinceStartup - pausedAt_;
    if (alSource_) alSourcePlay(alSource_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return true;
    // At pitch 1.5 a 3 second clip ends after 2 seconds. The floor of 0.01 lets a sound with zero
    // or negative pitch still end.
    const double played = (Time::realtimeSinceStartup - startedAt_) * std::max(0.01f, pitch);
    return played < clip->length();
}

float AudioSource::time() const {
    if (!clip || !playing_) return 0.0f;
    const double now = paused_ ? pausedAt_ : Time::realtimeSinceStartup;
    double t = (now - startedAt_) * std::max(0.01f, pitch);
    // 7 seconds into a 3 second loop is 1. The length check avoids fmod by zero, which gives NaN.
    if (loop && clip->length() > 0.0f) t = std::fmod(t, clip->length());
    return static_cast<float>(std::min<double>(t, clip->length()));
}

void AudioSource::syncDevice() {
    if (!alSource_) return;
    const float g = effectiveGain();
    if (g != lastGain_) alSourcef(alSource_, AL_GAIN, lastGain_ = g);
    const float p = std::clamp(pitch, 0.01f, 8.0f);
    if (p != lastPitch_) alSourcef(alSource_, AL_PITCH, lastPitch_ = p);
    alSourcei(alSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::onDisable() { Stop(); }

void AudioSource::onDestroy() {
    if (alSource_ && Audio::available()) {
        alSourceStop(alSource_);
        alDeleteSources(1, &alSource_);
    }
    alSource_ = 0;
}

void AudioSource::update() {
    if (waitingForClip_ && clip && clip->ready() && playing_ && !paused_) {
        waitingForClip_ = false;
        // The clock ran on while the clip rendered; restart it so that time() begins with the
        // sound.
        startedAt_ = Time::realtimeSinceStartup;
        startDevice();
    }
    // isPlaying() is also false during a pause, so the paused_ test keeps a paused sound from
    // being dropped.
    if (playing_ && !loop && !paused_ && !isPlaying()) playing_ = false;
    syncDevice();
}

}  // namespace eng
