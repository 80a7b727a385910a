/*
 * Rebuilds the placed-model records in two passes: the first collects the keys that are model ids,
 * the second keeps, refiles or drops each record and counts the repairs.
 */
#include "game/data/IslandRecords.h"

#include <string>
#include <unordered_set>

#include "engine/core/Log.h"

IslandRepairs RepairIslandRecords(Dict<int, IslandData>& records, const std::function<bool(int)>& isModel) {
    IslandRepairs r;
    // A record under its own model's key wins over one that only names that model in `idx`.
    std::unordered_set<int> keyed;
    for (const auto& [key, rec] : records)
        if (isModel(key)) keyed.insert(key);
    Dict<int, IslandData> mended;
    mended.reserve(keyed.size());
    for (const auto& [key, rec] : records) {
        IslandData d = rec;
        int id = key;
        if (!isModel(key)) {
            // With a model 5, a record under unknown key 900 with idx 5 moves to 5, unless a
            // record is keyed 5 or an earlier one was moved there.
            if (!isModel(rec.idx) || keyed.count(rec.idx) || mended.contains(rec.idx)) {
                ++r.unknown;
                continue;
            }
            id = rec.idx;
            ++r.refiled;
        } else if (rec.idx != key) {
            ++r.idxMended;
        }
        d.idx = id;
        mended.add(id, d);
    }
    // Without repairs the caller's dictionary is left untouched.
    if (r.total() == 0) return r;
    records = std::move(mended);
    auto warn = [](int n, const char* what) {
        if (n > 0) eng::Log::warning("[Island] saved records: " + std::to_string(n) + " " + what);
    };
    warn(r.unknown, "of no model of the island, or of a model placed already, dropped");
    warn(r.refiled, "filed under another key, filed under their model's id");
    warn(r.idxMended, "whose idx differed from their key, now follow the key");
    return r;
}
