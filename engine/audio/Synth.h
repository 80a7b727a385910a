#pragma once
// The sound synthesiser: turns a small text recipe into a 16-bit mono 44.1 kHz WAV clip (the
// content tool sfxsynth at build time, the engine for clips shipped as recipes).
//
// A recipe is one command per line; a word starting with `#` begins a comment:
//   length S            total length in seconds (default: until the last voice has faded)
//   peak P              normalise the loudest sample to P (0..1, default 0.8)
//   loop                fold everything past `length` back onto the start (seamless loops)
//   echo D F            feedback delay of D seconds with feedback F
//   tone key=value ...  one voice (keys below)
//   bpm N               tempo for `seq`
//   seq key=value ... | NOTE NOTE ...   a melody: one note per `step` beats; `-` holds the
//                       previous note, `.` rests, `C4+E4` plays a chord
// Voice keys: wave=sine|triangle|square|saw|noise|kick, at=S, dur=S, freq=HZ or note=C5,
// to=HZ (glide target), glide=exp|lin, attack=S, decay=S (exponential time constant),
// release=S, level=L, vib=HZ:DEPTH (relative), duty=D, lowpass=HZ, highpass=HZ,
// harm=A2:A3... (extra harmonics), detune=CENTS (a second copy, for width).
// For `seq`: step=BEATS, at=BEATS, and every voice key but at/dur/freq/note.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

constexpr int kSampleRate = 44100;

struct Voice {
  std::string wave = "sine";
  double at = 0, dur = 0.2;
  double freq = 440, to = -1;  // to < 0: no glide
  bool expGlide = true;
  double attack = 0.005, decay = -1, release = 0.02;  // decay < 0: sustained
  double level = 1;
  double vibRate = 0, vibDepth = 0;
  double duty = 0.5;
  double lowpass = 0, highpass = 0;
  std::vector<double> harmonics;  // amplitudes of harmonics 2, 3, ...
  double detuneCents = 0;
};

struct Recipe {
  double length = -1;
  double peak = 0.8;
  bool loop = false;
  double echoDelay = 0, echoFeedback = 0;
  std::vector<Voice> voices;
};

// Parses a recipe; on failure returns false with "line N: reason" in `error`.
bool parseRecipe(const std::string& text, Recipe& out, std::string& error);

// Frequency of a note name such as "A4", "C#5" or "Eb3"; negative when it is not one.
double noteFrequency(const std::string& name);

// Renders the recipe into samples in [-1, 1].
std::vector<float> render(const Recipe& recipe);

// The same rendering a few voices at a time, for a caller that must not stop for all of it.
class Renderer {
public:
  explicit Renderer(Recipe recipe);
  // Renders voices until the budget is spent (at least one); true once every voice is in.
  bool step(std::chrono::microseconds budget);
  // Renders what is left and gives what render() gives.
  std::vector<float> finish();
  // The number of samples finish() gives, known from the start.
  size_t length() const { return length_; }

private:
  Recipe recipe_;
  size_t next_ = 0;
  size_t length_ = 0;
  std::vector<double> mix_;
};

// Samples in [-1, 1] as 16-bit PCM (as encodeWav writes them).
std::vector<int16_t> toPcm16(const std::vector<float>& samples);

// 16-bit PCM mono WAV file bytes.
std::string encodeWav(const std::vector<float>& samples);

}  // namespace sfx
