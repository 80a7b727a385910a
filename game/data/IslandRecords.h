#pragma once
// Mends the placed-model records of a save before the island reads them: a record stands under
// its model's id (its key and `idx` agree), each model at most once, only models the island
// table has, so there are never more records than models.
#include <cstddef>
#include <functional>

#include "game/data/Dict.h"
#include "game/data/IslandData.h"

struct IslandRepairs {
    int unknown = 0;   // records of no model in the table, or of a model already placed: dropped
    int refiled = 0;   // records under another key whose idx names a model: filed under it
    int idxMended = 0; // records whose idx differed from their key: the key counts
    int total() const { return unknown + refiled + idxMended; }
};

// `isModel(id)`: the island table has the model. Logs one warning per kind of repair.
IslandRepairs RepairIslandRecords(Dict<int, IslandData>& records, const std::function<bool(int)>& isModel);
