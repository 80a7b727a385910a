// Saving and loading a well-played record: 500 levels and 40 placed island models.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/Fetch.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"

namespace {

// Every field follows from the loop index, so each run handles the same data. Level 7 gets {259,
// 27, true, false} and level 50 gets {1850, 30, false, true}; island 40 gets {40, 0, 4, 4, 0}.
UserData bigRecord() {
    UserData u;
    u.initData();
    u.nowLv = 99;
    for (int i = 1; i <= 500; ++i) u.scoreDicts[i] = LevelData{i * 37, 20 + i % 40, i % 7 == 0, i % 50 == 0};
    for (int i = 1; i <= 40; ++i) u.islandDict[i] = IslandData{i, 0, i % 9, i / 9, i % 4};
    for (int i = 1; i <= 4; ++i) u.szSkillData[i] = 3 * i;
    u.szLuckSkin = std::vector<int>{0, 1, 2, 3, 4, 5, 6};
    return u;
}

std::string benchDir() {
    const std::string d = std::filesystem::temp_directory_path().string() + "/vp_bench_save";
    // Creating a directory that already exists is not an error here, so each benchmark can ask for
    // the path without checking first.
    std::filesystem::create_directories(d);
    return d;
}

void BM_SaveRecord(benchmark::State& state) {
    const UserData u = bigRecord();
    const std::string path = benchDir() + "/ud.dat";
    for (auto _ : state) {
        // Serialise, scramble, write atomically (temporary file, flush, rename).
        if (!SaveFile::write(path, u)) state.SkipWithError("write failed");
    }
    // Encoded once more after the loop, so the size is reported without adding to the measured
    // time.
    state.counters["bytes"] = static_cast<double>(SaveFile::encode(u).size());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

// Serialise and scramble only, without the disk.
void BM_EncodeRecord(benchmark::State& state) {
    const UserData u = bigRecord();
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::encode(u));
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    const std::string path = benchDir() + "/ud_load.dat";
    // Written before timing starts and under its own name, so this benchmark does not depend on
    // BM_SaveRecord having run.
    SaveFile::write(path, bigRecord());
    for (auto _ : state) {
        // Read, unscramble, parse, migrate.
        std::string bytes;
        eng::readWholeFile(path, bytes);
        // A new record for each pass, so parsing and updateData never start from the result of the
        // pass before.
        UserData u;
        if (!UserDataJson::fromJson(SaveFile::decode(bytes), u)) state.SkipWithError("parse failed");
        u.updateData(nullptr);
        benchmark::DoNotOptimize(u);
    }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
