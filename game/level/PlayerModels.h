#pragma once
// "My models": MagicaVoxel files the player brought in, each kept as a level in the private
// folder: mymodels/<n>.vox (the level model as imported) and mymodels/index.json (name, size,
// cube count). Level n is 30000 + n, its scene "my/<n>"; n only counts up, so a deleted model's
// grade never passes to a new one. The rows are worked out from the shipped levels at every
// start (LevelPlan), so they follow the tables of the build that runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/VoxScene.h"

struct ConfigTables;
class UserData;

namespace PlayerModels {

constexpr int kMaxModels = 50;
constexpr int kType = 10;  // the gallery tab after the nine classes
constexpr int kFirstLevel = 30001;
constexpr size_t kMaxFileBytes = size_t(256) << 20;  // what a file picker or drop hands over at most
constexpr size_t kMaxNameBytes = 60;
constexpr size_t kMaxNameChars = 24;  // a name typed in the gallery

// Why an add failed; 1-5 are the file's own (voximport::VoxRefusal), the rest the store's.
enum class AddError : int {
    None = 0,
    NotVox = 1,
    Damaged = 2,
    OverLimits = 3,
    Empty = 4,
    OverBudget = 5,
    Full = 6,         // kMaxModels already
    StoreFailed = 7,  // the private folder would not take the files
    NoLevel = 8,      // the tables have no level to follow
};
const char* errorName(AddError e);

struct Entry {
    int n = 0;
    std::string name;
    int sx = 0, sy = 0, sz = 0;
    int cubes = 0;
    int factor = 1;
    size_t bytes = 0;  // of the stored model
    int level() const { return kFirstLevel - 1 + n; }
    std::string scene() const { return "my/" + std::to_string(n); }
};

struct AddResult {
    AddError error = AddError::None;
    std::string why;  // for the log
    int level = 0;
    std::string name;
};

// Whether `scene` names a player's model, and the private-folder file that holds it ("" if not).
bool isPlayerScene(const std::string& scene);
std::string modelPath(const std::string& scene);

// The models of the private folder, in the order they were added.
const std::vector<Entry>& entries();
const Entry* find(int level);
size_t bytesUsed();

// Reads the index and puts each model's row into the tables and, when missing, its entry into
// the record's levels (so it can be played). Models whose file is gone are left out.
void load(ConfigTables& tables, UserData& record);
// Imports `bytes` (a file named `fileName`) and stores it; nothing changes on an error.
AddResult add(const std::string& fileName, std::string_view bytes, ConfigTables& tables, UserData& record);
// Deletes a model, its row and its result.
bool remove(int level, ConfigTables& tables, UserData& record);
// A name the player typed as it is kept: control characters dropped, spaces trimmed, at most
// kMaxNameChars characters; empty when nothing but spaces was typed.
std::string typedName(const std::string& name);
// Gives a model that name and writes the index at once; false for an empty one (the old name
// stays) or when the index cannot be written.
bool rename(int level, const std::string& name, ConfigTables& tables);

// Forgets what load read (tests and a new home folder).
void reset();

// The name a file gives its model: the file name without folders and ".vox", printable.
std::string nameFromFile(const std::string& fileName);

}  // namespace PlayerModels
