/*
 * Checks the sound synthesiser from recipe text to finished samples. Small recipes are parsed into
 * voices and compared with hand-computed times and frequencies, then rendered to check length,
 * peak, loop seam and repeatability. The WAV encoder is checked byte by byte, and the last test
 * puts the recipes in the assets folder through the same parse and render path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/Synth.h"

namespace {

// Goes through uint8_t because char may be signed and a byte from 0x80 up would extend its sign
// over the higher bits. 44100 is stored as 44 AC 00 00 in hex: 68 + 172 * 256.
uint32_t le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// A failed parse is reported but doesn't stop the test; the caller still gets whatever was parsed.
sfx::Recipe parseOk(const std::string& text) {
  sfx::Recipe r;
  std::string error;
  EXPECT_TRUE(sfx::parseRecipe(text, r, error)) << error;
  return r;
}

TEST(SfxSynth, WavHeaderIsPcmMono16Bit44k) {
  std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.0f};  // 2.0 must clamp, not wrap
  std::string wav = sfx::encodeWav(samples);
  ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own 8-byte prefix: 52 bytes in the file, 44 here.
  EXPECT_EQ(le32(wav, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le16(wav, 20), 1);  // PCM
  EXPECT_EQ(le16(wav, 22), 1);  // mono
  EXPECT_EQ(le32(wav, 24), 44100u);
  EXPECT_EQ(le16(wav, 34), 16);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(le32(wav, 40), 8u);
  // Samples start at byte 44, two bytes each, so 46 is the second one. Full scale is 32767 both
  // ways; -32768 isn't used.
  EXPECT_EQ(int16_t(le16(wav, 46)), 32767);
  EXPECT_EQ(int16_t(le16(wav, 48)), -32767);
  EXPECT_EQ(int16_t(le16(wav, 50)), 32767);
}

// Equal temperament from A4: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.6256. A negative
// result marks a name that can't be read, such as one with no octave or with trailing characters.
TEST(SfxSynth, NoteNames) {
  EXPECT_NEAR(sfx::noteFrequency("A4"), 440.0, 1e-9);
  EXPECT_NEAR(sfx::noteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(sfx::noteFrequency("F#4"), 369.9944, 1e-3);
  EXPECT_NEAR(sfx::noteFrequency("Eb3"), 155.5635, 1e-3);
  for (const char* bad : {"", "A", "H4", "C9", "C#", "A44"}) EXPECT_LT(sfx::noteFrequency(bad), 0) << bad;
}

// Compares whole messages, so rewording one in the parser means changing it here. The last case
// names no line, because the fault lies in the recipe as a whole.
TEST(SfxSynth, RejectsBadRecipesWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"tone wave=sine\nwobble 3", "line 2: unknown command wobble"},
      {"tone wave=organ", "line 1: unknown wave organ"},
      {"tone colour=red", "line 1: unknown key colour"},
      {"tone dur", "line 1: expected key=value, got dur"},
      {"tone freq=H2", "line 1: bad frequency H2"},
      {"seq step=1 C4 E4", "line 1: seq needs '|' before its notes"},
      {"seq step=1 | C4 X9", "line 1: bad note X9"},
      {"peak 2\ntone", "line 1: peak needs one positive number"},
      {"echo 0.1 1.5\ntone", "line 1: echo needs DELAY (0..5 s) and FEEDBACK (0..0.95)"},
      {"# only a comment\nlength 1", "recipe has no voice"},
  };
  for (const auto& c : cases) {
    sfx::Recipe r;
    std::string error;
    EXPECT_FALSE(sfx::parseRecipe(c.text, r, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// The # in F#4 belongs to the note, while the one after the spaces starts a comment.
TEST(SfxSynth, CommentsKeepSharps) {
  auto r = parseOk("# a comment\ntone note=F#4 dur=0.1   # trailing comment\n");
  ASSERT_EQ(r.voices.size(), 1u);
  EXPECT_NEAR(r.voices[0].freq, 369.9944, 1e-3);
}

// At 120 bpm a beat is 0.5 s and a step of 0.5 beats 0.25 s. C4 starts at 0.5 s, the chord three
// steps later at 1.25 s, and the repeat at 1.5 s. Each chord note is a voice of its own, so one
// pattern makes three.
TEST(SfxSynth, SequenceTimesHeldNotesAndChords) {
  auto r = parseOk("bpm 120\nseq step=0.5 gate=1 at=1 repeat=2 | C4 - . E4+G4\n");
  // Per pattern: C4 held two steps, a rest, then a two-note chord; the pattern plays twice.
  ASSERT_EQ(r.voices.size(), 6u);
  EXPECT_DOUBLE_EQ(r.voices[0].at, 0.5);  // one beat at 120 bpm
  EXPECT_DOUBLE_EQ(r.voices[0].dur, 0.5);
  EXPECT_DOUBLE_EQ(r.voices[1].at, 0.5 + 3 * 0.25);
  EXPECT_DOUBLE_EQ(r.voices[1].dur, 0.25);
  EXPECT_DOUBLE_EQ(r.voices[2].at, r.voices[1].at);
  EXPECT_NEAR(r.voices[2].freq, sfx::noteFrequency("G4"), 1e-9);
  EXPECT_DOUBLE_EQ(r.voices[3].at, 0.5 + 4 * 0.25);  // second repeat
}

TEST(SfxSynth, RenderHonoursLengthPeakAndEndsSilent) {
  // The tone lasts 0.3 s but length allows 0.2 s, so it is cut while still sounding.
  auto r = parseOk("length 0.2\npeak 0.5\ntone wave=square freq=300 dur=0.3 attack=0\n");
  auto s = sfx::render(r);
  ASSERT_EQ(s.size(), size_t(0.2 * sfx::kSampleRate));
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 0.5f, 1e-4f);
  EXPECT_EQ(s.back(), 0.0f);  // cut tail is faded, no click
}

TEST(SfxSynth, LoopHasNoSeam) {
  // 100 Hz fits 50 whole periods into 0.5 s; the attack and release crossfade at the seam.
  auto r = parseOk("length 0.5\nloop\ntone wave=sine freq=100 dur=0.5 attack=0.005 release=0.005\n");
  auto s = sfx::render(r);
  ASSERT_EQ(s.size(), size_t(0.5 * sfx::kSampleRate));
  // The steepest slope of a sine with amplitude 0.8; the jump from last sample to first may be no
  // larger.
  double step = 2 * 3.14159265 * 100.0 / sfx::kSampleRate * 0.8;  // largest sample-to-sample move
  EXPECT_LT(std::fabs(s.front() - s.back()), step + 1e-3);
  // The crossfade keeps the level steady over the seam.
  float early = 0;
  // 441 samples are 10 ms at 44.1 kHz, one full period that spans the 5 ms crossfade.
  for (size_t i = 0; i < 441; ++i) early = std::max(early, std::fabs(s[i]));
  EXPECT_NEAR(early, 0.8f, 0.02f);
}

// Even noise must come out sample for sample the same on each render.
TEST(SfxSynth, RenderingIsDeterministic) {
  auto r = parseOk("tone wave=noise dur=0.05\n");
  EXPECT_EQ(sfx::render(r), sfx::render(r));
}

// Every shipped clip parses, is short enough for the sound pool (which cuts at 3 s) unless it
// loops, and neither starts nor ends with a click.
TEST(SfxSynth, ShippedRecipes) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(VP_SOURCE_DIR) / "assets" / "sounds";
  int count = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".sfx") continue;
    ++count;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    sfx::Recipe r;
    std::string error;
    ASSERT_TRUE(sfx::parseRecipe(text.str(), r, error)) << e.path() << ": " << error;
    auto s = sfx::render(r);
    ASSERT_FALSE(s.empty()) << e.path();
    EXPECT_EQ(sfx::Renderer(r).length(), s.size()) << e.path();  // a clip's length before it renders
    double seconds = double(s.size()) / sfx::kSampleRate;
    if (!r.loop) {
      EXPECT_LE(seconds, 3.0) << e.path();
      EXPECT_LT(std::fabs(s.front()), 0.05f) << e.path();
      EXPECT_EQ(s.back(), 0.0f) << e.path();
    }
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    // The margin only absorbs float rounding; 0.8 is the loudest a clip may be.
    EXPECT_LE(peak, 0.8f + 1e-4f) << e.path();
  }
  // Without a minimum count, a wrong or empty folder would pass with nothing checked.
  EXPECT_GE(count, 14);
}

}  // namespace
