// The configuration and enemy tables: containers in file order, derived lists, the mission
// step's anchors, and every load error naming file, record and attribute.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "game/data/Languages.h"
#include "game/data/ConfigTables.h"
#include "game/data/globalData.h"

namespace {

// Builds small XML tables as strings, hands them to the readers of a new ConfigTables, and
// compares the containers or the error text that result. Levels must be read before missions in
// the same object, because the mission step looks levels up, writes their showlevel and derives
// the type, lock and trigger lists from them. The error cases share one loop, which expects the
// reader to return false and to leave the same line in tableError and the log. The last test reads
// the tables in the assets folder for the listed languages.
std::string level(int id, int type, int showid, int locklevel = 0, const std::string& extra = "") {
    return "<level id=\"" + std::to_string(id) + "\" type=\"" + std::to_string(type) +
           "\" scale=\"0.3\" npc=\"1\" longtime=\"60\" cubesum=\"9\" maxscore=\"100\" itemunlock=\"0\" locklevel=\"" +
           std::to_string(locklevel) + "\" showid=\"" + std::to_string(showid) + "\" " + extra + "/>";
}

// Gives each level a mission with the level's own id, so showlevel starts out equal to that id. A
// test can then tell a level moved to an anchor from one left alone.
std::string missionsOnePerLevel(const std::vector<int>& ids) {
    std::string s = "<root>";
    for (int id : ids)
        s += "<mission id=\"" + std::to_string(id) + "\" itemunlock=\"0\"><lv levelid=\"" + std::to_string(id) +
             "\" forward=\"0\"/></mission>";
    return s + "</root>";
}

TEST(Tables, LevelsAndMissionsInFileOrder) {
    ConfigTables t;
    // The XML declaration, a comment ahead of the root and white space between records are
    // accepted; a comment inside the root is an error, as a later test shows.
    ASSERT_TRUE(t.readLevelXMLDict("<?xml version=\"1.0\"?><!-- c --><root>\n  " + level(5, 1, 7, 0, "name=\"Apple\"") +
                                   level(2, 1, 3) + level(9, 2, -1) + "</root>"));
    EXPECT_EQ(t.levelXMLDict.keys(), (std::vector<int>{5, 2, 9}));
    // The display number is multiplied by 10000, so 7 becomes 70000 and -1 becomes -10000. The
    // gaps leave room to place a locked level right behind its anchor.
    EXPECT_EQ(t.levelXMLDict.at(5).showid, 70000);
    EXPECT_EQ(t.levelXMLDict.at(9).showid, -10000);
    EXPECT_EQ(t.levelXMLDict.at(5).name, "Apple");
    // An absent text attribute reads as an empty string, while an absent number is an error.
    EXPECT_EQ(t.levelXMLDict.at(2).desc, "");
    EXPECT_FLOAT_EQ(t.levelXMLDict.at(2).scale, 0.3f);

    // Levels found anywhere below the mission; a level listed twice ends in the later mission.
    ASSERT_TRUE(t.readmissionXMLDict(R"(<root>
        <mission id="1" name="M1" itemunlock="2"><lv levelid="5" forward="0"/><group><lv levelid="2" forward="-12.5"/></group></mission>
        <mission id="2" itemunlock="0"><lv levelid="2" forward="90"/><lv levelid="9" forward="0"/></mission></root>)"));
    const MissionlXML& m1 = t.missionXMLDict.at(1);
    EXPECT_EQ(m1.name, "M1");
    EXPECT_EQ(m1.nItemlock, 2);
    ASSERT_EQ(m1.levelinfo.size(), 2u);
    // Level 2 sits inside the group element, yet it follows level 5 in the list, as in the text.
    EXPECT_EQ(m1.levelinfo[1].idx, 2);
    EXPECT_FLOAT_EQ(m1.levelinfo[1].fwd, -12.5f);
    EXPECT_EQ(t.levelXMLDict.at(5).showlevel, 1);
    EXPECT_EQ(t.levelXMLDict.at(2).showlevel, 2);
    // Sorted by display key: 9 (-10000), 2 (30000), 5 (70000).
    EXPECT_EQ(t.levelTypeDict.at(1), (std::vector<int>{2, 5}));
    EXPECT_EQ(t.levelTypeDict.at(2), (std::vector<int>{9}));
}

TEST(Tables, LockedLevelsTakeTheOldestFreeAnchor) {
    // Display order of type 1: L1 L2 L3 K L4 L5 L6 K2 — K2 takes L6; K3 of type 1 after it finds none.
    ConfigTables t;
    // The fourth argument of level() is locklevel, so 50, 51 and 52 are the locked ones. Every
    // third level of a type becomes an anchor: here the 3rd is level 3, the 6th is level 5 and the
    // 9th is level 52.
    ASSERT_TRUE(t.readLevelXMLDict("<root>" + level(1, 1, 1) + level(2, 1, 2) + level(3, 1, 3) + level(50, 1, 4, 1) +
                                   level(4, 1, 5) + level(5, 1, 6) + level(6, 1, 7) + level(51, 1, 8, 1) +
                                   level(52, 1, 9, 1) + "</root>"));
    ASSERT_TRUE(t.readmissionXMLDict(missionsOnePerLevel({1, 2, 3, 4, 5, 6, 50, 51, 52})));
    const auto& L = t.levelXMLDict;
    // Level 50 comes 4th and takes level 3, the one anchor so far. It gets that level's showlevel
    // and its display key plus one: 30000 + 1.
    EXPECT_EQ(L.at(50).showlevel, 3);
    EXPECT_EQ(L.at(50).showid, 30001);
    // K2 is the 8th of its type; the anchors so far were L3 (taken) and L5 (the 6th).
    EXPECT_EQ(L.at(51).showlevel, 5);
    // Level 5 has display key 60000, so the level locked behind it gets 60001.
    EXPECT_EQ(L.at(51).showid, 60001);
    // K3, the 9th, is its own anchor: appended, then taken off at once.
    EXPECT_EQ(L.at(52).showlevel, 52);
    // With itself as the anchor, level 52 adds one to its own key, 90000.
    EXPECT_EQ(L.at(52).showid, 90001);
    EXPECT_EQ(t.levelLockList, (std::vector<int>{50, 51, 52}));
    // The trigger map goes from the anchor level to the locked levels that hang on it.
    EXPECT_EQ(t.levelPassTrigger.at(3), (std::vector<int>{50}));
    EXPECT_EQ(t.levelPassTrigger.at(5), (std::vector<int>{51}));
    EXPECT_EQ(t.levelPassTrigger.at(52), (std::vector<int>{52}));
    // The type list keeps the order from before the locked levels got new keys: 51 stays behind 6,
    // although its new key 60001 is below level 6's 70000.
    EXPECT_EQ(t.levelTypeDict.at(1), (std::vector<int>{1, 2, 3, 50, 4, 5, 6, 51, 52}));
}

// Level 10 uses up level 3, the single anchor, and level 11 is just the 5th of its type, so no new
// anchor has been added by then. An anchor list that has been emptied is not an error; a locked
// level met before the first anchor is.
TEST(Tables, SecondLockedLevelFindsTheAnchorListEmpty) {
    ConfigTables t;
    ASSERT_TRUE(t.readLevelXMLDict("<root>" + level(1, 1, 1) + level(2, 1, 2) + level(3, 1, 3) + level(10, 1, 4, 1) +
                                   level(11, 1, 5, 1) + "</root>"));
    ASSERT_TRUE(t.readmissionXMLDict(missionsOnePerLevel({1, 2, 3, 10, 11})));
    EXPECT_EQ(t.levelXMLDict.at(10).showlevel, 3);
    EXPECT_EQ(t.levelXMLDict.at(10).showid, 30001);
    // Without an anchor the level keeps the showlevel from its mission and its unshifted key, 5 *
    // 10000.
    EXPECT_EQ(t.levelXMLDict.at(11).showlevel, 11);
    EXPECT_EQ(t.levelXMLDict.at(11).showid, 50000);
    EXPECT_EQ(t.levelLockList, (std::vector<int>{10, 11}));
    // Level 11 is in the lock list but has no trigger entry, so code that walks the lock list
    // can't assume there is one.
    EXPECT_EQ(t.levelPassTrigger.keys(), (std::vector<int>{3}));
}

TEST(Tables, IslandsBoxesStoreSkins) {
    ConfigTables t;
    ASSERT_TRUE(t.readislandXMLDict(R"(<root><i id="7" type="0" model="tree" size_x="2" size_z="3" d="5"/>
        <i id="2" type="1" size_x="1" size_z="1" d="0"/><i id="4" type="0" size_x="1" size_z="1" d="1"/></root>)"));
    // The key list keeps file order, and the two islands without a model attribute load as well.
    EXPECT_EQ(t.islandKeys, (std::vector<int>{7, 2, 4}));
    EXPECT_EQ(t.islandXMLDict.at(7).sizeXZ, glm::ivec2(2, 3));
    EXPECT_EQ(t.islandXMLDict.at(7).diamond, 5);

    // These attributes are the same for all five boxes, so just id and type decide which list a
    // box joins.
    const std::string prize = R"(rewardtype="0" rewardid="0" data="10" rand="5")";
    ASSERT_TRUE(t.readboxXMLDict("<root><b id=\"1\" type=\"1\" " + prize + " pic=\"p\"/><b id=\"2\" type=\"2\" " + prize +
                                 "/><b id=\"3\" type=\"0\" " + prize + "/><b id=\"4\" type=\"1\" " + prize +
                                 "/><b id=\"5\" type=\"3\" " + prize + "/></root>"));
    EXPECT_EQ(t.box1List, (std::vector<int>{1, 4}));
    // Type 1 goes to the first list; the other types used here, 0, 2 and 3, all go to the second.
    EXPECT_EQ(t.box2List, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(t.boxXMLDict.at(1).pic, "p");

    ASSERT_TRUE(t.readStoreXMLDict(
        R"(<root><s id="3" name="Freeze" icon="ice" iconcolor="00AAFF" price="30" skillcd="8" unlocklv="5"/></root>)"));
    const storeXML& s = t.stroeXMLDict.at(3);
    EXPECT_EQ(s.sIcon, "ice");
    EXPECT_EQ(s.sIconColor, "00AAFF");
    EXPECT_EQ(s.nPrice, 30);
    EXPECT_EQ(s.nSkillCd, 8);
    EXPECT_EQ(s.nUnlocklv, 5);

    // Varies just the luck type and number, which decide the dictionary a skin enters and its key
    // there.
    auto skin = [](int id, int type, int num) {
        return "<s id=\"" + std::to_string(id) + "\" voxname=\"v" + std::to_string(id) + "\" lucktype=\"" +
               std::to_string(type) + "\" lucknum=\"" + std::to_string(num) + "\" scale=\"1.5\"/>";
    };
    ASSERT_TRUE(t.readSkinXMLDict("<root>" + skin(1, 1, 0) + skin(2, 2, 10) + skin(3, 2, 10) + skin(4, 4, 7) +
                                  skin(5, 5, 2) + skin(6, 3, 10) + skin(7, 2, 20) + "</root>"));
    // Type 2 skins are keyed by lucknum. Skins 2 and 3 both ask for 10, and the first one keeps
    // the place. Types 4 and 5 fill the day and box dictionaries in the same way, while skins 1
    // and 6, of types 1 and 3, enter none of the three.
    EXPECT_EQ(t.szLevelSkinLuckDict, (Dict<int, int>{{10, 2}, {20, 7}}));
    EXPECT_EQ(t.szDaySkinLuckDict, (Dict<int, int>{{7, 4}}));
    EXPECT_EQ(t.szBoxSkinLuckDict, (Dict<int, int>{{2, 5}}));
    EXPECT_FLOAT_EQ(t.skinXMLDict.at(2).fscale, 1.5f);
}

TEST(Tables, EnemyRows) {
    ConfigTables t;
    ASSERT_TRUE(t.readEnemyXMLDict(R"(<root><e id="1" name="none" n1="0" n2="0"/>
        <e id="2" n1="16,20,1,0|52, 56,2,0" speed1="20,-20.5" dis1="180.0,360" n2="70,72,3,0" speed2="30,30" dis2="90,360"/></root>)"));
    // A ring text of "0" means no groups, and the row may then leave out its speeds and positions.
    EXPECT_TRUE(t.enemyXMLDict.at(1).n1List.empty());
    EXPECT_TRUE(t.enemyXMLDict.at(1).speed1List.empty());
    const enemyXML& e = t.enemyXMLDict.at(2);
    ASSERT_EQ(e.n1List.size(), 2u);
    // Groups are split at the bar and numbers at the comma; the space in "52, 56" does no harm.
    EXPECT_EQ(e.n1List[1], (enemyXML::Group{52, 56, 2, 0}));
    EXPECT_EQ(e.speed1List, (std::vector<float>{20.0f, -20.5f}));
    EXPECT_EQ(e.dis2List, (std::vector<float>{90.0f, 360.0f}));
}

// Replaces the first match in its own copy of the text. The searched text must occur in it:
// otherwise find gives npos and replace throws.
std::string with(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

// A case passes when read returns false and tableError contains the needle. Several needles leave
// out the file and record and test just the attribute part.
struct BadTable {
    const char* what;
    std::function<bool(ConfigTables&)> read;
    std::string needle;  // part of the one error line
};

TEST(Tables, EveryErrorStopsWithALineNamingIt) {
    // The language code is part of the path in the messages, so the "xml/en/" needles depend on
    // it.
    globalData::lang = "en";
    // A row that loads without error. The cases break one thing in it or around it, so the error
    // can't come from elsewhere in the row.
    const std::string lv = level(1, 1, 1);
    const std::vector<BadTable> cases = {
        {"malformed", [](ConfigTables& t) { return t.readLevelXMLDict("<root><level id=\"1\"></root>"); },
         "xml/en/level.xml: not well-formed XML"},
        {"no root", [](ConfigTables& t) { return t.readislandXMLDict("<table/>"); }, "xml/en/island.xml: no <root>"},
        {"empty text", [](ConfigTables& t) { return t.readStoreXMLDict(""); }, "xml/en/store.xml: "},
        {"comment in root", [](ConfigTables& t) { return t.readboxXMLDict("<root><!-- x --></root>"); },
         "xml/en/box.xml: record 1 is not an element"},
        {"text in root", [&](ConfigTables& t) { return t.readLevelXMLDict("<root>" + lv + "oops</root>"); },
         "xml/en/level.xml: record 2 is not an element"},
        {"int absent", [](ConfigTables& t) { return t.readislandXMLDict(R"(<root><i id="3" type="0" size_x="1" d="1"/></root>)"); },
         "xml/en/island.xml: record 1 <i id=\"3\">: attribute \"size_z\" is missing"},
        {"int not a number",
         [](ConfigTables& t) { return t.readStoreXMLDict(R"(<root><s id="1" price="ten" skillcd="1" unlocklv="1"/></root>)"); },
         "attribute \"price\" is not an integer: \"ten\""},
        {"int out of range",
         [](ConfigTables& t) { return t.readStoreXMLDict(R"(<root><s id="1" price="3000000000" skillcd="1" unlocklv="1"/></root>)"); },
         "attribute \"price\" is not an integer"},
        {"float not a number",
         [](ConfigTables& t) { return t.readSkinXMLDict(R"(<root><s id="4" lucktype="1" lucknum="0" scale="1,5"/></root>)"); },
         "xml/en/skin.xml: record 1 <s id=\"4\">: attribute \"scale\" is not a number: \"1,5\""},
        {"duplicate id", [&](ConfigTables& t) { return t.readLevelXMLDict("<root>" + lv + lv + "</root>"); },
         "xml/en/level.xml: record 2 <level id=\"1\">: duplicate id 1"},
        {"mission names no level",
         [&](ConfigTables& t) {
             // Missions are checked against loaded levels, so a good level table comes first. If
             // that read failed, the error would name level.xml and the needle would not match.
             return t.readLevelXMLDict("<root>" + lv + "</root>") &&
                    t.readmissionXMLDict(R"(<root><m id="1" itemunlock="0"><lv levelid="1" forward="0"/><lv levelid="8" forward="0"/></m></root>)");
         },
         "xml/en/mission.xml: record 1 <m id=\"1\">: lv 2: attribute \"levelid\" names no level: 8"},
        {"mission lv forward", [&](ConfigTables& t) {
             return t.readLevelXMLDict("<root>" + lv + "</root>") &&
                    t.readmissionXMLDict(R"(<root><m id="1" itemunlock="0"><lv levelid="1"/></m></root>)");
         },
         "lv 1: attribute \"forward\" is missing"},
        {"locked level before any anchor",
         [&](ConfigTables& t) {
             // Level 2 is locked and comes 2nd in display order, before the 3rd level could become
             // an anchor. Nothing has been put in the anchor list yet, so the load stops.
             return t.readLevelXMLDict("<root>" + lv + level(2, 1, 2, 1) + level(3, 1, 3) + "</root>") &&
                    t.readmissionXMLDict(missionsOnePerLevel({1, 2, 3}));
         },
         "xml/en/mission.xml: level 2 of level.xml: attribute \"locklevel\""},
        {"enemy group short", [](ConfigTables& t) { return t.readEnemyXMLDict(R"(<root><e id="1" n1="1,2,3" n2="0"/></root>)"); },
         "xml/en/enemy.xml: record 1 <e id=\"1\">: attribute \"n1\" has a group without four numbers"},
        {"enemy speeds", [](ConfigTables& t) {
             // The second ring has a real group here, so its speeds have to parse.
             return t.readEnemyXMLDict(R"(<root><e id="1" n1="0" n2="1,2,0,0" speed2="1,x" dis2="1,2"/></root>)");
         },
         "attribute \"speed2\" is not a list of numbers"},
        // Numbers the game would trust into a NaN ring, a model that never builds, an endless clock.
        {"enemy speed absurd", [](ConfigTables& t) {
             // 3e38 is a valid number and still fits a float, so parsing lets it through and the
             // range check has to stop it.
             return t.readEnemyXMLDict(R"(<root><e id="1" n1="1,2,0,0" speed1="3e38,10" dis1="1,2" n2="0"/></root>)");
         },
         "xml/en/enemy.xml: record 1 <e id=\"1\">: attribute \"speed1\" has 3e38, outside"},
        {"enemy position absurd", [](ConfigTables& t) {
             // A negative value tests the lower end of the range.
             return t.readEnemyXMLDict(R"(<root><e id="1" n1="0" n2="1,2,0,0" speed2="1,2" dis2="1,-1e9"/></root>)");
         },
         "attribute \"dis2\" has -1e9, outside"},
        {"level scale absurd", [&](ConfigTables& t) { return t.readLevelXMLDict("<root>" + with(lv, "scale=\"0.3\"", "scale=\"1e12\"") + "</root>"); },
         "xml/en/level.xml: record 1 <level id=\"1\">: attribute \"scale\" is out of range 0.001 to 10.0: \"1e12\""},
        {"level scale zero", [&](ConfigTables& t) { return t.readLevelXMLDict("<root>" + with(lv, "scale=\"0.3\"", "scale=\"0\"") + "</root>"); },
         "attribute \"scale\" is out of range"},
        {"level time absurd", [&](ConfigTables& t) { return t.readLevelXMLDict("<root>" + with(lv, "longtime=\"60\"", "longtime=\"2147483647\"") + "</root>"); },
         "attribute \"longtime\" is out of range 1 to 3600"},
        {"skin scale absurd", [](ConfigTables& t) { return t.readSkinXMLDict(R"(<root><s id="4" lucktype="1" lucknum="0" scale="1e30"/></root>)"); },
         "xml/en/skin.xml: record 1 <s id=\"4\">: attribute \"scale\" is out of range"},
        {"mission with too many levels", [&](ConfigTables& t) {
             std::string m = "<root><m id=\"1\" itemunlock=\"0\">";
             // All entries name a level that exists, so the count is what has to be refused.
             for (int i = 0; i < 10001; ++i) m += "<lv levelid=\"1\" forward=\"0\"/>";
             return t.readLevelXMLDict("<root>" + lv + "</root>") && t.readmissionXMLDict(m + "</m></root>");
         },
         "xml/en/mission.xml: record 1 <m id=\"1\">: more than 10 <lv> entries"},
        {"text not UTF-8", [&](ConfigTables& t) {
             // \xC3 opens a two-byte character, but \x28 is a plain bracket and can't continue it.
             return t.readLevelXMLDict("<root>" + with(lv, "<level ", "<level modelname=\"Ros\xC3\x28\" ") + "</root>");
         },
         "xml/en/level.xml: record 1 <level id=\"1\">: attribute \"modelname\" is not valid UTF-8"},
        {"text with a surrogate", [](ConfigTables& t) {
             // These three bytes would encode U+D800. They have the shape of UTF-8, but the
             // standard forbids surrogates in it.
             return t.readboxXMLDict("<root><b id=\"1\" name=\"\xED\xA0\x80\" type=\"1\" rewardtype=\"0\" rewardid=\"0\" data=\"1\" rand=\"1\"/></root>");
         },
         "attribute \"name\" is not valid UTF-8"},
    };
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case, or firstError would still return the line of an earlier case.
        eng::Log::clear();
        // A new object per case keeps rows loaded by one case from showing up as duplicates in the
        // next.
        ConfigTables t;
        EXPECT_FALSE(c.read(t));
        EXPECT_NE(t.tableError.find(c.needle), std::string::npos) << t.tableError;
        // The caller and the log must get the same text.
        EXPECT_EQ(eng::Log::firstError(), t.tableError);
    }
}

// Rows whose lists are out of step are the data's fault: logged with the row, the rest loads
// (the ring controller cuts them to the shorter list when a level uses them).
TEST(Tables, EnemyRowsOutOfStepAreLoggedAndLoaded) {
    globalData::lang = "en";
    eng::Log::clear();
    ConfigTables t;
    // Row 1 has three speeds for two positions, row 2 has one of each, which is too few, and row 3
    // matches.
    ASSERT_TRUE(t.readEnemyXMLDict(R"(<root><e id="1" n1="1,2,0,0" speed1="1,2,3" dis1="1,2" n2="0"/>
        <e id="2" n1="0" n2="1,2,0,0" speed2="5" dis2="9"/><e id="3" n1="1,2,0,0" speed1="1,1" dis1="1,2" n2="0"/></root>)"));
    EXPECT_EQ(t.enemyXMLDict.keys(), (std::vector<int>{1, 2, 3}));
    // The longer list is kept whole; loading doesn't trim it.
    EXPECT_EQ(t.enemyXMLDict.at(1).speed1List.size(), 3u);
    EXPECT_TRUE(eng::Log::contains("[W] xml/en/enemy.xml: record 1 <e id=\"1\">: ring 1: 3 speeds but 2 positions"));
    EXPECT_TRUE(eng::Log::contains("record 2 <e id=\"2\">: ring 2: fewer than two speeds and positions"));
    EXPECT_FALSE(eng::Log::contains("<e id=\"3\">"));
    // The mismatches are warnings, so no error may be logged for them.
    EXPECT_TRUE(eng::Log::firstError().empty());
}

TEST(Tables, ShippedTablesLoad) {
    const std::string dir = std::string(VP_SOURCE_DIR) + "/assets/xml/";
    // Without the asset files the test is skipped, not failed.
    if (!std::filesystem::exists(dir + "en/level.xml")) GTEST_SKIP() << "no shipped tables";
    for (const GameLanguage& l : gameLanguages()) {
        const std::string lang = l.code;
        SCOPED_TRACE(lang);
        ConfigTables t;
        // Returns an empty string if the file can't be read, after noting the failure. The reader
        // that gets it then fails too, and the other tables are still tried.
        auto text = [&](const char* f) {
            std::string s;
            EXPECT_TRUE(eng::readWholeFile(dir + lang + "/" + f, s)) << f;
            return s;
        };
        EXPECT_TRUE(t.readEnemyXMLDict(text("enemy.xml")));
        // Has to run before the mission table below, which refuses level ids it can't find.
        EXPECT_TRUE(t.readLevelXMLDict(text("level.xml")));
        EXPECT_TRUE(t.readislandXMLDict(text("island.xml")));
        EXPECT_TRUE(t.readboxXMLDict(text("box.xml")));
        EXPECT_TRUE(t.readmissionXMLDict(text("mission.xml")));
        EXPECT_TRUE(t.readStoreXMLDict(text("store.xml")));
        EXPECT_TRUE(t.readSkinXMLDict(text("skin.xml")));
        // Every level's enemy row exists.
        for (auto& [id, lv] : t.levelXMLDict) EXPECT_TRUE(t.enemyXMLDict.contains(lv.npc)) << "level " << id;
    }
}

}  // namespace
