// The save text's reader: what the ordered-object reader before it made of unusual texts stays
// so (a key met twice, a byte-order mark, escapes, number kinds), the one-pass unscramble equals
// the scramble, and a well-played record reads back byte for byte.
#include <gtest/gtest.h>

#include "game/data/CChangeStr.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "tests/unit/game/data/DataTestUtil.h"

// Runs save texts through UserDataJson and SaveFile and checks the outcome at three depths. The
// first test parses hand-written JSON and looks at single fields, or just at whether the text is
// accepted. The second compares the two CChangeStr routines with each other on the same bytes and
// keys, with no record involved. The last sends a filled record through encode, decode, parse and
// encode again, and compares the bytes. A member whose value doesn't fit is dropped on its own,
// while broken JSON makes the whole read fail.
TEST(SaveReader, UnusualTextsReadAsBefore) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::function<void(const UserData&)> check;
    };
    // Texts holding a NUL are built with an explicit length, since a plain literal would end
    // there. In the depth cases the outer object counts as a level: 1 + 15 arrays = 16 is
    // accepted, 1 + 16 = 17 is refused.
    const Case cases[] = {
        {"a member twice: the last value counts", R"({"diamond":5,"nowLv":2,"diamond":7})", true,
         [](const UserData& u) { EXPECT_EQ(u.diamond, 7); }},
        {"a map key twice: first place, last value", R"({"szSkillData":{"3":1,"1":2,"3":9}})", true,
         [](const UserData& u) {
             // Keys stay in the order they were first met, not sorted, and the repeated 3 doesn't
             // move to the end.
             EXPECT_EQ(u.szSkillData.keys(), (std::vector<int>{3, 1}));
             EXPECT_EQ(u.szSkillData.at(3), 9);
         }},
        {"a bad value replaced by a later one", R"({"szSkillData":{"3":"x","3":4}})", true,
         [](const UserData& u) { EXPECT_EQ(u.szSkillData.at(3), 4); }},
        {"a good value replaced by a bad one", R"({"szSkillData":{"3":4,"3":"x"}})", true,
         [](const UserData& u) { EXPECT_TRUE(u.szSkillData.isNull()); }},
        {"a byte-order mark in front", "\xEF\xBB\xBF{\"diamond\":3}", true,
         [](const UserData& u) { EXPECT_EQ(u.diamond, 3); }},
        {"escapes and a surrogate pair", R"({"accountId":"a\"\\\/\u00e9\ud83d\ude00"})", true,
         [](const UserData& u) { EXPECT_EQ(std::string(u.accountId), "a\"\\/\xC3\xA9\xF0\x9F\x98\x80"); }},
        {"a lone low surrogate", R"({"accountId":"\udc00"})", false, nullptr},
        {"a lone high surrogate", R"({"accountId":"\ud800x"})", false, nullptr},
        {"a broken UTF-8 byte", "{\"accountId\":\"\xC3\"}", false, nullptr},
        {"a NUL byte ends the text", std::string("{\"diamond\":1}\0junk", 18), true,
         [](const UserData& u) { EXPECT_EQ(u.diamond, 1); }},
        {"a NUL byte inside a text", std::string("{\"accountId\":\"a\0b\"}", 20), false, nullptr},
        {"a trailing comma", R"({"diamond":1,})", false, nullptr},
        {"a number too big for a double", R"({"diamond":1e400})", false, nullptr},
        {"integers and floats of every kind", R"({"diamond":-0,"nowLv":1e2,"lv":18446744073709551615,"arScale":9007199254740993})", true,
         [](const UserData& u) {
             EXPECT_EQ(u.diamond, 0);
             EXPECT_EQ(u.nowLv, 100);
             EXPECT_EQ(u.lv, 0);  // above the int range: missing
             // 9007199254740993 is 2^53 + 1, which no double can hold. It rounds to 2^53 as a
             // double, and the float then takes that value.
             EXPECT_EQ(u.arScale, static_cast<float>(static_cast<double>(9007199254740993LL)));
         }},
        {"numbers at the ends of the double range, rounded exactly",
         R"({"szLuckSkin":[2e-324,-1e-400,0.0000000000000000000000000000000000000000000000001e49],"arScale":9e308,)"
         R"("lv":-2147483648,"nowLv":-9223372036854775809,"diamond":2147483647.0})",
         true,
         [](const UserData& u) {
             // Numbers too small for a double become 0 and don't spoil the list: 2e-324 is less
             // than half the smallest double. The long fraction and its e49 cancel to exactly 1.
             EXPECT_EQ(std::vector<int>(u.szLuckSkin), (std::vector<int>{0, 0, 1}));
             EXPECT_EQ(u.arScale, UserData{}.arScale);  // beyond a float: missing
             EXPECT_EQ(u.lv, INT32_MIN);
             // This is one below the smallest 64-bit integer, so the field keeps its default.
             EXPECT_EQ(u.nowLv, UserData{}.nowLv);
             // A number written with a fraction part still fills an int if its value is whole and
             // in range.
             EXPECT_EQ(u.diamond, INT32_MAX);
         }},
        {"16 levels deep", "{\"a\":" + std::string(15, '[') + "1" + std::string(15, ']') + "}", true, nullptr},
        {"17 levels deep", "{\"a\":" + std::string(16, '[') + "1" + std::string(16, ']') + "}", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData u;
        ASSERT_EQ(UserDataJson::fromJson(c.text, u), c.ok);
        // A null check means that the accept or refuse result is all the case tests.
        if (c.ok && c.check) c.check(u);
    }
}

TEST(SaveReader, OnePassUnscrambleEqualsTheScramble) {
    // Covers one- to four-byte UTF-8, broken sequences and raw bytes; the explicit length keeps
    // the leading NUL.
    const std::string texts[] = {"", "plain {\"json\":1}", "\xC3\xA9\xC3\xBF latin", "\xE4\xB8\xAD wide",
                                 "\xF0\x9F\x98\x80 astral", "\xC3 broken \xE4\xB8", std::string("\0\x7F\x80", 3)};
    for (const std::string& t : texts)
        for (int key : {0, 1, 83, 0x80, 0xFF}) {
            const auto k = static_cast<uint8_t>(key);
            EXPECT_EQ(CChangeStr::jje(t, k), CChangeStr::jja(t, k)) << key;
            // Repeats the comparison on text that is already scrambled, the kind of input an
            // unscramble gets.
            EXPECT_EQ(CChangeStr::jje(CChangeStr::jja(t, k), k), CChangeStr::jja(CChangeStr::jja(t, k), k)) << key;
        }
}

TEST(SaveReader, AWellPlayedRecordReadsBackByteForByte) {
    datatest::fixZone();
    UserData u;
    u.initData();
    u.nowLv = 99;
    u.arScale = 0.37f;
    // 7919 shares no factor with 1000, so the 500 keys are distinct but jump about: 919, 838, 757.
    // A reader or writer that sorted them would change the bytes.
    for (int i = 1; i <= 500; ++i) u.scoreDicts[(i * 7919) % 1000] = LevelData{i * 37, 20 + i % 40, i % 7 == 0, i % 50 == 0};
    for (int i = 40; i >= 1; --i) u.islandDict[i] = IslandData{i, 0, i % 9, i / 9, i % 4};
    u.szFristActionEvent = std::vector<std::string>{"first_level", "tab\there", "quote\"d"};
    // Mixes a control byte, which needs an escape, with a two-byte character.
    u.accountId = std::string("\x01 ctrl \xC3\xA9");
    const std::string bytes = SaveFile::encode(u);
    UserData back;
    ASSERT_TRUE(UserDataJson::fromJson(SaveFile::decode(bytes), back));
    // Comparing encoded bytes also catches changes in entry order, number format or escapes that a
    // field check would miss.
    EXPECT_EQ(SaveFile::encode(back), bytes);
}
