// voxtool check DATA-FOLDER [--resources DIR]
// voxtool check --text-uses      (the text ids it checks, with their argument counts)
//
// Loads every shipped table with the game's own readers and checks what the game trusts
// without checking at load time: enemy rings that move and leave room to shoot, models
// and pictures that exist, texts with the placeholders their callers fill, and the links
// between tables. Prints each problem on its own line; exits 1 when there is one.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/data/Languages.h"
#include "game/level/MVImporter.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"
#include "tools/voxtool/Commands.h"

namespace fs = std::filesystem;

namespace {

// Taken from the same level budget that cubesOf hands the reader for level models, so the table
// check and the reader share one limit.
const long long kMaxCubes = ModelBudget::Level().maxCubes;
constexpr int kSlots = 72;  // wall slots of one ring
// Two neighbouring groups need room for both their flanks, so checkRing asks for 2 * 3 = 6 free
// slots between them.
constexpr int kFlank = 3;   // bonus slots on each side of an enemy

// The text ids the code asks for, with the number of arguments its callers pass.
struct TextUse {
    // An id that is not listed here is still compared between the languages, but nobody notices
    // when it is absent from all of them.
    int id;
    // A pattern may use placeholders 0 to args - 1. Using fewer than the callers pass is accepted.
    int args;
};
// The order is free, since checkTexts looks the ids up one by one and --text-uses prints the rows
// as they stand. A new text call in the game, or a changed argument count, needs its row changed
// here too.
const TextUse kTextUses[] = {
    {1101, 0}, {1102, 0}, {1103, 1}, {1104, 1}, {1105, 1}, {1106, 1}, {1107, 1}, {1109, 0}, {1110, 0},
    {1111, 0}, {1112, 0}, {1114, 1}, {1115, 0}, {1116, 0}, {1117, 1}, {1118, 1}, {1119, 1}, {1127, 0}, {1130, 0}, {1131, 0}, {1132, 0}, {1133, 0}, {1134, 0},
    {1128, 0}, {1201, 0}, {1202, 0}, {1203, 0}, {1204, 0}, {1205, 0}, {1206, 0}, {1207, 0}, {1208, 0},
    {1209, 0}, {1211, 0}, {1300, 0}, {1301, 1}, {1302, 0}, {1303, 0}, {1401, 0}, {1402, 0}, {1403, 0},
    {1500, 0}, {1501, 0}, {1502, 0}, {1503, 0}, {1504, 0}, {1505, 0}, {1506, 1}, {1507, 0}, {1508, 0},
    {1509, 0}, {1510, 0}, {1511, 0}, {1512, 0}, {1513, 0}, {1514, 0}, {1515, 0}, {1516, 0}, {1517, 0},
    {1518, 0}, {1519, 0}, {1520, 0}, {1521, 0}, {1522, 1}, {1523, 1}, {1524, 0}, {1525, 0}, {1526, 0}, {1601, 0}, {1602, 0}, {1603, 0},
    {1701, 0}, {1702, 0}, {1703, 1}, {1704, 0}, {1705, 0}, {1706, 0}, {1707, 2}, {2501, 1}, {2502, 1}, {2601, 0},
    {2602, 0}, {2603, 1}, {2604, 0}, {2605, 0}, {2606, 0}, {2607, 0}, {2608, 3}, {2609, 0}, {2610, 1},
    {2611, 0}, {2612, 0}, {2613, 0}, {2614, 0}, {2615, 0}, {2616, 0}, {2617, 0}, {2618, 0}, {2635, 1}, {2636, 1},
    {2637, 1}, {2638, 1}, {2801, 0}, {2802, 0}, {2803, 3}, {2804, 0}, {2805, 0}, {2806, 3}, {2807, 3}, {2808, 0}, {2809, 2},
    {2901, 0}, {2902, 1}, {3101, 0}, {3102, 0}, {3103, 0}, {3104, 0}, {3105, 0}, {3106, 0}, {3107, 0}, {3130, 0}, {3131, 0}, {3132, 2}, {3133, 0},
    {3801, 0}, {3802, 0}, {3803, 0}, {3804, 1}, {3805, 0}, {3806, 0}, {3807, 0}, {3808, 0},
    {1210, 0}, {3901, 0}, {3902, 0}, {3903, 3}, {3904, 0}, {3905, 1}, {3906, 0}, {3907, 0}, {3908, 0},
    {3909, 0}, {3910, 0}, {3911, 0}, {3912, 1}, {3913, 0}, {3914, 0}, {3915, 1}, {3916, 0}, {3917, 0},
    {3918, 0}, {3919, 0}, {3920, 0}, {3921, 0}, {3922, 0}, {2810, 1}, {2811, 1}, {2812, 1}, {2813, 1}, {2814, 0},
};

// Resources the code loads by fixed name ("images/comm/" ... or "Audio/...").
const char* kCommImages[] = {
    "s", "a", "b", "c", "d", "xiaodiban", "xiaodibanH", "store/jqbg", "store/tab1", "store/tab2", "store/zs",
    "sign/get_zuanshi", "sign/get_zhadan", "sign/get_chongneng", "sign/get_dongjie", "sign/get_3",
    "skin/huang", "skin/lanse", "main/timeup", "main/wallhit",
};
// Looked up in the folder of each language code, images/lang/<code>/.
const char* kLangImages[] = {"logo", "text_tts", "text_htf", "HOME", "bank"};
const char* kAudio[] = {"build",   "hitwall",      "hitwall2",     "dead",     "revive",  "win",  "UI_open",
                        "UI_close", "IceWallBuild", "IceWallCrash", "bomb_fly", "getitem", "power"};

// Collects while it walks the languages and judges the shared things last. checkLanguage reads one
// language's tables and leaves behind its texts, the level categories and the store icon names;
// checkTexts and checkResources then work from those. Nothing stops at the first problem except
// the loading of one language's tables.
class Checker {
public:
    Checker(fs::path data, fs::path res) : data_(std::move(data)), res_(std::move(res)) {}

    // The language loop must come first, because it fills texts_, categories_ and storeIcons_. Run
    // earlier, the other two checks would find these empty and pass over them without a word.
    int run() {
        for (const GameLanguage& l : gameLanguages()) checkLanguage(l.code);
        checkTexts();
        checkResources();
        if (problems_ == 0) std::printf("data check passed: %s\n", data_.string().c_str());
        return problems_ == 0 ? 0 : 1;
    }

private:
    fs::path data_, res_;
    // Decides the exit code, so a fault has to go through problem() to make the run fail.
    int problems_ = 0;
    std::map<std::string, std::map<int, std::string>> texts_;  // lang -> id -> pattern
    // Keyed by the path relative to the data folder, so rows of several languages or tables that
    // share a picture give one report.
    std::set<std::string> checkedModels_, checkedPictures_;
    // Grows over the languages and is never cleared; checkResources asks for an on and an off
    // picture per entry.
    std::set<int> categories_;
    // checkStore clears this before filling it, so checkResources sees the rows of the last
    // language whose tables loaded.
    std::vector<std::string> storeIcons_;  // "<icon>", "<icon>_<id>", "skill_<id>"

    // Prints to stdout at once and returns, so the caller decides whether it can go on with the
    // row.
    void problem(const std::string& line) {
        std::printf("%s\n", line.c_str());
        ++problems_;
    }

    // Says nothing itself when the file cannot be opened and leaves `out` as it was; the caller
    // words the problem. An empty file counts as read and gives an empty string.
    bool readFile(const fs::path& p, std::string& out) {
        std::ifstream in(p, std::ios::binary);
        if (!in) return false;
        std::ostringstream s;
        s << in.rdbuf();
        out = s.str();
        return true;
    }

    // A PNG picture of the data folder, checked once per name.
    void needPicture(const std::string& folder, const std::string& name, const std::string& who) {
        const std::string rel = folder + "/" + name + ".png";
        // insert() reports false in `second` for a path seen before. A missing picture is
        // therefore blamed on the first row that names it, not on later ones.
        if (!checkedPictures_.insert(rel).second) return;
        std::string bytes;
        if (!readFile(data_ / rel, bytes)) {
            problem(who + ": picture " + rel + " is missing");
            return;
        }
        // Compares only the eight signature bytes that open a PNG file. The picture is not
        // decoded, so its size and contents are not judged here.
        if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) problem(who + ": " + rel + " is not a PNG");
    }

    // Cube count of vox/<name>.vox through the game's reader, under the budget of the model's
    // use (the game refuses the same models); -1 when it cannot be read.
    int cubesOf(const std::string& name, const std::string& who, const ModelBudget& budget = ModelBudget::Model()) {
        // Static, so a model named in several languages is parsed once per budget. The budget's
        // cube limit is part of the key because a model can pass one budget and be refused by
        // another.
        static std::map<std::pair<std::string, long long>, int> counts;
        const auto key = std::make_pair(name, budget.maxCubes);
        if (auto it = counts.find(key); it != counts.end()) return it->second;
        // A reference into a std::map stays valid while other entries are added, so the result can
        // be written through it at the end.
        int& n = counts[key];
        // Stored before anything can fail. The early returns below leave -1 in the cache, and a
        // second row with the same model gets it without a second report.
        n = -1;
        std::string bytes;
        const std::string rel = "vox/" + name + ".vox";
        if (!readFile(data_ / rel, bytes)) {
            problem(who + ": model " + rel + " is missing");
            return n;
        }
        // Emptied so that firstError() below gives the message of this model and not one left by
        // an earlier reader.
        eng::Log::clear();
        auto chunk = MVImporter::LoadVOXFromData(std::string_view(bytes), false, false, budget);
        if (!chunk) {
            problem(who + ": model " + rel + " cannot be read: " + eng::Log::firstError());
            return n;
        }
        // The count is the length of the build order, not a number stored in the file. A model
        // without cubes is reported but returns 0, so callers that test for a negative count carry
        // on with it.
        n = static_cast<int>(MVImporter::BuildOrder(chunk->voxelChunk).size());
        if (n == 0) problem(who + ": model " + rel + " has no cubes");
        return n;
    }

    // Checks the text table and the seven data tables of one language. A bad text table does not
    // keep the data tables from being checked, but a bad data table ends the function, since the
    // checks at the bottom look from one table into another.
    void checkLanguage(const std::string& lang) {
        globalData::lang = lang;
        const std::string tag = "xml/" + lang + "/";
        {
            std::string text;
            const std::string rel = "Lang/" + lang + ".xml";
            // A fresh reader per language. Its texts are kept only when the whole table was read,
            // and checkTexts skips a language that has no entry in texts_.
            gameRoot root;
            if (!readFile(data_ / rel, text))
                problem(rel + ": missing");
            else if (!root.readLangXml(text))
                problem(root.loadError);
            else
                texts_[lang] = root.langXML;
        }

        // New for each language, so rows of one language cannot stand in for rows missing from the
        // next.
        ConfigTables t;
        using Reader = bool (ConfigTables::*)(const std::string&);
        // Pairs a file name with the member function that reads it, so one loop handles missing
        // files and failed reads alike for all seven.
        const std::pair<const char*, Reader> steps[] = {
            {"enemy.xml", &ConfigTables::readEnemyXMLDict},   {"level.xml", &ConfigTables::readLevelXMLDict},
            {"island.xml", &ConfigTables::readislandXMLDict}, {"box.xml", &ConfigTables::readboxXMLDict},
            {"mission.xml", &ConfigTables::readmissionXMLDict}, {"store.xml", &ConfigTables::readStoreXMLDict},
            {"skin.xml", &ConfigTables::readSkinXMLDict},
        };
        // In loading order: the game stops at the first table that fails, so do we.
        for (const auto& [file, read] : steps) {
            std::string text;
            if (!readFile(data_ / (tag + file), text)) {
                problem(tag + file + ": missing");
                return;
            }
            // Calls the paired reader on t. Its own message is preferred because it can say more
            // than the file name; the general one is used when tableError is empty.
            if (!(t.*read)(text)) {
                problem(t.tableError.empty() ? tag + file + ": cannot be read" : t.tableError);
                return;
            }
        }
        // Reached only with all seven tables loaded. Levels look into enemies, store and missions,
        // islands and skins into the chest prizes, so a half-loaded set would produce false
        // reports.
        checkEnemies(t, tag + "enemy.xml");
        checkLevels(t, tag + "level.xml");
        checkMissions(t, tag + "mission.xml");
        checkIslands(t, tag + "island.xml");
        checkBoxes(t, tag + "box.xml");
        checkStore(t, tag + "store.xml");
        checkSkins(t, tag + "skin.xml");
    }

    void checkRing(const std::string& who, int way, const std::vector<enemyXML::Group>& groups,
                   const std::vector<float>& speed, const std::vector<float>& dis) {
        // Enemies have two rings, and `way` (1 or 2) tells them apart in the messages.
        const std::string ring = who + " ring " + std::to_string(way);
        // No groups means the ring is not used, so its speed and position lists are not looked at
        // either.
        if (groups.empty()) return;
        if (speed.size() != dis.size() || speed.size() < 2)
            problem(ring + ": needs speed and position lists of the same length, at least 2 (has " +
                    std::to_string(speed.size()) + " and " + std::to_string(dis.size()) + ")");
        for (size_t g = 0; g < groups.size(); ++g) {
            // A group covers the slots from first up to but not including end. So 66..72 is valid
            // and reaches the last slot, while 5..5 is empty and is reported.
            const int first = groups[g][0], end = groups[g][1];
            if (first < 0 || end > kSlots || first >= end)
                problem(ring + ": group " + std::to_string(g + 1) + " spans slots " + std::to_string(first) + ".." +
                        std::to_string(end) + ", outside 0..72 or empty");
            if (g > 0 && first < groups[g - 1][1])
                problem(ring + ": group " + std::to_string(g + 1) + " starts before the previous group ends");
        }
        // The bonus slots beside an enemy would hide a neighbouring enemy's walls.
        for (size_t g = 0; g < groups.size(); ++g) {
            // After the last group comes the first again, since the slots form a circle. With
            // groups 3..9 and 60..66 the second gap is 3 - 66 + 72 = 9, which is enough; without
            // the added 72 it would come out as -63. A lone group has no neighbour and is exempt.
            const size_t next = (g + 1) % groups.size();
            const int gap = groups[next][0] - groups[g][1] + (next == 0 ? kSlots : 0);
            if (groups.size() > 1 && gap < 2 * kFlank)
                problem(ring + ": groups " + std::to_string(g + 1) + " and " + std::to_string(next + 1) + " are " +
                        std::to_string(gap) + " slots apart; their bonus slots cover walls (need 6)");
        }
        // The first position is measured from 0. Positions 90 then -30 need a positive speed for
        // the first and a negative one for the second; a first position of 0 counts as a repeat.
        float prev = 0.0f;
        // Stops at the shorter list, because lists of unequal length were reported above but still
        // get here.
        for (size_t k = 0; k < std::min(speed.size(), dis.size()); ++k) {
            const std::string at = ring + ": position " + std::to_string(k + 1);
            if (dis[k] == prev)
                problem(at + " repeats the previous position");
            else if (dis[k] > prev && speed[k] <= 0)
                problem(at + " lies ahead but its speed is not positive");
            else if (dis[k] < prev && speed[k] >= 0)
                problem(at + " lies behind but its speed is not negative");
            prev = dis[k];
        }
    }

    void checkEnemies(const ConfigTables& t, const std::string& file) {
        for (const auto& [id, row] : t.enemyXMLDict) {
            const std::string who = file + ": enemy " + std::to_string(id);
            checkRing(who, 1, row.n1List, row.speed1List, row.dis1List);
            checkRing(who, 2, row.n2List, row.speed2List, row.dis2List);
        }
    }

    void checkLevels(const ConfigTables& t, const std::string& file) {
        // Level ids that some mission lists; a level whose locklevel is below 1 has to be among
        // them.
        std::set<int> inMission;
        for (const auto& [mid, m] : t.missionXMLDict)
            for (const auto& lv : m.levelinfo) inMission.insert(lv.idx);
        for (const auto& [id, lv] : t.levelXMLDict) {
            const std::string who = file + ": level " + std::to_string(id);
            // Recorded before the range test, so a category outside 1..9 also makes checkResources
            // ask for its two pictures.
            categories_.insert(lv.type);
            if (lv.type < 1 || lv.type > 9) problem(who + ": category " + std::to_string(lv.type) + " is not 1..9");
            if (!t.enemyXMLDict.contains(lv.npc)) problem(who + ": enemy row " + std::to_string(lv.npc) + " does not exist");
            if (lv.scale <= 0) problem(who + ": scale must be positive");
            if (lv.longtime <= 0) problem(who + ": time limit must be positive");
            // Zero means the level unlocks nothing.
            if (lv.nItemlock != 0 && !t.stroeXMLDict.contains(lv.nItemlock))
                problem(who + ": unlocks store item " + std::to_string(lv.nItemlock) + ", which does not exist");
            if (lv.locklevel < 1 && !inMission.count(id)) problem(who + ": in no mission, so it can never be played");
            if (lv.locklevel >= 1 && lv.showlevel == 0) problem(who + ": locked level without an anchor level");
            needPicture("pic", lv.scene, who);
            const int cubes = cubesOf(lv.scene, who, ModelBudget::Level());
            // cubesOf has already reported the model, and the comparisons below would mean nothing
            // with -1.
            if (cubes < 0) continue;
            if (cubes > kMaxCubes)
                problem(who + ": model " + lv.scene + " has " + std::to_string(cubes) + " cubes (at most " + std::to_string(kMaxCubes) + ")");
            // The table carries its own copy of the cube count, so it has to be updated whenever
            // the model changes.
            if (lv.cubesum != cubes)
                problem(who + ": cubesum " + std::to_string(lv.cubesum) + " but model " + lv.scene + " has " +
                        std::to_string(cubes));
            // No run can beat every cube a bonus hit (110) plus the combo of one unbroken press.
            const double best = 110.0 * cubes + cubes * (cubes - 1.0) / 6.0;
            // Grade s is taken to start at 0.4 of maxscore. For 100 cubes the best is 110 * 100 +
            // 100 * 99 / 6 = 12650, so maxscore may be at most 31625.
            if (lv.nMaxSorce <= 0 || 0.4 * lv.nMaxSorce > best)
                problem(who + ": maxscore " + std::to_string(lv.nMaxSorce) + " puts grade s out of reach");
        }
    }

    void checkMissions(const ConfigTables& t, const std::string& file) {
        // Goes by mission number and not by the rows present, which is how gaps are found. Rows
        // above MaxLevel are not looked at.
        for (int m = 1; m <= globalData::MaxLevel; ++m) {
            const MissionlXML* row = t.missionXMLDict.tryGet(m);
            if (!row) {
                problem(file + ": mission " + std::to_string(m) + " is missing");
                continue;
            }
            if (row->levelinfo.empty()) problem(file + ": mission " + std::to_string(m) + " has no level");
        }
    }

    void checkIslands(const ConfigTables& t, const std::string& file) {
        // Island ids that a chest prize gives out; reward type 3 keeps the island id in rewardid.
        std::set<int> fromChests;
        for (const auto& [bid, b] : t.boxXMLDict)
            if (b.rewardtype == 3) fromChests.insert(b.rewardid);
        // Progress hands out island (highest mission - 1) / 3 by id.
        const int lastByProgress = (globalData::MaxLevel - 1) / 3;
        if (!t.islandXMLDict.contains(1)) problem(file + ": island 1 is missing (the island tutorial yields it)");
        for (const auto& [id, is] : t.islandXMLDict) {
            const std::string who = file + ": island " + std::to_string(id);
            if (is.sizeXZ.x < 1 || is.sizeXZ.y < 1 || is.sizeXZ.x > 9 || is.sizeXZ.y > 9)
                problem(who + ": footprint does not fit the 9 x 9 board");
            if (is.diamond < 0) problem(who + ": negative daily yield");
            // The division drops the remainder: with a MaxLevel of 99, (99 - 1) / 3 gives 32, so
            // ids 1 to 32 of type 0 come with progress. Other islands need a chest prize.
            const bool byProgress = is.type == 0 && id >= 1 && id <= lastByProgress;
            if (!byProgress && !fromChests.count(id)) problem(who + ": neither progress nor a chest hands it out");
            needPicture("pic", is.model, who);
            // Called for the problems it reports. The count is not needed, and the ordinary model
            // budget applies instead of the level one.
            cubesOf(is.model, who);
        }
    }

    void checkBoxes(const ConfigTables& t, const std::string& file) {
        if (t.box1List.size() < 8)
            problem(file + ": " + std::to_string(t.box1List.size()) + " ordinary prizes; a set of chests needs 8");
        if (!t.boxXMLDict.contains(0)) problem(file + ": prize 0 is missing (the grand slot once all are won)");
        for (const auto& [id, b] : t.boxXMLDict) {
            const std::string who = file + ": prize " + std::to_string(id);
            if (b.rand <= 0) problem(who + ": weight must be positive");
            // The type decides what the other two fields mean: diamonds use only data as the
            // amount, a store item uses rewardid with data as its uses, a chest skin uses rewardid
            // as a lucknum, and an island uses rewardid as its id.
            switch (b.rewardtype) {
            case 0:
                if (b.data <= 0) problem(who + ": no diamonds");
                break;
            case 1:
                if (!t.stroeXMLDict.contains(b.rewardid)) problem(who + ": item " + std::to_string(b.rewardid) + " does not exist");
                if (b.data <= 0) problem(who + ": no uses");
                break;
            case 2:
                // The link is by lucknum, not by skin id. checkSkins tests the other direction,
                // that a chest skin has a prize giving it.
                if (!t.szBoxSkinLuckDict.contains(b.rewardid))
                    problem(who + ": no chest skin has lucknum " + std::to_string(b.rewardid));
                break;
            case 3:
                if (!t.islandXMLDict.contains(b.rewardid)) problem(who + ": island " + std::to_string(b.rewardid) + " does not exist");
                break;
            default:
                problem(who + ": reward type " + std::to_string(b.rewardtype) + " is not 0..3");
            }
            // Island prizes share the pictures in pic with the island table; the other types have
            // theirs in boxpic.
            needPicture(b.rewardtype == 3 ? "pic" : "boxpic", b.pic, who);
        }
    }

    void checkStore(const ConfigTables& t, const std::string& file) {
        // Without this, the icons of several languages would pile up and a missing one would be
        // reported once per language.
        storeIcons_.clear();
        // The four basic skills' effects are the game's code; more skills may follow them.
        for (int id : {SkillItem::Bomb, SkillItem::RapidShoot, SkillItem::Freeze, SkillItem::AddTime})
            if (!t.stroeXMLDict.contains(id)) problem(file + ": skill " + std::to_string(id) + " is missing");
        for (const auto& [id, s] : t.stroeXMLDict) {
            const std::string who = file + ": item " + std::to_string(id);
            glm::vec4 colour;
            // The length is tested first, so only six-character strings reach the parser. The
            // parsed colour is dropped; only success counts.
            if (s.sIconColor.size() != 6 || !Fun::TryStrToColor(s.sIconColor, 255, colour))
                problem(who + ": icon colour \"" + s.sIconColor + "\" is not RRGGBB");
            if (s.nPrice <= 0) problem(who + ": price must be positive");
            if (s.nSkillCd < 0) problem(who + ": negative cooldown");
            if (s.nUnlocklv < 1 || s.nUnlocklv > globalData::MaxLevel) problem(who + ": unlock mission out of 1..99");
            // Passing mission U-1 grants the skill through level row U-1; mission U introduces it.
            const levelXML* giver = t.levelXMLDict.tryGet(s.nUnlocklv - 1);
            // An item with unlock mission 5 needs level row 4 to exist and to name this item in
            // nItemlock. Unlock mission 1 has no level before it and is exempt.
            if (s.nUnlocklv > 1 && (!giver || giver->nItemlock != id))
                problem(who + ": level " + std::to_string(s.nUnlocklv - 1) +
                        " does not grant it, so mission " + std::to_string(s.nUnlocklv) + " introduces a skill not yet owned");
            // Three picture names per item: icon "x" of item 3 needs x, x_3 and skill_3 in the
            // store folder.
            storeIcons_.push_back(s.sIcon);
            storeIcons_.push_back(s.sIcon + "_" + std::to_string(id));
            storeIcons_.push_back("skill_" + std::to_string(id));
        }
    }

    void checkSkins(const ConfigTables& t, const std::string& file) {
        // The lucknums that chest prizes of type 2 refer to, for the test of lucktype 5 below.
        std::set<int> chestKeys;
        for (const auto& [bid, b] : t.boxXMLDict)
            if (b.rewardtype == 2) chestKeys.insert(b.rewardid);
        bool defaultRow = false;
        // The ids must run from 0 to size - 1 without a hole. Three rows with ids 0, 1 and 3 are
        // reported as a gap at 2.
        for (int id = 0; id < static_cast<int>(t.skinXMLDict.size()); ++id)
            if (!t.skinXMLDict.contains(id)) problem(file + ": skin ids have a gap at " + std::to_string(id));
        for (const auto& [id, s] : t.skinXMLDict) {
            const std::string who = file + ": skin " + std::to_string(id);
            // The name "0" marks the default launcher. It still needs a picture, but no model file
            // is looked for further down.
            if (s.voxname == "0") defaultRow = true;
            if (s.lucktype < 0 || s.lucktype > 5) problem(who + ": lucktype " + std::to_string(s.lucktype) + " is not 0..5");
            if (s.lucktype == 1 && s.lucknum <= 0) problem(who + ": no price");
            // For lucktype 5 lucknum is a key into the chest prizes, whereas for lucktype 1 it is
            // the price.
            if (s.lucktype == 5 && !chestKeys.count(s.lucknum)) problem(who + ": no chest prize gives it");
            if (s.fscale <= 0) problem(who + ": scale must be positive");
            needPicture("pic", s.voxname, who);
            if (s.voxname != "0") cubesOf(s.voxname, who);
        }
        // An absent skin 0 is not reported here, since the gap loop above does that when the table
        // has rows.
        if (const skinXML* first = t.skinXMLDict.tryGet(0); first && first->lucktype != 0)
            problem(file + ": skin 0 is owned from the start, so it should be free (lucktype 0)");
        if (!defaultRow) problem(file + ": no skin row for the default launcher (voxname \"0\")");
    }

    // Highest placeholder index a pattern uses, -1 for none; false when its braces are broken.
    static bool scanPattern(const std::string& p, int& highest, std::set<int>* used = nullptr) {
        // Set on entry, so a value left from an earlier pattern cannot leak into this one. After a
        // false return it may hold a partial result.
        highest = -1;
        for (size_t i = 0; i < p.size(); ++i) {
            // A closing brace met here belongs to no placeholder, so it must be doubled to stand
            // for itself. The extra ++i steps over the second one.
            if (p[i] == '}') {
                if (i + 1 < p.size() && p[i + 1] == '}') {
                    ++i;
                    continue;
                }
                return false;
            }
            if (p[i] != '{') continue;
            if (i + 1 < p.size() && p[i + 1] == '{') {
                ++i;
                continue;
            }
            const size_t close = p.find('}', i);
            if (close == std::string::npos) return false;
            const std::string inner = p.substr(i + 1, close - i - 1);
            // Position of the first character that is not a digit, or npos when the whole
            // placeholder is a number. For "0:F2" it is 1, for "name" it is 0.
            const size_t digits = inner.find_first_not_of("0123456789");
            // Refuses placeholders that are empty, start with something other than a digit, or
            // have anything but ':' or ',' after the number. The limit of nine digits keeps the
            // stoi below within an int, as 999999999 still fits.
            if (digits == 0 || inner.empty() || (digits == std::string::npos ? inner.size() : digits) > 9 ||
                (digits != std::string::npos && inner[digits] != ':' && inner[digits] != ','))
                return false;
            // When digits is npos, substr takes the whole text, which is the plain "{0}" form.
            highest = std::max(highest, std::stoi(inner.substr(0, digits)));
            if (used) used->insert(std::stoi(inner.substr(0, digits)));
            // The game clamps a wider alignment; in shipped data it is a fault.
            if (digits != std::string::npos && inner[digits] == ',') {
                // The part between the comma and an optional colon: "1,-5:D2" gives "-5". Without
                // a colon the subtraction yields a huge count, which substr cuts at the end of the
                // text.
                const std::string width = inner.substr(digits + 1, inner.find(':') - digits - 1);
                char* end = nullptr;
                // strtol sets errno on overflow but does not clear it on success, so a stale
                // ERANGE would condemn a good width.
                errno = 0;
                // `end` must reach the terminator, or the width has trailing characters that are
                // not part of a number. Negative widths are allowed down to the same limit.
                const long w = std::strtol(width.c_str(), &end, 10);
                if (width.empty() || *end != '\0' || errno == ERANGE || w > Language::kMaxAlignment ||
                    w < -Language::kMaxAlignment)
                    return false;
            }
            // Jumps to the closing brace, and the loop's own step moves past it. Otherwise that
            // brace would be taken for a stray one.
            i = close;
        }
        return true;
    }

    void checkTexts() {
        for (const GameLanguage& l : gameLanguages()) {
            const std::string lang = l.code;
            auto found = texts_.find(lang);
            // The table failed to load and checkLanguage has reported it; going on would add one
            // line per text id.
            if (found == texts_.end()) continue;
            const std::string file = "Lang/" + lang + ".xml";
            for (const TextUse& use : kTextUses) {
                auto it = found->second.find(use.id);
                const std::string who = file + ": text " + std::to_string(use.id);
                if (it == found->second.end()) {
                    problem(who + " is missing");
                    continue;
                }
                // Stays -1 for a text without placeholders, which passes for any argument count.
                // With one argument only {0} is allowed, so {1} is reported.
                int highest = -1;
                if (!scanPattern(it->second, highest))
                    problem(who + ": broken braces or placeholder in \"" + it->second + "\"");
                else if (highest >= use.args)
                    problem(who + " uses {" + std::to_string(highest) + "} but its callers pass " +
                            std::to_string(use.args) + (use.args == 1 ? " argument" : " arguments"));
                // Tested apart from the pattern, since an empty text has no broken braces and
                // scans as valid.
                if (it->second.empty()) problem(who + " is empty");
            }
        }
        // Every language has English's ids, no others, and fills the same placeholders.
        auto en = texts_.find("en");
        // English is the yardstick for the comparisons below, so without it there is nothing to
        // compare with.
        if (en == texts_.end()) return;
        for (const auto& [lang, table] : texts_) {
            if (lang == "en") continue;
            const std::string file = "Lang/" + lang + ".xml";
            for (const auto& [id, text] : en->second) {
                auto it = table.find(id);
                if (it == table.end()) {
                    problem(file + ": text " + std::to_string(id) + " is only in English");
                    continue;
                }
                // Sets, because a translation may reorder or repeat placeholders: "{1} {0}"
                // matches "{0} {1}", but leaving out {1} does not.
                std::set<int> want, got;
                int highest = -1;
                if (!scanPattern(text, highest, &want) || !scanPattern(it->second, highest, &got)) continue;
                if (want != got)
                    problem(file + ": text " + std::to_string(id) + " \"" + it->second +
                            "\" does not fill the placeholders of the English \"" + text + "\"");
            }
            // The loop above finds ids missing from this language; this one finds ids that English
            // lacks.
            for (const auto& [id, text] : table)
                if (!en->second.count(id)) problem("Lang/en.xml: text " + std::to_string(id) + " is only in " + lang);
        }
    }

    // Tests existence only. The path is relative to the resources folder and comes without its
    // extension.
    void needResource(const std::string& path, const char* ext) {
        if (!fs::exists(res_ / (path + ext))) problem("resource " + path + " is missing (" + (res_ / (path + ext)).string() + ")");
    }

    void checkResources() {
        for (const char* name : kCommImages) needResource(std::string("images/comm/") + name, ".png");
        for (int k : categories_) {
            needResource("images/comm/favorite/" + std::to_string(k) + "_on", ".png");
            needResource("images/comm/favorite/" + std::to_string(k) + "_off", ".png");
        }
        for (const std::string& icon : storeIcons_) needResource("images/comm/store/" + icon, ".png");
        for (const GameLanguage& l : gameLanguages())
            for (const char* name : kLangImages) needResource(std::string("images/lang/") + l.code + "/" + name, ".png");
        // The result screen names these two without a language folder.
        needResource("images/lang/HOME", ".png");
        needResource("images/lang/bank", ".png");
        for (const char* clip : kAudio) needResource(std::string("Audio/") + clip, ".wav");
    }
};

}  // namespace

namespace voxtool {

// Returns 0 for no problems, 1 when the check found some, and 2 when the arguments are unusable,
// so a build script can tell bad data from a bad call.
int cmdCheck(const Args& args) {
    // Needs no data folder, so it is handled before the first argument is taken for one.
    if (args.size() == 1 && args[0] == "--text-uses") {
        for (const TextUse& use : kTextUses) std::printf("%d %d\n", use.id, use.args);
        return 0;
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: voxtool check DATA-FOLDER [--resources DIR]\n");
        return 2;
    }
    fs::path data = fs::path(args[0]).lexically_normal();
    // A trailing slash leaves an empty file name: "out/data/" becomes "out/data". Otherwise the
    // parent taken next would be the data folder itself, and the default resources folder would be
    // looked for inside it.
    if (data.filename().empty()) data = data.parent_path();
    fs::path res = data.parent_path() / "resources";
    // Stops one short of the end so that args[++i] exists. If the option is given twice the last
    // one wins, and other words are passed over.
    for (size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--resources") res = args[++i];
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "voxtool check: %s is not a folder\n", data.string().c_str());
        return 2;
    }
    // The readers log their failures; the report above says the same, once.
    eng::Log::setEcho(false);
    // With echo off the messages are still kept for cubesOf, which reads the first one back into
    // its own report.
    return Checker(data, res).run();
}

}  // namespace voxtool
