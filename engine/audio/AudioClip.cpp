/*
 * Produces 16-bit PCM clips from WAV bytes, from synthesis recipes or as plain silence. A WAV can
 * be read for its header alone; decode() later reads the file again and fills in the samples. A
 * recipe clip starts without samples and waits in a shared queue, which renderSome() works through
 * in time slices, while finishRendering() completes one clip at once. The queue has no lock, so
 * fromRecipe() and renderSome() belong on one thread.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
// Copies bytes because the offset may be unaligned. The caller must have checked that four bytes
// are there.
uint32_t rd32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;  // WAV is little endian, as are our targets
}
uint16_t rd16(const std::string& b, size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
bool fail(std::string* e, const char* why) {
    if (e) *e = why;
    return false;
}
}  // namespace

// Walks the chunks first and judges the format afterwards, so fmt and data may come in either
// order. Returns null on failure, with the reason in error if given. A file without a data chunk
// gives an empty clip.
std::shared_ptr<AudioClip> AudioClip::fromWav(const std::string& b, std::string* error, bool headerOnly) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        fail(error, "not a WAVE file");
        return nullptr;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    size_t dataAt = 0, dataLen = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t len = rd32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, whereas
        // body + len could overflow a 32-bit size_t.
        if (len > b.size() - body) {
            // A truncated last chunk: keep what is there for data, refuse a short fmt.
            if (id != "data") break;
        }
        const size_t avail = std::min<size_t>(len, b.size() - body);
        if (id == "fmt " && avail >= 16) {
            format = rd16(b, body);
            channels = rd16(b, body + 2);
            rate = rd32(b, body + 4);
            bits = rd16(b, body + 14);
            if (format == 0xFFFE && avail >= 26) format = rd16(b, body + 24);  // extensible
            haveFmt = true;
        } else if (id == "data") {
            dataAt = body;
            dataLen = avail;
        }
        // Chunks are padded to an even length: a 5-byte body advances by 6.
        at = body + avail + (avail & 1);
    }
    if (!haveFmt) {
        fail(error, "no fmt chunk");
        return nullptr;
    }
    // Also keeps channels from being zero where it is a divisor below.
    if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000) {
        fail(error, "unsupported channel count or rate");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = channels;
    clip->frequency = static_cast<int>(rate);
    if (headerOnly) {
        // Accepts the same formats as the full read below; 0 means unsupported. For 16-bit stereo,
        // 1003 data bytes give 1003 / 2 / 2 = 250 frames, the count a full read reaches too.
        const size_t sampleBytes = format == 1 && (bits == 8 || bits == 16) ? bits / 8u : format == 3 && bits == 32 ? 4 : 0;
        if (!sampleBytes) {
            fail(error, "unsupported sample format");
            return nullptr;
        }
        clip->fileFrames = static_cast<int>(dataLen / sampleBytes / channels);
        return clip;
    }
    if (format == 1 && bits == 16) {
        clip->samples.resize(dataLen / 2);
        std::memcpy(clip->samples.data(), b.data() + dataAt, clip->samples.size() * 2);
    } else if (format == 1 && bits == 8) {
        // 8-bit WAV is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        clip->samples.resize(dataLen);
        for (size_t i = 0; i < dataLen; ++i)
            clip->samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<uint8_t>(b[dataAt + i])) - 128) << 8);
    } else if (format == 3 && bits == 32) {
        clip->samples.resize(dataLen / 4);
        for (size_t i = 0; i < clip->samples.size(); ++i) {
            float f;
            std::memcpy(&f, b.data() + dataAt + i * 4, 4);
            // Converting NaN to an integer is undefined, and clamp would let it through.
            if (!std::isfinite(f)) f = 0.0f;
            clip->samples[i] = static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
        }
    } else {
        fail(error, "unsupported sample format");
        return nullptr;
    }
    // Whole frames only.
    clip->samples.resize(clip->samples.size() - clip->samples.size() % channels);
    return clip;
}

namespace {
// Weak references, so waiting in the queue does not keep an abandoned clip alive.
std::vector<std::weak_ptr<AudioClip>>& waitingClips() {
    static std::vector<std::weak_ptr<AudioClip>> w;
    return w;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromRecipe(sfx::Recipe recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = sfx::kSampleRate;
    clip->rendering = std::make_shared<sfx::Renderer>(std::move(recipe));
    waitingClips().push_back(clip);
    return clip;
}

// Blocks until the remaining work is done. The queue entry stays behind and renderSome() drops it,
// since rendering is then null.
void AudioClip::finishRendering() {
    if (!rendering) return;
    samples = sfx::toPcm16(rendering->finish());
    rendering.reset();
}

// Clips are rendered oldest first, and one that runs out of time stays in front for the next call.
// The budget covers the whole call: with 2000 µs given and 500 spent, the next step gets 1500.
void AudioClip::renderSome(std::chrono::microseconds budget) {
    auto& waiting = waitingClips();
    const auto began = std::chrono::steady_clock::now();
    while (!waiting.empty()) {
        std::shared_ptr<AudioClip> clip = waiting.front().lock();
        if (clip && clip->rendering) {
            const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
            if (spent >= budget) return;
            if (!clip->rendering->step(budget - spent)) return;
            clip->finishRendering();
        }
        waiting.erase(waiting.begin());
    }
}

bool AudioClip::decode(std::string* error) {
    // Nothing to load counts as success: samples present, frames already uploaded, or no file
    // behind the clip.
    if (!samples.empty() || uploadedFrames > 0 || file.empty()) return true;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // Opened at the end, so tellg() gives the size; its -1 on error is clamped to 0. If the open
    // failed, the read below fails too.
    std::string bytes(in ? static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())) : 0, '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        fail(error, "the file does not read");
        return false;
    }
    auto full = fromWav(bytes, error);
    if (!full) return false;
    // The new data must match what the header read reported; on a mismatch the clip is left
    // untouched.
    if (full->channels != channels || full->frequency != frequency || full->sampleFrames() != fileFrames) {
        fail(error, "the file changed since it was loaded");
        return false;
    }
    samples = std::move(full->samples);
    return true;
}

std::shared_ptr<AudioClip> AudioClip::silent(float seconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = frequency;
    // A negative length gives an empty clip; 0.5 s at 44100 gives 22050 zeros.
    clip->samples.assign(static_cast<size_t>(std::max(0.0f, seconds) * frequency), 0);
    return clip;
}

}  // namespace eng
