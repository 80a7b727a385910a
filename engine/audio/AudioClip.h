#pragma once
// Decoded PCM sound, 16-bit, mono or stereo. Loaded from WAV (PCM 8/16-bit, float 32-bit).
// Owns decoding only; playing, mixing and the device are AudioSource's and AudioMixer's.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Object.h"
#include "engine/core/Tracked.h"

namespace eng {

class AudioClip : public Object, public Tracked<AudioClip> {
public:
    std::string name;
    int channels = 1;
    int frequency = 44100;
    std::vector<int16_t> samples;  // interleaved; let go once the device holds its own copy
    int uploadedFrames = 0;        // the length of what the device holds
    // A clip read from a WAV file knows its length from the header; its samples are read when
    // it first plays (`decode`), so the sounds a session never plays cost nothing.
    std::string file;
    int fileFrames = 0;

    int sampleFrames() const {
        if (rendering) return static_cast<int>(rendering->length());
        if (!samples.empty()) return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
        return uploadedFrames > 0 ? uploadedFrames : fileFrames;
    }
    // Reads the samples of `file` unless they are here or on the device already; false (with
    // `error`) when the file no longer reads as the clip it was.
    bool decode(std::string* error = nullptr);
    float length() const { return frequency > 0 ? static_cast<float>(sampleFrames()) / frequency : 0.0f; }

    // Backend buffer slot.
    std::shared_ptr<void> buffer;

    // A clip made from its recipe renders a little each frame (renderSome), the music alone
    // being a few hundred milliseconds of work that a start-up frame must not carry. Until then
    // it has its length and no samples.
    std::shared_ptr<sfx::Renderer> rendering;
    bool ready() const { return !rendering; }
    // Renders the rest now.
    void finishRendering();
    // A clip that renders over the coming frames (mono, at the synthesiser's rate).
    static std::shared_ptr<AudioClip> fromRecipe(sfx::Recipe recipe);
    // Renders the waiting clips, oldest first, for about `budget`; called once a frame.
    static void renderSome(std::chrono::microseconds budget);

    // Parses a RIFF/WAVE file; none (with `error`) for anything it cannot play. With
    // `headerOnly` the clip gets its format and length but no samples.
    static std::shared_ptr<AudioClip> fromWav(const std::string& bytes, std::string* error = nullptr,
                                              bool headerOnly = false);
    // A silent or generated clip of `seconds` (tests and placeholders).
    static std::shared_ptr<AudioClip> silent(float seconds, int frequency = 22050);
};

}  // namespace eng
