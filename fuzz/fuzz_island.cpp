// libFuzzer target: any text as the placed-model records of a save. Once read and mended, every
// record stands under its own model's id, no model twice and never more records than models;
// mending again changes nothing, and the records written and read back are the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/data/IslandRecords.h"
#include "game/data/UserDataJson.h"

namespace {
constexpr int kModels = 40;  // island table ids 0 .. 39
bool isModel(int id) { return id >= 0 && id < kModels; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text = "{\"releaseno\":6,\"islandDict\":" + std::string(reinterpret_cast<const char*>(data), size) + "}";
    UserData u;
    if (!UserDataJson::fromJson(text, u)) return 0;
    RepairIslandRecords(u.islandDict, isModel);
    if (u.islandDict.size() > static_cast<size_t>(kModels)) __builtin_trap();
    for (const auto& [key, rec] : u.islandDict)
        if (!isModel(key) || rec.idx != key) __builtin_trap();
    if (RepairIslandRecords(u.islandDict, isModel).total() != 0) __builtin_trap();
    UserData again;
    if (!UserDataJson::fromJson(UserDataJson::toJson(u), again)) __builtin_trap();
    if (!(static_cast<const Dict<int, IslandData>&>(again.islandDict) == static_cast<const Dict<int, IslandData>&>(u.islandDict)))
        __builtin_trap();
    eng::Log::clear();
    return 0;
}
