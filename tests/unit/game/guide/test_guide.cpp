// The tutorial spotlight's hit test: a touch passes exactly inside the ellipse.
#include <gtest/gtest.h>

#include "game/guide/CGuideImage.h"

TEST(GuideSpotlight, PassesInsideTheEllipseOnly) {
    struct Case {
        glm::vec2 uv, center, size;
        float radius;
        bool passes;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.006f, true},
        {{0.55f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.006f, false},  // d = 0.01
        {{0.53f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.006f, true},   // d = 0.0036
        {{0.5f, 0.52f}, {0.5f, 0.5f}, {0.8f, 0.3f}, 0.012f, true},   // flat ellipse: y counts more
        {{0.5f, 0.54f}, {0.5f, 0.5f}, {0.8f, 0.3f}, 0.012f, false},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, 0.5f, false},     // an empty ellipse lets nothing through
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGuideImage::passes(c.uv, c.center, c.size, c.radius), c.passes) << c.uv.x << "," << c.uv.y;
}
