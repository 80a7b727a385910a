/*
 * Turns a number into quads: a dark backing box first, then one square per lit font pixel. Every
 * size is a multiple of one unit that grows with the frame width.
 */
#include "engine/render/PixelFont.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace eng {

void pixelNumberQuads(int fps, int w, int h, std::vector<ui::UiQuad>& overlay) {
    static const uint16_t digits[10] = {0x7B6F, 0x2492, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    overlay.clear();
    const std::string text = std::to_string(std::clamp(fps, 0, 999));
    // A 1080 wide frame gives 6; under 360 the unit stays at 2.
    const float px = std::max(2.0f, w / 180.0f);
    const float x0 = px * 2, y0 = float(h) - px * 7;
    auto box = [&](float x, float y, float bw, float bh, glm::vec4 c) {
        ui::UiQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + bw, y};
        q.corners[2] = {x + bw, y + bh};
        q.corners[3] = {x, y + bh};
        q.color = c;
        overlay.push_back(q);
    };
    box(x0 - px, y0 - px, (text.size() * 4 + 1) * px, 7 * px, glm::vec4(0, 0, 0, 0.55f));
    for (size_t i = 0; i < text.size(); ++i) {
        // Bit 14 is the top left pixel, bit 0 the bottom right, row by row.
        const uint16_t bits = digits[text[i] - '0'];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (bits & (1u << (14 - (r * 3 + c))))
                    box(x0 + (i * 4 + c) * px, y0 + r * px, px, px, glm::vec4(0.3f, 1.0f, 0.4f, 1.0f));
    }
}

}  // namespace eng
