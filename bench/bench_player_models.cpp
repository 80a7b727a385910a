// A player's own model brought in as a level: the import (scene, shell, resampling to the level
// budget), its level row from the shipped tables and both files written to the private folder,
// for a 20^3 character (chr_cat) and a 124 x 124 x 120 scene (monu0) of ../shared/testdata/vox.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "game/data/ConfigTables.h"
#include "game/data/UserData.h"
#include "game/level/PlayerModels.h"
#include "game/level/VoxScene.h"

namespace {

bool sharedFile(const char* name, std::string& bytes) {
    const std::string rel = std::string("/shared/testdata/vox/") + name;
    return eng::readWholeFile(std::string(VP_SOURCE_DIR) + "/.." + rel, bytes) ||
           eng::readWholeFile(std::string(VP_SOURCE_DIR) + "/../.." + rel, bytes);
}

const char* kFiles[] = {"chr_cat.vox", "monu0.vox"};

void BM_PlayerModelImport(benchmark::State& state) {
    eng::Log::setEcho(false);
    std::string bytes;
    if (!sharedFile(kFiles[state.range(0)], bytes)) return state.SkipWithError("no ../shared/testdata/vox");
    voximport::LevelModel m;
    for (auto _ : state) {
        m = voximport::importLevelModel(bytes);
        benchmark::DoNotOptimize(m.cubes);
    }
    state.SetLabel(kFiles[state.range(0)]);
    state.counters["cubes"] = m.cubes;
    state.counters["factor"] = m.factor;
}
BENCHMARK(BM_PlayerModelImport)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Everything an add does: import, level row, the model and the index written (then deleted).
void BM_PlayerModelAdd(benchmark::State& state) {
    eng::Log::setEcho(false);
    std::string bytes, enemy, level, mission;
    const std::string xml = std::string(VP_SOURCE_DIR) + "/assets/xml/en/";
    if (!sharedFile(kFiles[state.range(0)], bytes)) return state.SkipWithError("no ../shared/testdata/vox");
    ConfigTables t;
    if (!eng::readWholeFile(xml + "enemy.xml", enemy) || !eng::readWholeFile(xml + "level.xml", level) ||
        !eng::readWholeFile(xml + "mission.xml", mission) || !t.readEnemyXMLDict(enemy) || !t.readLevelXMLDict(level) ||
        !t.readmissionXMLDict(mission))
        return state.SkipWithError("no tables");
    const std::string home = std::filesystem::temp_directory_path() / "vp_bench_player_models";
    eng::Paths::setPrivateFolder(home);
    PlayerModels::reset();
    UserData record;
    for (auto _ : state) {
        const PlayerModels::AddResult r = PlayerModels::add(kFiles[state.range(0)], bytes, t, record);
        state.PauseTiming();
        PlayerModels::remove(r.level, t, record);
        state.ResumeTiming();
    }
    state.SetLabel(kFiles[state.range(0)]);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_PlayerModelAdd)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
