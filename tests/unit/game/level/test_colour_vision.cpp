// The walls against every colour the shipped models use, as players with the common
// colour-vision deficiencies see them (Machado, Oliveira and Fernandes 2009, full severity, in
// linear RGB; CIE Lab distance). Where colour alone brings a wall close to a model's cubes,
// the wall-pattern setting's outline and battlements must still stand out from the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/level/LevelScene.h"
#include "game/level/MVImporter.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<double, 3>;  // 0..1, sRGB

struct Vision {
    const char* name;
    double m[3][3];
};
const Vision kVisions[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia", {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia", {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
};

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// CIE Lab (D65) of an sRGB colour as `v` sees it.
Rgb lab(const Rgb& srgb, const Vision& v) {
    Rgb lin, seen;
    for (int i = 0; i < 3; ++i) lin[i] = toLinear(srgb[i]);
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(v.m[i][0] * lin[0] + v.m[i][1] * lin[1] + v.m[i][2] * lin[2], 0.0, 1.0);
    const double X = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double Y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double Z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double distance(const Rgb& a, const Rgb& b, const Vision& v) {
    const Rgb la = lab(a, v), lb = lab(b, v);
    return std::sqrt(std::pow(la[0] - lb[0], 2) + std::pow(la[1] - lb[1], 2) + std::pow(la[2] - lb[2], 2));
}

Rgb rgb(const unsigned char (&c)[3]) { return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0}; }

// Every colour a cube of a shipped model uses, with the models that use it.
std::map<Rgb, std::set<std::string>> modelColours() {
    std::map<Rgb, std::set<std::string>> out;
    for (const char* dir : {"data/vox", "boxdata/vox"}) {
        const fs::path folder = fs::path(VP_BINARY_DIR) / dir;
        if (!fs::is_directory(folder)) continue;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() != ".vox") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            auto chunk = MVImporter::LoadVOXFromData(ss.str(), true, false);
            if (!chunk) continue;
            std::set<uint8_t> used(chunk->voxelChunk.voxels.cells.begin(), chunk->voxelChunk.voxels.cells.end());
            for (uint8_t c : used) {
                if (c == 0) continue;
                const glm::vec4 p = chunk->palatte[c - 1];
                out[Rgb{p.r, p.g, p.b}].insert(e.path().stem().string());
            }
        }
    }
    return out;
}

}  // namespace

TEST(ColourVision, WallsAgainstModelColoursAndTheWallPatternFallback) {
    const auto colours = modelColours();
    if (colours.empty()) GTEST_SKIP() << "no built models in " << VP_BINARY_DIR;
    ASSERT_GT(colours.size(), 20u) << "the shipped models use more colours than that";
    std::printf("%zu colours of the shipped models\n", colours.size());

    const struct {
        const char* name;
        Rgb c;
    } walls[] = {{"ring 1", rgb(ScenePalette::ring1)}, {"ring 2", rgb(ScenePalette::ring2)}};
    const Rgb mark = rgb(ScenePalette::wallMark);
    constexpr double kClose = 10.0;  // closer than this, a wall reads as a cube of the model

    for (const Vision& v : kVisions) {
        for (const auto& w : walls) {
            double nearest = 1e9;
            std::string nearestModel;
            int close = 0;
            std::set<std::string> closeModels;
            for (const auto& [c, models] : colours) {
                const double d = distance(w.c, c, v);
                if (d < nearest) nearest = d, nearestModel = *models.begin();
                if (d < kClose) ++close, closeModels.insert(models.begin(), models.end());
            }
            std::printf("%-13s %s: nearest model colour %.1f (%s); %d colour(s), used by %zu model(s), closer than %.0f\n", v.name,
                        w.name, nearest, nearestModel.c_str(), close, closeModels.size(), kClose);
            // The setting's outline is what tells such walls apart: it must stand out from the wall.
            EXPECT_GT(distance(w.c, mark, v), 25.0) << v.name << " " << w.name << ": the outline melts into the wall";
        }
        // The two rings stay two rings.
        EXPECT_GT(distance(walls[0].c, walls[1].c, v), 15.0) << v.name;
    }
}
