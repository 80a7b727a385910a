// voxtool info FILE.vox: what the game would make of a model, as one JSON object.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "game/level/MVImporter.h"
#include "tools/voxtool/Commands.h"

namespace voxtool {

namespace {

std::string hexColour(const glm::vec4& c) {
    char buf[10];
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

}  // namespace

int cmdInfo(const Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: voxtool info FILE.vox\n");
        return 2;
    }
    std::string bytes;
    if (!readFile(args[0], bytes)) return 1;
    // The level reads models for build meshes, the island for display meshes; the reader logs
    // its own error line on stderr when the file does not load.
    auto build = MVImporter::LoadVOXFromData(bytes, true, false, ModelBudget::FileFormat());
    if (!build) return 1;
    auto display = MVImporter::LoadVOXFromData(bytes, true, true, ModelBudget::FileFormat());
    if (!display) return 1;

    nlohmann::ordered_json j;
    j["version"] = build->versionNumber();
    j["sizeX"] = build->sizeX;
    j["sizeY"] = build->sizeY;
    j["sizeZ"] = build->sizeZ;
    const auto order = MVImporter::BuildOrder(build->voxelChunk);
    j["cubes"] = order.size();
    auto& bo = j["buildOrder"] = nlohmann::ordered_json::array();
    for (const glm::ivec3& p : order) bo.push_back({p.x, p.y, p.z});
    j["buildMeshes"] = MVImporter::BuildMeshVertexCounts(build->voxelChunk);

    MVImporter::DisplayStats st;
    const auto meshes = MVImporter::BuildDisplayMeshes(*display, 1.0f, &st);
    auto& counts = j["display"]["meshes"] = nlohmann::ordered_json::array();
    for (auto& m : meshes) counts.push_back(m->vertexCount());
    j["display"]["quads"] = st.quads;
    j["display"]["faceArea"] = st.faceArea;
    auto& pal = j["palette"] = nlohmann::ordered_json::array();
    for (const glm::vec4& c : build->palatte) pal.push_back(hexColour(c));
    std::printf("%s\n", j.dump().c_str());
    return 0;
}

}  // namespace voxtool
