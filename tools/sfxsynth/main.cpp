// sfxsynth RECIPE OUT.wav — renders one sound recipe (see Synth.h) into a WAV clip.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/audio/Synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sfxsynth RECIPE OUT.wav\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "sfxsynth: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  sfx::Recipe recipe;
  std::string error;
  if (!sfx::parseRecipe(text.str(), recipe, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::string wav = sfx::encodeWav(sfx::render(recipe));
  // Write beside the target and rename, so a failed run never leaves half a clip.
  std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(wav.data(), std::streamsize(wav.size()));
    if (!out) {
      std::cerr << "sfxsynth: cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "sfxsynth: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
