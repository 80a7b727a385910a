#pragma once
// A tiny 3 x 5 pixel font for the frame-rate counter, drawn as UI quads so it needs no font
// files and no GL of its own. Makes quads only; the UI batcher draws them.
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace eng {

// Replaces `overlay` with `fps` (clamped to 0..999) in green digits on a dark box at the bottom
// left of a frame `w` x `h` pixels: the one corner no screen puts a button in (the top left holds
// the back and settings buttons).
void pixelNumberQuads(int fps, int w, int h, std::vector<ui::UiQuad>& overlay);

}  // namespace eng
