// The save file's text and bytes: exact JSON of a fresh record, round trips, the scramble, and
// damaged input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "game/data/CChangeStr.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

// A UserData is written as JSON, scrambled into a file and read back, and the stages are checked
// both alone and as a chain. The fixture fixes the zone and the clock because a fresh record takes
// its registration time and day number from them. busyRecord supplies the awkward values for the
// two round trips. The tests outside the fixture cover the scramble, the date texts, the reader's
// tolerance and a failed write.
class SaveFormat : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::fixZone();
        // The last argument counts steps of 100 ns, so 1234567 is written as the fraction
        // .1234567.
        Fun::SetClockOverride(datatest::at(2020, 3, 4, 5, 6, 7, 1234567));
    }
    void TearDown() override { Fun::SetClockOverride(std::nullopt); }
};

TEST_F(SaveFormat, FreshRecordIsExactText) {
    UserData u;
    u.initData();
    // The whole text is compared, so member order and null against empty count too: scoreDict is
    // null while scoreDicts is {}. lastDay counts the days since 0001-01-01, which gives 737487
    // for 2020-03-04.
    const std::string expected =
        R"({"regTime":"2020-03-04T05:06:07.1234567+08:00","regtimeUTC":"2020-03-03T21:06:07.1234567+08:00",)"
        R"("loginTime":"0001-01-01T00:00:00","logoutTime":"0001-01-01T00:00:00","onlineSec":0,"isNew":1,)"
        R"("diamond":100,"accountId":"","ver":"0.1","releaseno":6,"newbie":0,"guide":-1,"lastDay":737487,)"
        R"("lastislandDay":0,"lastislandDiamond":0,"islandDiamondObjIdx":[],"islandDict":{},)"
        R"("islandBuy":[1,1,1,1,1,1,1,1,1],"islandGetModel":[],"lv":1,"mission":1,"dead":0,"nowLv":1,)"
        R"("scoreNow":0,"setupSound":1,"setupVibrate":1,"setupQuality":0,"autoQualityed":0,"arScale":0.02,)"
        R"("ADRewardNum":0,"ADInterstitialNum":0,"scoreDict":null,"scoreDicts":{},"fpsShow":0,"nLookVideo":0,)"
        R"("nLastUserTime":"0001-01-01T00:00:00","szSkillData":{},"szOpenSkillGuide":{},"szLuckSkillList":[],)"
        R"("nUseSorce":0,"nUserGears":1,"szFristActionEvent":[],"deadcount":0,"logindaycount":1,)"
        R"("logindaylink":1,"nMaxPingJiNum":0,"szClickEnterLinkGame":[],"m_nPassNum":0,"szLuckSkin":[],)"
        R"("szSkinHongDian":[],"useVoxModel":"0","trackName":"","logindaysign":0,"logindaysignad":0,)"
        R"("logindaysigncount":0,"m_nUseItemSum":0,"keynum":0,"keyscore":0,"keysHight":[]})";
    EXPECT_EQ(UserDataJson::toJson(u), expected);
}

// A record with something in every kind of field, as a player's would have.
UserData busyRecord() {
    UserData u;
    u.initData();
    u.loginTime = datatest::at(2021, 12, 31, 23, 59, 59, 5000000);
    // The local ticks are relabelled as UTC without conversion, so the text must read 00:00:01Z
    // and not 16:00:01Z of the day before.
    u.logoutTime = DateTime{datatest::at(2022, 1, 1, 0, 0, 1).ticks, DateTime::Kind::Utc};
    u.accountId = "acc \"7\"\\\n\x01";
    u.diamond = -5;
    u.nowLv = 42;
    u.arScale = 0.3f;
    u.scoreDict = Dict<int, int>{{17, 900}, {3, 100}};
    // The keys are out of numeric order and one is negative, so a map that sorted them would put
    // -4 first and fail the round trip.
    u.scoreDicts = Dict<int, LevelData>{{20, {500, 33, 1, 0}}, {-4, {1, 2, 3, 4}}, {10001, {7, 0, 0, 1}}};
    u.islandDict = Dict<int, IslandData>{{5, {5, 0, 3, 4, 2}}, {1, {1, 0, 0, 0, 1}}};
    u.szSkillData = Dict<int, int>{{2, 5}, {1, 9}};
    u.szFristActionEvent = std::vector<std::string>{"first_win", "日本"};
    u.szLuckSkin = std::vector<int>{0, 7};
    // A null list must stay distinct from an empty one such as szLuckSkillList; the round trip
    // checks both.
    u.keysHight.setNull();
    u.trackName = "café";
    return u;
}

TEST_F(SaveFormat, RoundTripKeepsEveryField) {
    const UserData u = busyRecord();
    const std::string text = UserDataJson::toJson(u);
    // Map keys keep their insertion order, not numeric order.
    EXPECT_NE(text.find(R"("scoreDict":{"17":900,"3":100})"), std::string::npos);
    EXPECT_NE(text.find(R"("20":{"score":500,"usetime":33,"isnew":1,"locklevelbuy":0},"-4")"), std::string::npos);
    EXPECT_NE(text.find(R"("accountId":"acc \"7\"\\\n\u0001")"), std::string::npos);
    EXPECT_NE(text.find(R"("logoutTime":"2022-01-01T00:00:01Z")"), std::string::npos);
    EXPECT_NE(text.find(R"("keysHight":null)"), std::string::npos);

    UserData back;
    ASSERT_TRUE(UserDataJson::fromJson(text, back));
    // Writing the record again compares all written members at once; the checks below then look at
    // single values, so an error that both directions share does not pass unseen.
    EXPECT_EQ(UserDataJson::toJson(back), text);
    EXPECT_EQ(back.scoreDicts.keys(), (std::vector<int>{20, -4, 10001}));
    EXPECT_EQ(back.scoreDicts.at(-4), (LevelData{1, 2, 3, 4}));
    EXPECT_EQ(back.islandDict.at(5), (IslandData{5, 0, 3, 4, 2}));
    EXPECT_EQ(back.loginTime.ticks, u.loginTime.ticks);
    EXPECT_EQ(back.loginTime.kind, DateTime::Kind::Local);
    EXPECT_FLOAT_EQ(back.arScale, 0.3f);
    EXPECT_TRUE(back.keysHight.isNull());
    EXPECT_FALSE(back.szLuckSkillList.isNull());
}

TEST_F(SaveFormat, FileRoundTripThroughScramble) {
    datatest::TempHome home;
    const UserData u = busyRecord();
    ASSERT_TRUE(SaveFile::write(home.path("ud.dat"), u));
    std::string bytes;
    ASSERT_TRUE(eng::readWholeFile(home.path("ud.dat"), bytes));
    // Scrambled: no readable member name, and bytes of 0x80 or more take two bytes.
    EXPECT_EQ(bytes.find("diamond"), std::string::npos);
    const std::string json = SaveFile::decode(bytes);
    UserData back;
    ASSERT_TRUE(UserDataJson::fromJson(json, back));
    // Outside ISO-8859-1 comes back as '?', inside it survives.
    EXPECT_EQ(back.szFristActionEvent[1], "??");
    EXPECT_EQ(back.trackName, "café");
    EXPECT_EQ(back.scoreDicts, u.scoreDicts);
    // A byte-order mark in front is honoured.
    EXPECT_EQ(SaveFile::decode("\xEF\xBB\xBF" + bytes), json);
}

TEST(SaveScramble, IsItsOwnInverseAndKeyed) {
    const std::string text = "{\"a\":\"ÿ é \x7f\"}";
    // Key 0 leaves the character values alone, while 0x80 and 255 flip the top bit, so ASCII turns
    // into two-byte characters and back.
    for (int key : {0, 1, 83, 0x80, 255}) {
        const std::string once = CChangeStr::jja(text, static_cast<uint8_t>(key));
        EXPECT_EQ(CChangeStr::jje(once, static_cast<uint8_t>(key)), text) << key;
    }
    // Each scrambled character is the byte XOR the key, written as UTF-8.
    EXPECT_EQ(CChangeStr::jja("A", 0x80), "\xC3\x81");
    EXPECT_EQ(CChangeStr::jja("A", 0x00), "A");
    // The three-byte character gives one mark, the four-byte one gives two, as it is a surrogate
    // pair in UTF-16, and the stray 0xFF gives one: four in all.
    EXPECT_EQ(CChangeStr::toLatin1("x\xE4\xB8\xAD\xF0\x9F\x98\x80\xFFy"), "x????y");
    EXPECT_NE(CChangeStr::jje(CChangeStr::jja(text, 1), 2), text);
}

TEST(SaveDates, TextsAndParsing) {
    datatest::fixZone();
    struct Case {
        const char* text;
        bool ok;
        const char* writtenBack;
    } cases[] = {
        {"2020-03-04T05:06:07.1234567+08:00", true, "2020-03-04T05:06:07.1234567+08:00"},
        {"2020-03-04T05:06:07.5+08:00", true, "2020-03-04T05:06:07.5+08:00"},
        {"2020-03-04T05:06:07+00:00", true, "2020-03-04T13:06:07+08:00"},  // offsets become local
        {"2020-03-04T05:06:07-05:30", true, "2020-03-04T18:36:07+08:00"},
        {"2020-03-04T05:06:07Z", true, "2020-03-04T05:06:07Z"},
        {"0001-01-01T00:00:00", true, "0001-01-01T00:00:00"},
        {"2020-02-30T00:00:00", false, ""},
        {"2020-03-04 05:06:07", false, ""},
        {"2020-03-04T05:06:07.", false, ""},
        {"2020-03-04T05:06:07+8", false, ""},
        {"", false, ""},
    };
    // An offset is removed first and the zone's eight hours are added: 05:06:07-05:30 is 10:36:07
    // UTC and comes back as 18:36:07+08:00. Texts with Z or without an offset come back unchanged,
    // so the kind has to survive parsing. 30 February has the right shape but is refused as a
    // date.
    for (const Case& c : cases) {
        DateTime d;
        EXPECT_EQ(UserDataJson::parseDate(c.text, d), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(UserDataJson::dateText(d), c.writtenBack) << c.text; }
    }
}

TEST(SaveRead, WrongShapesAreMissingAndBrokenTextsFail) {
    UserData u;
    // A value of the wrong type costs only its own member and the parse still succeeds. 7.0 counts
    // as a whole number; 3.5 does not, and 99999999999 does not fit an int. In a plain map or list
    // one bad entry drops the whole container: "3":"4" takes "1":2 with it and leaves null.
    ASSERT_TRUE(UserDataJson::fromJson(
        R"({"diamond":"lots","nowLv":7.0,"lv":3.5,"guide":99999999999,"accountId":5,"scoreDicts":{"x":{}},)"
        R"("szSkillData":{"1":2,"3":"4"},"szLuckSkin":[1,"2"],"islandDict":{"4":{"idx":4,"rot":"1","pos_x":2}},)"
        R"("regTime":"yesterday","unknownMember":[1,2],"arScale":1})",
        u));
    EXPECT_EQ(u.diamond, 0);
    EXPECT_EQ(u.nowLv, 7);
    EXPECT_EQ(u.lv, 0);
    EXPECT_EQ(u.guide, 0);
    EXPECT_TRUE(u.accountId.isNull());
    EXPECT_TRUE(u.scoreDicts.isNull());
    EXPECT_TRUE(u.szSkillData.isNull());
    EXPECT_TRUE(u.szLuckSkin.isNull());
    // Inside a placed model, a wrong field is missing but the model stays.
    EXPECT_EQ(u.islandDict.at(4), (IslandData{4, 0, 2, 0, 0}));
    EXPECT_EQ(u.regTime.ticks, 0);
    EXPECT_FLOAT_EQ(u.arScale, 1.0f);

    // A parser that recurses once per bracket could run out of stack at this depth, so the text
    // has to be refused, not followed down.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The digits alone fill maxTextBytes, so the few characters around them put the text over the
    // limit.
    const std::string wide = "{\"szLuckSkin\":[" + std::string(UserDataJson::maxTextBytes, '1') + "]}";
    for (const std::string& bad : {std::string(), std::string("null"), std::string("[1,2]"), std::string("{\"diamond\":1"),
                                   std::string("{\"diamond\":1}garbage"), deep, wide}) {
        UserData v;
        EXPECT_FALSE(UserDataJson::fromJson(bad, v)) << bad.substr(0, 40);
    }
    // The text under the wrong key is not a record.
    UserData fresh;
    fresh.initData();
    UserData v;
    // Keys 1 and 2 together leave each byte XOR 3: the opening brace 0x7B becomes 0x78, an 'x', so
    // the text no longer starts as a JSON object.
    EXPECT_FALSE(UserDataJson::fromJson(CChangeStr::jje(CChangeStr::jja(UserDataJson::toJson(fresh), 1), 2), v));
}

TEST(SaveWrite, FailedWriteKeepsTheOldFile) {
    datatest::TempHome home;
    UserData u;
    u.initData();
    ASSERT_TRUE(SaveFile::write(home.path("ud.dat"), u));
    std::string before;
    ASSERT_TRUE(eng::readWholeFile(home.path("ud.dat"), before));
    std::string err;
    // Nothing has created the folder named missing, so the file cannot be placed there; the call
    // must return false and put a reason in err.
    EXPECT_FALSE(SaveFile::write(home.path("missing/ud.dat"), u, &err));
    EXPECT_FALSE(err.empty());
    std::string after;
    ASSERT_TRUE(eng::readWholeFile(home.path("ud.dat"), after));
    EXPECT_EQ(before, after);
}

}  // namespace
