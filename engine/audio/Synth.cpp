/*
 * Turns recipe text into mono samples. parseRecipe() reads the text line by line into voices,
 * expanding a `seq` line into one voice per sounding note. A Renderer adds the voices into one
 * double-precision mix, in one go or in timed steps, and finish() then applies echo, loop fold,
 * cut, peak level and tail fade, in that order. Noise is seeded by the voice's index, so the
 * result does not depend on how the work was split. toPcm16() and encodeWav() convert the finished
 * samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sfx {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool toNumber(const std::string& s, double& out) {
  // strtod on an empty string stops at its terminator, which would pass below as the number 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// A frequency is either hertz or a note name.
bool toFrequency(const std::string& s, double& out) {
  if (toNumber(s, out)) return out > 0;
  out = noteFrequency(s);
  return out > 0;
}

struct SeqSettings {
  double step = 0.5, at = 0, gate = 0.9;
  int repeat = 1;
};

// Applies one key=value to a voice (or, for seq-only keys, to the sequence settings).
bool applyKey(const std::string& key, const std::string& value, Voice& v, SeqSettings* seq,
              std::string& why) {
  double x = 0;
  // Writes the field only when the value parses and lies in lo..hi, both ends included; otherwise
  // it sets why for the parser's error line.
  auto number = [&](double& field, double lo, double hi) {
    if (!toNumber(value, x) || x < lo || x > hi) {
      why = "bad value for " + key + ": " + value;
      return false;
    }
    field = x;
    return true;
  };
  if (key == "wave") {
    static const char* kWaves[] = {"sine", "triangle", "square", "saw", "noise"};
    if (std::find(std::begin(kWaves), std::end(kWaves), value) == std::end(kWaves)) {
      why = "unknown wave " + value;
      return false;
    }
    v.wave = value;
    return true;
  }
  // With seq set, `at` counts beats, and dur, freq and note fall through to the unknown-key error,
  // since the note list decides them.
  if (seq) {
    if (key == "step") return number(seq->step, 1e-3, 64);
    if (key == "at") return number(seq->at, 0, 1e4);
    if (key == "gate") return number(seq->gate, 0.05, 1);
    if (key == "repeat") {
      double r = 0;
      if (!number(r, 1, 256)) return false;
      seq->repeat = int(r);
      return true;
    }
  } else {
    if (key == "at") return number(v.at, 0, 600);
    if (key == "dur") return number(v.dur, 1e-4, 600);
    if (key == "freq" || key == "note") {
      if (!toFrequency(value, v.freq) || v.freq > 20000) {
        why = "bad frequency " + value;
        return false;
      }
      return true;
    }
  }
  if (key == "to") {
    if (!toFrequency(value, v.to) || v.to > 20000) {
      why = "bad frequency " + value;
      return false;
    }
    return true;
  }
  if (key == "glide") {
    if (value != "exp" && value != "lin") {
      why = "glide is exp or lin";
      return false;
    }
    v.expGlide = value == "exp";
    return true;
  }
  if (key == "attack") return number(v.attack, 0, 60);
  if (key == "decay") return number(v.decay, 1e-4, 600);
  if (key == "release") return number(v.release, 0, 60);
  if (key == "level") return number(v.level, 0, 4);
  if (key == "duty") return number(v.duty, 0.01, 0.99);
  if (key == "lowpass") return number(v.lowpass, 1, 22000);
  if (key == "highpass") return number(v.highpass, 1, 22000);
  if (key == "detune") return number(v.detuneCents, -1200, 1200);
  if (key == "vib") {
    auto colon = value.find(':');
    if (colon == std::string::npos || !toNumber(value.substr(0, colon), v.vibRate) ||
        !toNumber(value.substr(colon + 1), v.vibDepth) || v.vibRate < 0 || v.vibDepth < 0 ||
        v.vibDepth > 1) {
      why = "vib is RATE:DEPTH";
      return false;
    }
    return true;
  }
  if (key == "harm") {
    v.harmonics.clear();
    std::istringstream in(value);
    for (std::string part; std::getline(in, part, ':');) {
      if (!toNumber(part, x) || x < 0 || x > 4) {
        why = "bad harmonic " + part;
        return false;
      }
      v.harmonics.push_back(x);
    }
    return true;
  }
  why = "unknown key " + key;
  return false;
}

bool applyKeys(const std::vector<std::string>& words, size_t from, size_t to, Voice& v,
               SeqSettings* seq, std::string& why) {
  for (size_t i = from; i < to; ++i) {
    auto eq = words[i].find('=');
    if (eq == std::string::npos || eq == 0) {
      why = "expected key=value, got " + words[i];
      return false;
    }
    if (!applyKey(words[i].substr(0, eq), words[i].substr(eq + 1), v, seq, why)) return false;
  }
  return true;
}

// Deterministic noise so a rebuild gives the same bytes.
struct Noise {
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    // The low 8 bits, the least random ones in a generator of this kind, are dropped; the 24 that
    // remain map onto [-1, 1).
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};

// PolyBLEP smooths the jumps of square and saw waves so they do not alias into harshness.
double polyBlep(double t, double dt) {
  // Just after the jump the correction runs from -1 to 0, just before it from 0 to 1. For a saw at
  // phase 0 the raw -1 becomes 0, the middle of the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double oscillator(const Voice& v, double phase, double dt, Noise& noise) {
  if (v.wave == "sine") {
    double s = std::sin(2 * kPi * phase);
    // Entry k scales harmonic k + 2, so harm=0.5:0.25 adds half the level at twice the pitch and a
    // quarter at three times. The sum may pass 1; finish() scales the whole mix.
    for (size_t k = 0; k < v.harmonics.size(); ++k)
      s += v.harmonics[k] * std::sin(2 * kPi * phase * double(k + 2));
    return s;
  }
  if (v.wave == "triangle") return 1.0 - 4.0 * std::fabs(phase - 0.5);
  if (v.wave == "saw") return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  if (v.wave == "square") {
    double s = phase < v.duty ? 1.0 : -1.0;
    s += polyBlep(phase, dt);
    // This is the phase measured from the falling edge: with duty 0.25 a phase of 0.25 gives 0, so
    // the downward jump is smoothed too.
    s -= polyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
    return s;
  }
  return noise.next();
}

double envelope(const Voice& v, double t) {
  double e = 1.0;
  if (v.attack > 0 && t < v.attack) e = t / v.attack;
  auto held = [&](double u) {
    return v.decay > 0 && u > v.attack ? std::exp(-(u - v.attack) / v.decay) : 1.0;
  };
  if (t <= v.dur) return e * held(t);
  if (v.release <= 0) return 0.0;
  double r = 1.0 - (t - v.dur) / v.release;
  return r <= 0 ? 0.0 : std::min(e, 1.0) * held(v.dur) * r;
}

double frequencyAt(const Voice& v, double t) {
  double f = v.freq;
  if (v.to > 0) {
    double u = std::min(1.0, t / v.dur);
    // Halfway from 440 to 880, exp gives about 622 (equal musical steps) and lin gives 660.
    f = v.expGlide ? v.freq * std::pow(v.to / v.freq, u) : v.freq + (v.to - v.freq) * u;
  }
  if (v.vibRate > 0) f *= 1.0 + v.vibDepth * std::sin(2 * kPi * v.vibRate * t);
  return f;
}

void renderVoice(const Voice& v, uint32_t seed, std::vector<double>& mix) {
  size_t start = size_t(std::llround(v.at * kSampleRate));
  // The release sounds after dur, so it needs samples of its own. The Renderer constructor repeats
  // this formula to predict the length; change both together.
  size_t count = size_t(std::ceil((v.dur + v.release) * kSampleRate)) + 1;
  if (mix.size() < start + count) mix.resize(start + count, 0.0);
  // Coefficients of one-pole filters. Without a lowpass the factor 1 makes lp equal to the input;
  // without a highpass the 0 skips that stage.
  double lpA = v.lowpass > 0 ? 1.0 - std::exp(-2 * kPi * v.lowpass / kSampleRate) : 1.0;
  double hpA = v.highpass > 0 ? 1.0 - std::exp(-2 * kPi * v.highpass / kSampleRate) : 0.0;
  double detune = std::pow(2.0, v.detuneCents / 1200.0);
  double phaseA = 0, phaseB = 0.25, lp = 0, hp = 0;
  // The multiplier is odd, so in 32-bit arithmetic different voice indices get different starting
  // states.
  Noise noise{seed * 2654435761u + 12345u};
  for (size_t i = 0; i < count; ++i) {
    double t = double(i) / kSampleRate;
    double f = frequencyAt(v, t);
    double dtA = f / kSampleRate, dtB = dtA * detune;
    double s = oscillator(v, phaseA, dtA, noise);
    if (v.detuneCents != 0) s = 0.5 * (s + oscillator(v, phaseB, dtB, noise));
    // The phase is summed step by step, not computed as f * t, so a gliding or swaying pitch
    // leaves no jumps in the wave.
    phaseA = std::fmod(phaseA + dtA, 1.0);
    phaseB = std::fmod(phaseB + dtB, 1.0);
    lp += lpA * (s - lp);
    s = lp;
    if (hpA > 0) {
      hp += hpA * (s - hp);
      s -= hp;
    }
    mix[start + i] += s * envelope(v, t) * v.level;
  }
}

}  // namespace

double noteFrequency(const std::string& name) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return -1;
  char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semi;
    ++i;
  } else if (name[i] == 'b') {
    --semi;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return -1;
  int octave = name[i] - '0';
  // Numbered as in MIDI, where A4 is 69: C4 is 12 * 5 + 0 = 60, about 261.6 Hz. Cb4 gives 59, the
  // same as B3.
  int midi = 12 * (octave + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parseRecipe(const std::string& text, Recipe& out, std::string& error) {
  out = Recipe{};
  // Holds for the seq lines that follow a bpm command; a later one leaves earlier melodies as they
  // are.
  double bpm = 120;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // A comment starts at a '#' that begins a word, so sharps such as F#4 survive.
    for (size_t h = line.find('#'); h != std::string::npos; h = line.find('#', h + 1)) {
      if (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t') {
        line.erase(h);
        break;
      }
    }
    auto words = splitWords(line);
    if (words.empty()) continue;
    const std::string& cmd = words[0];
    std::string why;
    double x = 0;
    auto fail = [&](const std::string& reason) {
      error = "line " + std::to_string(lineNo) + ": " + reason;
      return false;
    };
    if (cmd == "length" || cmd == "peak" || cmd == "bpm") {
      if (words.size() != 2 || !toNumber(words[1], x) || x <= 0 || (cmd == "peak" && x > 1) ||
          (cmd == "length" && x > 600) || (cmd == "bpm" && x > 1000))
        return fail(cmd + " needs one positive number");
      (cmd == "length" ? out.length : cmd == "peak" ? out.peak : bpm) = x;
    } else if (cmd == "loop") {
      out.loop = true;
    } else if (cmd == "echo") {
      double d = 0, f = 0;
      if (words.size() != 3 || !toNumber(words[1], d) || !toNumber(words[2], f) || d <= 0 ||
          d > 5 || f < 0 || f >= 0.95)
        return fail("echo needs DELAY (0..5 s) and FEEDBACK (0..0.95)");
      out.echoDelay = d;
      out.echoFeedback = f;
    } else if (cmd == "tone") {
      Voice v;
      if (!applyKeys(words, 1, words.size(), v, nullptr, why)) return fail(why);
      out.voices.push_back(v);
    } else if (cmd == "seq") {
      auto bar = std::find(words.begin(), words.end(), "|");
      if (bar == words.end()) return fail("seq needs '|' before its notes");
      Voice proto;
      SeqSettings seq;
      size_t barAt = size_t(bar - words.begin());
      if (!applyKeys(words, 1, barAt, proto, &seq, why)) return fail(why);
      double beat = 60.0 / bpm;
      std::vector<std::string> notes(bar + 1, words.end());
      double patternBeats = double(notes.size()) * seq.step;
      for (int r = 0; r < seq.repeat; ++r) {
        for (size_t i = 0; i < notes.size(); ++i) {
          const std::string& tok = notes[i];
          // A '-' has already been counted into the note it holds; with no note before it, it is
          // just a rest.
          if (tok == "-" || tok == ".") continue;
          // At bpm 120 with step 0.5 and gate 0.9, `C4 - E4` gives C4 a held of 2 and a dur of 2 *
          // 0.5 * 0.5 * 0.9 = 0.45 s, and E4 starts at 0.5 s. A hold does not run on into the next
          // repeat.
          size_t held = 1;
          while (i + held < notes.size() && notes[i + held] == "-") ++held;
          std::istringstream chord(tok);
          for (std::string n; std::getline(chord, n, '+');) {
            Voice v = proto;
            double f = 0;
            if (!toFrequency(n, f)) return fail("bad note " + n);
            // Must come before freq is replaced. A seq takes no freq key, so v.freq is still the
            // default 440: to=880 means an octave up, and C4 glides from 261.6 to about 523 Hz.
            if (v.to > 0) v.to *= f / v.freq;  // a glide keeps its interval for every note
            v.freq = f;
            v.at = (seq.at + r * patternBeats + double(i) * seq.step) * beat;
            v.dur = double(held) * seq.step * beat * seq.gate;
            out.voices.push_back(v);
          }
        }
      }
    } else {
      return fail("unknown command " + cmd);
    }
  }
  if (out.voices.empty()) {
    error = "recipe has no voice";
    return false;
  }
  return true;
}

Renderer::Renderer(Recipe recipe) : recipe_(std::move(recipe)) {
  // The mix's final size, known before a sample is made (as the steps below grow it).
  size_t size = 0;
  for (const Voice& v : recipe_.voices)
    size = std::max(size, size_t(std::llround(v.at * kSampleRate)) + size_t(std::ceil((v.dur + v.release) * kSampleRate)) + 1);
  if (recipe_.echoDelay > 0 && recipe_.echoFeedback > 0)
    size += size_t(std::log(0.001) / std::log(recipe_.echoFeedback) * double(size_t(std::llround(recipe_.echoDelay * kSampleRate))));
  // A given length wins over the computed size, as it does in finish(), whose result must have
  // this many samples.
  length_ = recipe_.length > 0 ? size_t(std::llround(recipe_.length * kSampleRate)) : size;
}

bool Renderer::step(std::chrono::microseconds budget) {
  const auto began = std::chrono::steady_clock::now();
  while (next_ < recipe_.voices.size()) {
    renderVoice(recipe_.voices[next_], uint32_t(next_), mix_);
    ++next_;
    // Checked only after a whole voice, so one long voice can overrun the budget.
    if (std::chrono::steady_clock::now() - began >= budget) break;
  }
  return next_ >= recipe_.voices.size();
}

std::vector<float> Renderer::finish() {
  for (; next_ < recipe_.voices.size(); ++next_) renderVoice(recipe_.voices[next_], uint32_t(next_), mix_);
  // Takes the mix out of the renderer, so finish() can give the sound only once.
  std::vector<double> mix = std::move(mix_);
  const Recipe& recipe = recipe_;
  if (recipe.echoDelay > 0 && recipe.echoFeedback > 0) {
    size_t d = size_t(std::llround(recipe.echoDelay * kSampleRate));
    // Let the repeats ring down to -60 dB.
    double repeats = std::log(0.001) / std::log(recipe.echoFeedback);
    mix.resize(mix.size() + size_t(repeats * double(d)), 0.0);
    // Runs forward in place, so each repeat feeds the next: feedback 0.5 gives repeats at 0.5,
    // 0.25, 0.125.
    for (size_t i = d; i < mix.size(); ++i) mix[i] += recipe.echoFeedback * mix[i - d];
  }

  size_t length = mix.size();
  if (recipe.length > 0) length = size_t(std::llround(recipe.length * kSampleRate));
  // With a length of 100, sample 250 is added to sample 50. Without a given length nothing lies
  // past the end, so nothing is folded.
  if (recipe.loop && length > 0) {
    for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  }
  mix.resize(length, 0.0);

  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // A silent mix gets gain 0 instead of a division by zero. The peak is taken after fold and cut,
  // so only samples that are kept set the level.
  double gain = peak > 0 ? recipe.peak / peak : 0.0;
  std::vector<float> samples(length);
  for (size_t i = 0; i < length; ++i) samples[i] = float(mix[i] * gain);

  // A loop's end runs on into its start, where a fade would be heard as a gap.
  if (!recipe.loop) {
    // A cut tail would click: fade the last 5 ms.
    size_t fade = std::min(length, size_t(kSampleRate / 200));
    for (size_t i = 0; i < fade; ++i) samples[length - 1 - i] *= float(i) / float(fade);
  }
  return samples;
}

std::vector<float> render(const Recipe& recipe) { return Renderer(recipe).finish(); }

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  // The clamp keeps the cast within int16_t; -1 becomes -32767, so both signs scale alike.
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = int16_t(std::lround(std::clamp(double(samples[i]), -1.0, 1.0) * 32767.0));
  return out;
}

std::string encodeWav(const std::vector<float>& samples) {
  std::string out;
  // Writes byte by byte, lowest first, as WAV requires, whatever the host's byte order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
  };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  out += "RIFF";
  // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
  // then the samples.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (int16_t s : toPcm16(samples)) u16(uint16_t(s));
  return out;
}

}  // namespace sfx
