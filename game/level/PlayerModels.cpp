/*
 * Keeps the player's imported voxel models as playable levels: the list in memory, the files in
 * the private folder, the level rows in the tables and the results in the record. load fills the
 * list from the index; add, remove and rename then change it. Each of these three edits a copy of
 * the list and adopts it only once the index is written, so memory does not run ahead of the disk.
 * g_entries and g_next are the shared state. Pointers from find lead into g_entries, so they must
 * not be kept across a change or another load.
 */
#include "game/level/PlayerModels.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Storage.h"
#include "game/data/ConfigTables.h"
#include "game/data/UserData.h"
#include "game/level/LevelPlan.h"
#include "game/level/VoxModelSource.h"

namespace fs = std::filesystem;

namespace PlayerModels {
namespace {

std::vector<Entry> g_entries;
// Stored in the index as well, because the highest number in the list says nothing about models
// already deleted.
int g_next = 1;

std::string folder() { return eng::Paths::privatePath("mymodels"); }
std::string indexPath() { return folder() + "/index.json"; }
std::string fileOf(int n) { return folder() + "/" + std::to_string(n) + ".vox"; }

// Takes the list and the counter as arguments instead of reading the globals, so a caller can put
// the intended state on disk while the globals still hold the old one. On failure the caller just
// drops its copy.
bool writeIndex(const std::vector<Entry>& list, int next, std::string* why) {
    nlohmann::ordered_json j;
    j["next"] = next;
    j["models"] = nlohmann::ordered_json::array();
    for (const Entry& e : list)
        j["models"].push_back({{"n", e.n}, {"name", e.name}, {"size", {e.sx, e.sy, e.sz}}, {"cubes", e.cubes},
                               {"factor", e.factor}, {"bytes", e.bytes}});
    return eng::writeFileAtomic(indexPath(), j.dump(1), why);
}

// The row of a model's level, from the shipped levels; false when the tables have none to follow.
bool makeRow(const Entry& e, const ConfigTables& tables, levelXML& row) {
    // planLevel gets the row first and the fields below then replace what it left in them. Fields
    // not set here, longtime among them, stay as planned.
    if (!LevelPlan::planLevel(tables, e.cubes, e.sx, e.sy, e.sz, row)) return false;
    row.id = e.level();
    row.name = row.modelname = e.name;
    row.type = kType;
    row.desc.clear();
    row.scene = e.scene();
    row.nItemlock = 0;
    row.locklevel = 0;
    row.showlevel = 0;                // listed from the start
    row.showid = 1000000 + e.n;       // in the order they came
    return true;
}

// Puts the row in place of any earlier one for the level. The type list is searched before the
// level is appended, so putting a row twice does not list the level twice.
void putRow(const Entry& e, ConfigTables& tables, const levelXML& row) {
    tables.levelXMLDict.erase(e.level());
    tables.levelXMLDict.add(e.level(), row);
    std::vector<int>& ofType = tables.levelTypeDict[kType];
    if (std::find(ofType.begin(), ofType.end(), e.level()) == ofType.end()) ofType.push_back(e.level());
}

// The order of steps matters: the text is repaired before the byte tests, which read it as UTF-8;
// control characters go before the trim, so none can shield a space at either end; the length cut
// comes last.
std::string cleanName(std::string_view raw) {
    std::string s = eng::Utf8::repaired(raw);
    std::string out;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
    // Spaces of any script at either end: ASCII, no-break (U+00A0) and ideographic (U+3000).
    auto spaceAt = [&out](size_t i) -> size_t {
        if (out.compare(i, 1, " ") == 0) return 1;
        if (out.compare(i, 2, "\xC2\xA0") == 0 || out.compare(i, 3, "\xE3\x80\x80") == 0) return out[i] == '\xC2' ? 2 : 3;
        return 0;
    };
    // spaceAt gives the byte length of the space at an index, or 0 for none, so each round removes
    // one whole space from the front.
    for (size_t n; !out.empty() && (n = spaceAt(0)) > 0;) out.erase(0, n);
    // Seen from the end, the length of a space is not known beforehand, so each length is tried. A
    // match counts only if the space found there has exactly that length and so ends at the last
    // byte: U+3000 matches at n = 3. A round without a match ends the loop.
    for (bool trimmed = true; trimmed && !out.empty();) {
        trimmed = false;
        for (size_t n : {size_t(1), size_t(2), size_t(3)})
            if (out.size() >= n && spaceAt(out.size() - n) == n) {
                out.resize(out.size() - n);
                trimmed = true;
                break;
            }
    }
    if (out.size() > kMaxNameBytes) {
        // The name is longer than the limit here, so out[cut] exists. With 59 ASCII letters and
        // then a three-byte character, out[60] is a continuation byte, cut steps back to 59 and
        // the whole character goes.
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        out.resize(cut);
    }
    return out;
}

}  // namespace

const char* errorName(AddError e) {
    switch (e) {
        case AddError::None: return "none";
        case AddError::NotVox: return "not-vox";
        case AddError::Damaged: return "damaged";
        case AddError::OverLimits: return "over-limits";
        case AddError::Empty: return "empty";
        case AddError::OverBudget: return "over-budget";
        case AddError::Full: return "full";
        case AddError::StoreFailed: return "store-failed";
        case AddError::NoLevel: return "no-level";
    }
    return "unknown";
}

// Accepts the prefix and one to nine digits, so 4 to 12 characters in all. modelPath relies on
// this: with digits alone after the prefix, no slash or dot of the scene name gets into the file
// path.
bool isPlayerScene(const std::string& scene) {
    if (scene.size() < 4 || scene.compare(0, 3, "my/") != 0 || scene.size() > 12) return false;
    return std::all_of(scene.begin() + 3, scene.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string modelPath(const std::string& scene) {
    if (!isPlayerScene(scene) || eng::Paths::privateFolder().empty()) return "";
    return folder() + "/" + scene.substr(3) + ".vox";
}

const std::vector<Entry>& entries() { return g_entries; }

const Entry* find(int level) {
    for (const Entry& e : g_entries)
        if (e.level() == level) return &e;
    return nullptr;
}

// Sums the VOX files as add wrote them, which can differ in size from the files the player picked;
// the index and the pictures are not counted.
size_t bytesUsed() {
    size_t sum = 0;
    for (const Entry& e : g_entries) sum += e.bytes;
    return sum;
}

void reset() {
    g_entries.clear();
    g_next = 1;
}

std::string nameFromFile(const std::string& fileName) {
    std::string base = fileName;
    const size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    // The length test lets a file called just ".vox" keep its name. The ending is compared in
    // lower case, so "Tree.VOX" becomes "Tree".
    if (base.size() > 4) {
        std::string ext = base.substr(base.size() - 4);
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (ext == ".vox") base.resize(base.size() - 4);
    }
    std::string name = cleanName(base);
    return name.empty() ? "model" : name;
}

void load(ConfigTables& tables, UserData& record) {
    // Clearing first makes a second load replace the list instead of adding to it. Without a
    // private folder or an index the list stays empty.
    reset();
    std::string text;
    if (eng::Paths::privateFolder().empty() || !eng::readWholeFile(indexPath(), text)) return;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("models") || !j["models"].is_array()) {
        eng::Log::error("[MyModels] mymodels/index.json does not read; the models are left as they are");
        return;
    }
    g_next = j.value("next", 1);
    std::error_code ec;
    for (const auto& m : j["models"]) {
        if (!m.is_object()) continue;
        Entry e;
        e.n = m.value("n", 0);
        e.name = cleanName(m.value("name", std::string()));
        e.cubes = m.value("cubes", 0);
        e.factor = m.value("factor", 1);
        e.bytes = m.value("bytes", size_t(0));
        if (m.contains("size") && m["size"].is_array() && m["size"].size() == 3)
            e.sx = m["size"][0].get<int>(), e.sy = m["size"][1].get<int>(), e.sz = m["size"][2].get<int>();
        // find sees the rows accepted so far, because they are pushed as the loop goes; of two
        // rows with one number the first is kept.
        if (e.n <= 0 || e.n > 9999999 || find(e.level()) || static_cast<int>(g_entries.size()) >= kMaxModels) continue;
        if (!fs::is_regular_file(fileOf(e.n), ec)) {
            eng::Log::warning("[MyModels] model " + std::to_string(e.n) + " has no file; left out");
            continue;
        }
        if (e.name.empty()) e.name = "model";
        levelXML row;
        if (!makeRow(e, tables, row)) continue;
        putRow(e, tables, row);
        // Only a missing result is created, so one earned earlier survives the load.
        if (!record.scoreDicts.contains(e.level())) record.scoreDicts[e.level()] = LevelData{};
        // Lifts the counter above each accepted number, so a stored next that is too low cannot
        // hand out a number in use: next 3 with a model 7 gives 8.
        g_next = std::max(g_next, e.n + 1);
        g_entries.push_back(std::move(e));
    }
}

AddResult add(const std::string& fileName, std::string_view bytes, ConfigTables& tables, UserData& record) {
    AddResult r;
    r.name = nameFromFile(fileName);
    auto fail = [&](AddError e, const std::string& why) {
        r.error = e;
        r.why = why;
        eng::Log::info("[MyModels] " + r.name + " refused (" + errorName(e) + "): " + why);
        return r;
    };
    // The cheap limits come before the import, which has to parse and rebuild the whole model.
    if (static_cast<int>(g_entries.size()) >= kMaxModels) return fail(AddError::Full, "already " + std::to_string(kMaxModels) + " models");
    if (bytes.size() > kMaxFileBytes) return fail(AddError::OverLimits, "larger than a MagicaVoxel file can be");
    const voximport::LevelModel m = voximport::importLevelModel(bytes);
    // The cast holds only while VoxRefusal and the first AddError values are numbered alike; a
    // change to one enum needs the same change in the other.
    if (m.refusal != voximport::VoxRefusal::None) return fail(static_cast<AddError>(m.refusal), m.why);
    if (eng::Paths::privateFolder().empty()) return fail(AddError::StoreFailed, "no private folder");

    Entry e;
    // The number is only borrowed here. g_next moves on after both files are written, so a failed
    // add leaves it for the next try.
    e.n = g_next;
    e.name = r.name;
    e.sx = m.grid.sx, e.sy = m.grid.sy, e.sz = m.grid.sz;
    e.cubes = m.cubes;
    e.factor = m.factor;
    levelXML row;
    if (!makeRow(e, tables, row)) return fail(AddError::NoLevel, "the tables have no level to follow");
    // The file is written afresh from the imported grid, so it holds the merged and possibly
    // resampled model and not the bytes passed in.
    const std::string vox = VoxModelSource::WriteVOX(m.grid, m.palette);
    e.bytes = vox.size();

    std::error_code ec;
    fs::create_directories(folder(), ec);
    std::string why;
    // The model file goes before the index, so the index does not name a file that was never
    // written. If the index then fails, the file is removed again, with list, tables and record
    // still untouched.
    if (!eng::writeFileAtomic(fileOf(e.n), vox, &why)) return fail(AddError::StoreFailed, why);
    std::vector<Entry> list = g_entries;
    list.push_back(e);
    if (!writeIndex(list, e.n + 1, &why)) {
        fs::remove(fileOf(e.n), ec);
        return fail(AddError::StoreFailed, why);
    }
    g_entries = std::move(list);
    g_next = e.n + 1;
    putRow(e, tables, row);
    record.scoreDicts[e.level()] = LevelData{};  // playable, no result yet
    eng::Storage::flush();
    r.level = e.level();
    eng::Log::info("[MyModels] added " + r.name + " as level " + std::to_string(r.level) + " (" + std::to_string(e.sx) + " x " +
                   std::to_string(e.sy) + " x " + std::to_string(e.sz) + ", " + std::to_string(e.cubes) + " cubes" +
                   (e.factor > 1 ? ", resampled " + std::to_string(e.factor) + ":1" : std::string()) + ", " +
                   std::to_string(row.longtime) + " s)");
    return r;
}

bool remove(int level, ConfigTables& tables, UserData& record) {
    auto it = std::find_if(g_entries.begin(), g_entries.end(), [&](const Entry& e) { return e.level() == level; });
    if (it == g_entries.end()) return false;
    // The index without the model is written before anything is deleted: if that fails, the file,
    // the row and the result all remain.
    std::vector<Entry> list = g_entries;
    list.erase(list.begin() + (it - g_entries.begin()));
    std::string why;
    if (!writeIndex(list, g_next, &why)) {
        eng::Log::error("[MyModels] cannot delete level " + std::to_string(level) + ": " + why);
        return false;
    }
    std::error_code ec;
    // it points into g_entries, so its number has to be read here and for the prefix below, before
    // the list is replaced.
    fs::remove(fileOf(it->n), ec);
    // Its pictures, drawn at the sizes the screens showed it ("<n>-<pixels>-<hash>.png").
    const std::string prefix = std::to_string(it->n) + "-";
    // Collected first and deleted afterwards, because changing a folder during a
    // directory_iterator run leaves open what the run still visits. The dash in the prefix keeps
    // model 1 from taking the pictures of model 12.
    std::vector<fs::path> pictures;
    for (const auto& f : fs::directory_iterator(eng::Paths::privatePath("pictures/pic/my"), ec))
        if (f.path().filename().string().rfind(prefix, 0) == 0) pictures.push_back(f.path());
    for (const fs::path& f : pictures) fs::remove(f, ec);
    g_entries = std::move(list);
    tables.levelXMLDict.erase(level);
    if (std::vector<int>* ofType = tables.levelTypeDict.tryGet(kType))
        ofType->erase(std::remove(ofType->begin(), ofType->end(), level), ofType->end());
    record.scoreDicts.erase(level);
    eng::Storage::flush();
    eng::Log::info("[MyModels] deleted level " + std::to_string(level));
    return true;
}

std::string typedName(const std::string& name) {
    std::string s = cleanName(name);
    // Counts only the bytes that begin a character. The test is true at the 25th of them, so i is
    // where that character starts and resize keeps 24. cleanName has applied its byte limit
    // before, so 24 three-byte characters come out as 20.
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == kMaxNameChars) {
            s.resize(i);
            return cleanName(s);  // a space before the cut goes too
        }
    return s;
}

bool rename(int level, const std::string& name, ConfigTables& tables) {
    const std::string clean = typedName(name);
    auto it = std::find_if(g_entries.begin(), g_entries.end(), [&](const Entry& e) { return e.level() == level; });
    if (it == g_entries.end() || clean.empty()) return false;
    std::vector<Entry> list = g_entries;
    list[size_t(it - g_entries.begin())].name = clean;
    std::string why;
    if (!writeIndex(list, g_next, &why)) {
        eng::Log::error("[MyModels] cannot rename level " + std::to_string(level) + ": " + why);
        return false;
    }
    g_entries = std::move(list);
    // The row has its own copy of the name and must change with the entry. The files are named by
    // number, so they stay as they are.
    if (levelXML* row = tables.levelXMLDict.tryGet(level)) row->name = row->modelname = clean;
    eng::Storage::flush();
    eng::Log::info("[MyModels] renamed level " + std::to_string(level) + " to " + clean);
    return true;
}

}  // namespace PlayerModels
