// Hostile and oversized saves: every record the game can write reads back, whatever a damaged
// or hand-made save held when it was loaded.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

// Fills every field with its longest form, each container past its cap.
struct Filler {
    static std::string longText() { return std::string(UserDataJson::maxStringBytes + 40, '\x01'); }
    void fill(int& v) { v = INT_MIN; }
    // The value is huge but still finite, so it can be written as a JSON number.
    void fill(float& v) { v = -FLT_MAX; }
    void fill(DateTime& v) { v = DateTime{DateTime::MaxTicks, DateTime::Kind::Local}; }
    void fill(NText& v) { v = longText(); }
    void fill(std::string& v) { v = longText(); }
    // The nested record hands its own fields back to operator(), so they pass through the same
    // overloads.
    void fill(LevelData& d) { d.eachField(*this); }
    void fill(IslandData& d) { d.eachField(*this); }
    template <class T>
    void fill(Nullable<std::vector<T>>& list) {
        // Text lists have a smaller cap than the other lists: 256 + 10 = 266 entries here against
        // 4096 + 10 = 4106.
        std::vector<T> l(std::is_same_v<T, std::string> ? UserDataJson::maxTextEntries + 10 : UserDataJson::maxEntries + 10);
        for (T& e : l) fill(e);
        list = std::move(l);
    }
    template <class V>
    void fill(Nullable<Dict<int, V>>& map) {
        Dict<int, V> m;
        // Keys count up from INT_MIN, so nothing overflows, and the last one, -2147479543, still
        // has the full 11 characters.
        for (int i = 0; i < static_cast<int>(UserDataJson::maxEntries) + 10; ++i) fill(m[INT_MIN + i]);
        map = std::move(m);
    }
    // The field's type picks the overload and the name is ignored. A field of a type that has no
    // fill overload stops the build, so it can't slip out of the size test.
    template <class T>
    void operator()(const char*, T& field) {
        fill(field);
    }
};

TEST(SaveLimits, LargestRecordTheGameCanWriteReadsBack) {
    datatest::fixZone();
    datatest::TempHome home;
    UserData u;
    Filler f;
    u.eachField(f);
    // The record holds more than the caps allow, so the writer has to cut it: 4106 entries become
    // 4096, and 296 text bytes become 256.
    const std::string text = UserDataJson::toJson(u);
    EXPECT_LE(text.size(), UserDataJson::maxTextBytes);
    RecordProperty("jsonBytes", static_cast<int>(text.size()));
    ASSERT_TRUE(SaveFile::write(home.path("ud.dat"), u));

    // The start-up read path: size check, read, unscramble, parse.
    std::string bytes;
    ASSERT_TRUE(SaveFile::readBytes(home.path("ud.dat"), bytes));
    EXPECT_LE(bytes.size(), SaveFile::maxFileBytes);
    UserData back;
    std::string why;
    ASSERT_TRUE(UserDataJson::fromJson(SaveFile::decode(bytes), back, &why)) << why;
    // The texts are compared, not the records, because u still holds what the writer cut off.
    EXPECT_EQ(UserDataJson::toJson(back), text);
    EXPECT_EQ(back.scoreDicts.size(), UserDataJson::maxEntries);
    EXPECT_EQ(back.szFristActionEvent.size(), UserDataJson::maxTextEntries);
    EXPECT_EQ(std::string(back.accountId).size(), UserDataJson::maxStringBytes);
}

// Hand-made saves that the game once re-saved beyond what it reads: each loads bounded and its
// re-save loads again.
TEST(SaveLimits, HostileSavesLoadBoundedAndResaveReadably) {
    datatest::fixZone();
    std::string manyLevels = R"({"releaseno":6,"scoreDicts":{)";
    // Keys rise from 0, so the 4096 entries kept are 0 to 4095 and the first key must be 0.
    for (int i = 0; i < 100000; ++i)
        manyLevels += (i ? "," : "") + ("\"" + std::to_string(i) + "\":{}");  // small here, 5.9 MB written in full
    manyLevels += "}}";
    std::string longName = R"({"accountId":")" + std::string(100000, 'a') + R"(","trackName":"x"})";
    std::string manyEvents = R"({"szFristActionEvent":[)";
    for (int i = 0; i < 5000; ++i) manyEvents += (i ? ",\"" : "\"") + std::string(30, 'e') + "\"";
    manyEvents += "]}";
    struct Case {
        const char* what;
        std::string text;
        const char* warning;  // logged at load; nullptr for none
        std::function<void(const UserData&)> check;
    } cases[] = {
        {"100,000 level results", manyLevels, "save: scoreDicts holds more than 4096 entries; the rest is dropped",
         [](const UserData& u) {
             EXPECT_EQ(u.scoreDicts.size(), UserDataJson::maxEntries);
             EXPECT_EQ(u.scoreDicts.keys().front(), 0);
         }},
        {"a 100 kB account id", longName, "save: accountId is longer than 256 bytes",
         [](const UserData& u) { EXPECT_EQ(std::string(u.accountId), std::string(256, 'a')); }},
        {"5,000 first events", manyEvents, "save: szFristActionEvent holds more than 256 entries; the rest is dropped",
         [](const UserData& u) { EXPECT_EQ(u.szFristActionEvent.size(), UserDataJson::maxTextEntries); }},
        {"numbers no int or float can hold", R"({"diamond":1.5e125,"nowLv":-1e300,"arScale":1e300,"keynum":2})", nullptr,
         [](const UserData& u) {
             // A number the field can't hold counts as missing and doesn't fail the load; keynum,
             // later in the same text, is still read.
             EXPECT_EQ(u.diamond, 0);
             EXPECT_EQ(u.arScale, 0.0f);
             EXPECT_EQ(u.keynum, 2);
         }},
        {"the last day with a western offset", R"({"regTime":"9999-12-31T23:00:00-05:00"})", nullptr,
         [](const UserData& u) { EXPECT_EQ(u.regTime.ticks, DateTime::MaxTicks); }},
        {"the first day with an eastern offset", R"({"logoutTime":"0001-01-01T00:00:00+14:00"})", nullptr,
         [](const UserData& u) { EXPECT_GE(u.logoutTime.ticks, 0); }},
    };
    // The date cases cross the calendar's ends once their offset is applied: 23:00 at -05:00 on
    // the last day is 04:00 UTC in year 10000, and midnight at +14:00 on the first day lies 14
    // hours before year 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied per case, so a warning logged by an earlier case can't satisfy this one.
        eng::Log::clear();
        UserData u;
        ASSERT_TRUE(UserDataJson::fromJson(c.text, u));
        if (c.warning) { EXPECT_TRUE(eng::Log::contains(c.warning)) << eng::Log::lines().size(); }
        c.check(u);
        // A record that has been loaded once must be stable: writing, reading and writing again
        // gives the same text.
        const std::string again = UserDataJson::toJson(u);
        EXPECT_LE(SaveFile::encode(u).size(), SaveFile::maxFileBytes);
        UserData back;
        ASSERT_TRUE(UserDataJson::fromJson(again, back));
        EXPECT_EQ(UserDataJson::toJson(back), again);
    }
    // Dates outside the calendar never reach the text.
    for (int64_t t : {int64_t{-5}, int64_t{DateTime::MaxTicks + 36000000000LL}}) {
        // One value lies below tick 0 and the other past MaxTicks. The check asks just that the
        // text written for them parses as a date, not which date comes back.
        DateTime back;
        EXPECT_TRUE(UserDataJson::parseDate(UserDataJson::dateText(DateTime{t, DateTime::Kind::Local}), back)) << t;
    }
}

}  // namespace
