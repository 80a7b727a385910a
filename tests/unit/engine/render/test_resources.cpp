/*
 * Writes small pictures, sounds, recipes and materials into a temporary resources folder and loads
 * them back by path, then parses clips and animator controllers straight from memory. The fixture
 * points the resource loader at its own folder and clears the cache on both sides of each test, so
 * nothing loaded from one folder answers for another. Several tests pin down when work happens: a
 * size or length is known right after loading, while pixels and samples may come later.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Scene.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Animator.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "engine/ui/Sprites.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Builds a WAV file with a 44-byte header: format 1 is integer PCM and 3 is float. The first size
// field counts all that follows it, which is 36 header bytes plus the samples.
std::string wav(int channels, int rate, int bits, int format, const std::string& pcm) {
    std::string b = "RIFF";
    // Copies the number as it lies in memory, so the header is right on a little-endian machine,
    // the byte order WAV uses.
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    u32(static_cast<uint32_t>(36 + pcm.size()));
    b += "WAVEfmt ";
    u32(16);
    u16(static_cast<uint16_t>(format));
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: 22050 Hz, mono, 16 bits gives 22050 * 1 * 16 / 8 = 44100.
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    b += "data";
    u32(static_cast<uint32_t>(pcm.size()));
    return b + pcm;
}

struct ResourcesFixture : ::testing::Test {
    fs::path dir;
    std::string oldRes;
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("vp_res_" + std::to_string(::getpid()));
        fs::create_directories(dir / "images/comm");
        fs::create_directories(dir / "Audio");
        oldRes = Paths::resourcesFolder();
        Paths::setResourcesFolder(dir.string());
        // Must follow the folder change, since the same relative path now means another file.
        Resources::clearCache();
    }
    void TearDown() override {
        Paths::setResourcesFolder(oldRes);
        Resources::clearCache();
        fs::remove_all(dir);
    }
    // The stream closes with the statement, so a load on the next line finds the whole file. It
    // creates no folders, which is why SetUp makes them, and binary mode keeps bytes that look
    // like line ends unchanged.
    void write(const fs::path& rel, const std::string& bytes) { std::ofstream(dir / rel, std::ios::binary) << bytes; }
};
}  // namespace

TEST_F(ResourcesFixture, PicturesClipsAndMaterialsLoadByPathWithoutExtension) {
    Image img;
    img.width = 2;
    img.height = 1;
    img.rgba = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string png;
    ASSERT_TRUE(encodePng(img, png));
    write("images/comm/dot.png", png);
    std::string pcm(8, '\0');  // 4 frames of 16-bit mono
    write("Audio/build.wav", wav(1, 22050, 16, 1, pcm));
    write("images/comm/grey.mat.json",
          R"({"shader":"unlit","colors":{"_Color":[0.5,0.5,0.5]},"floats":{"_Clip":0.25},"textures":{"_MainTex":"images/comm/dot"}})");

    auto tex = Resources::Load<Texture>("images/comm/dot");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    // Byte 7 is the alpha of the second pixel (1 * 4 + 3), so half transparency survives the round
    // trip.
    EXPECT_EQ(tex->image.rgba[7], 128);
    EXPECT_EQ(Resources::Load<Texture>("images/comm/dot"), tex);  // cached and shared

    auto clip = Resources::Load<AudioClip>("Audio/build");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleFrames(), 4);
    EXPECT_EQ(clip->frequency, 22050);

    auto mat = Resources::Load<Material>("images/comm/grey");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->shader, "unlit");
    EXPECT_FLOAT_EQ(mat->getFloat("_Clip"), 0.25f);
    // The file gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(mat->getColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The material names its texture by resource path and gets the very object loaded above, not a
    // second copy.
    EXPECT_EQ(mat->getTexture("_MainTex"), tex);
}

TEST_F(ResourcesFixture, AWavClipKnowsItsLengthAtOnceAndReadsItsSamplesWhenFirstNeeded) {
    // Each pair is one little-endian sample, so 12 bytes make 6 samples, or 3 frames of two
    // channels. The list form keeps the zero bytes, where a string literal would end at the first.
    const std::string pcm = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0};  // 16-bit stereo: 3 frames
    write("Audio/lazy.wav", wav(2, 22050, 16, 1, pcm));
    auto clip = Resources::Load<AudioClip>("Audio/lazy");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleFrames(), 3);
    // The length above came without reading any samples.
    EXPECT_TRUE(clip->samples.empty());
    ASSERT_TRUE(clip->decode());
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(clip->sampleFrames(), 3);

    // A file that changed under a clip not read yet is refused, not played as something else.
    write("Audio/moved.wav", wav(1, 22050, 16, 1, std::string(8, '\0')));
    auto moved = Resources::Load<AudioClip>("Audio/moved");
    ASSERT_TRUE(moved);
    // The file shrinks from 4 frames to 1 between the load and the first decode.
    write("Audio/moved.wav", wav(1, 22050, 16, 1, std::string(2, '\0')));
    std::string why;
    EXPECT_FALSE(moved->decode(&why));
    EXPECT_EQ(why, "the file changed since it was loaded");
    EXPECT_TRUE(moved->samples.empty());
}

TEST_F(ResourcesFixture, AClipShippedAsItsRecipeIsRenderedAndAWavStillWins) {
    write("Audio/beep.sfx", "length 0.25\ntone wave=sine freq=440 dur=0.2\n");
    auto clip = Resources::Load<AudioClip>("Audio/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency, 44100);
    // The explicit length decides, not the 0.2 s tone: 0.25 * 44100 = 11025 frames.
    EXPECT_NEAR(clip->sampleFrames(), 0.25 * 44100, 2);
    write("Audio/both.sfx", "tone freq=440 dur=0.2\n");
    write("Audio/both.wav", wav(1, 22050, 16, 1, std::string(8, '\0')));
    auto wavClip = Resources::Load<AudioClip>("Audio/both");
    ASSERT_TRUE(wavClip);
    // The two files differ in rate: a recipe renders at 44100, so 22050 shows that the WAV was
    // taken.
    EXPECT_EQ(wavClip->frequency, 22050);
    write("Audio/broken.sfx", "tone wave=nonsense\n");
    EXPECT_FALSE(Resources::Load<AudioClip>("Audio/broken"));
    EXPECT_TRUE(Log::contains("audio clip recipe unreadable: Audio/broken"));
}

// A recipe clip renders a few milliseconds a frame (the music took a start-up frame 170 ms in
// the browser): its length is known at once; a loop asked to play waits for it, a short sound
// asked to play is rendered there and then; either way the samples are the recipe's.
TEST_F(ResourcesFixture, ARecipeClipRendersOverFramesAndPlayingShortOnesFinishesThem) {
    const std::string music = "length 1\nloop\ntone wave=saw freq=220 dur=0.8\ntone at=0.5 freq=330 dur=0.6\n";
    const std::string blip = "tone wave=square freq=880 dur=0.1\necho 0.05 0.4\n";
    write("Audio/music.sfx", music);
    write("Audio/blip.sfx", blip);
    SceneManager::registerScene("clips", [](Scene&) {});
    // The audio sources below are components and need objects in a loaded scene. An empty one will
    // do.
    SceneManager::loadSceneNow("clips");
    auto loopClip = Resources::Load<AudioClip>("Audio/music");
    auto shortClip = Resources::Load<AudioClip>("Audio/blip");
    ASSERT_TRUE(loopClip && shortClip);
    EXPECT_FALSE(loopClip->ready());
    // The second tone would run to 0.5 + 0.6 = 1.1 s, but "length 1" fixes the clip at 44100
    // frames.
    EXPECT_EQ(loopClip->sampleFrames(), 44100);

    auto* loop = GameObject::create("music")->addComponent<AudioSource>();
    loop->loop = true;
    loop->clip = loopClip;
    loop->Play();
    EXPECT_TRUE(loop->isPlaying());
    // The source counts as playing although its samples are not finished, since a loop waits for
    // its clip.
    EXPECT_FALSE(loopClip->ready());
    auto* once = GameObject::create("blip")->addComponent<AudioSource>();
    once->clip = shortClip;
    once->Play();
    EXPECT_TRUE(shortClip->ready());

    // Stands in for the frames of a running game, with half a millisecond of work asked for per
    // call. The limit of 100 calls turns a render that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 100 && !loopClip->ready(); ++i) AudioClip::renderSome(std::chrono::microseconds(500));
    ASSERT_TRUE(loopClip->ready());
    for (const auto& [clip, text] : {std::pair{loopClip, music}, std::pair{shortClip, blip}}) {
        sfx::Recipe r;
        std::string why;
        ASSERT_TRUE(sfx::parseRecipe(text, r, why));
        // The reference is rendered in one go from the same text, so a difference would come from
        // rendering in slices.
        const std::vector<int16_t> want = sfx::toPcm16(sfx::render(r));
        // The device may hold the samples already; then their count is what it was given.
        if (clip->samples.empty()) EXPECT_EQ(clip->uploadedFrames, static_cast<int>(want.size()));
        else EXPECT_EQ(clip->samples, want);
    }
    // Removes the two sources with their scene, so later tests do not inherit them.
    SceneManager::unloadAll();
}

TEST_F(ResourcesFixture, MissingBrokenAndEscapingPathsYieldNothing) {
    write("images/comm/bad.png", "not a png");
    write("Audio/bad.wav", "RIFF....WAVEjunk");
    fs::create_directories(dir.parent_path() / "outside");
    EXPECT_FALSE(Resources::Load<Texture>("images/comm/none"));
    EXPECT_FALSE(Resources::Load<Texture>("images/comm/bad"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Audio/bad"));
    EXPECT_FALSE(Resources::Load<Texture>("../outside/x"));
    EXPECT_FALSE(Resources::Load<Texture>("/etc/passwd"));
    // A missing file also loads as nothing, so the log line is what shows that the path itself was
    // refused.
    EXPECT_TRUE(Log::contains("resource path refused: ../outside/x"));
}

TEST_F(ResourcesFixture, SpritePicturesKnowTheirSizeAndDecodeOnFirstUse) {
    Image img;
    img.width = 3;
    img.height = 2;
    img.rgba.assign(3 * 2 * 4, 200);
    // One odd byte, the alpha of the middle pixel in the second row, so swapped rows or channels
    // would fail the comparison.
    img.rgba[4 * 4 + 3] = 7;
    std::string png;
    ASSERT_TRUE(encodePng(img, png));
    write("images/comm/lazy.png", png);
    // The header is there but the pixel data is cut off.
    write("images/comm/cut.png", png.substr(0, 40));
    ui::clearSpriteCache();

    auto sp = ui::loadSprite("images/comm/lazy");
    ASSERT_TRUE(sp && sp->texture);
    EXPECT_EQ(sp->pixelSize(), glm::vec2(3, 2));
    EXPECT_TRUE(sp->texture->image.rgba.empty());  // nothing decoded until asked
    ASSERT_TRUE(sp->texture->ensurePixels());
    EXPECT_EQ(sp->texture->image.rgba, img.rgba);

    auto cut = ui::loadSprite("images/comm/cut");
    ASSERT_TRUE(cut && cut->texture);
    // The first 40 bytes hold the 8-byte signature and the 25-byte header chunk, enough to know
    // the size.
    EXPECT_EQ(cut->pixelSize(), glm::vec2(3, 2));
    EXPECT_FALSE(cut->texture->ensurePixels());
    // Asking again gives the same answer, so callers may repeat the call after a failure.
    EXPECT_FALSE(cut->texture->ensurePixels());  // tried once
    EXPECT_TRUE(Log::contains("UI: sprite \"images/comm/cut\" does not decode"));
    ui::clearSpriteCache();
}

TEST(AudioClipTest, WavFormatsDecodeAndMalformedOnesAreRefused) {
    // The first sample shows the conversion to 16 bits. Bytes 00 40 read as 0x4000, 8-bit samples
    // are unsigned around 128, so 0xff becomes 127 << 8, and float 1.0 becomes 32767.
    struct Case {
        int channels, bits, format;
        std::string pcm;
        int frames;
        int16_t first;
    } cases[] = {
        {2, 16, 1, std::string("\x00\x40\x00\xc0\x00\x00\x00\x00", 8), 2, 0x4000},
        {1, 8, 1, std::string("\xff\x80", 2), 2, 127 << 8},
        {1, 32, 3, std::string("\x00\x00\x80\x3f", 4), 1, 32767},  // 1.0f
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::fromWav(wav(c.channels, 44100, c.bits, c.format, c.pcm));
        ASSERT_TRUE(clip) << c.bits;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleFrames(), c.frames) << c.bits;
        EXPECT_EQ(clip->samples[0], c.first) << c.bits;
    }
    std::string err;
    // Six channels, 24-bit integer samples and a file that ends after its tag are each refused.
    EXPECT_FALSE(AudioClip::fromWav(wav(6, 44100, 16, 1, "xxxx"), &err));
    EXPECT_FALSE(AudioClip::fromWav(wav(1, 44100, 24, 1, "xxx"), &err));
    EXPECT_FALSE(AudioClip::fromWav("RIFF", &err));
    // A data chunk that claims more than the file holds keeps what is there.
    std::string cut = wav(1, 8000, 16, 1, std::string(4, '\0'));
    // Offset 40 is the low byte of the data size, so the claim grows from 4 to 127 bytes. The 4
    // bytes present still make 2 mono frames.
    cut[40] = '\x7f';
    auto clip = AudioClip::fromWav(cut);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleFrames(), 2);
}

TEST(AnimatorJsonTest, ControllersLoadFromTextAndRefuseBrokenOnes) {
    auto c = AnimatorController::fromJson(R"({
        "default": "idle", "parameters": {"fire": 0}, "triggers": ["click"],
        "states": [{"name": "idle", "loop": true},
                   {"name": "click", "length": 0.2, "tracks": [{"property": "scale", "keys": [[0.1, 1.2], [0, 1]]}]},
                   {"name": "fire", "length": 0.5}],
        "transitions": [{"from": "Any", "to": "click", "when": [["click", "if"]]},
                        {"from": "idle", "to": "fire", "when": [["fire", ">", 0]]},
                        {"from": "click", "to": "idle", "exitTime": 1}]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->defaultState, "idle");
    ASSERT_EQ(c->states[1].tracks.size(), 1u);
    EXPECT_FLOAT_EQ(c->states[1].tracks[0].keys[0].time, 0.0f);  // keys sorted by time
    // Time 0.05 is halfway between the keys at 0 and 0.1, so the scale is halfway between 1 and
    // 1.2. The single number fills all three axes.
    EXPECT_EQ(c->states[1].tracks[0].sample(0.05f), glm::vec3(1.1f));
    EXPECT_EQ(c->transitions[1].conditions[0].op, AnimCondition::Op::Greater);
    EXPECT_TRUE(c->transitions[2].hasExitTime);

    // Each text breaks one rule: the top level is an object, there is at least one state, the
    // default and transition targets name existing states, and track properties and condition
    // operators are known ones.
    for (const char* bad : {"[]", R"({"states": []})", R"({"states": [{"name": "a"}], "default": "b"})",
                            R"({"states": [{"name": "a"}], "transitions": [{"to": "nowhere"}]})",
                            R"({"states": [{"name": "a", "tracks": [{"property": "colour"}]}]})",
                            R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "when": [["x", "~", 1]]}]})"}) {
        std::string why;
        EXPECT_FALSE(AnimatorController::fromJson(bad, &why)) << bad;
        // A refusal has to give a reason, so a broken controller file can be traced.
        EXPECT_FALSE(why.empty());
    }
}
