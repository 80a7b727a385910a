// Save generations: a save keeps the one before it; a generation that does not read is moved
// aside (never deleted) and the newest good one is loaded; a new player only when none reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Prefs.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

UserData record(int diamond) {
    UserData u;
    u.initData();
    u.diamond = diamond;
    return u;
}

std::string bytesOf(const std::string& p) {
    std::string b;
    eng::readWholeFile(p, b);
    return b;
}

int diamondOf(const SaveFile::Loaded& l) {
    UserData u;
    return UserDataJson::fromJson(l.text, u) ? u.diamond : -1;
}

int diamondOfFile(const std::string& p) {
    UserData u;
    return UserDataJson::fromJson(SaveFile::decode(bytesOf(p)), u) ? u.diamond : -1;
}

TEST(SaveGenerations, EachSaveKeepsThePreviousOne) {
    datatest::TempHome home;
    const std::string p = home.path("ud.dat");
    ASSERT_TRUE(SaveFile::write(p, record(1)));
    EXPECT_FALSE(std::filesystem::exists(p + ".1"));
    ASSERT_TRUE(SaveFile::write(p, record(2)));
    ASSERT_TRUE(SaveFile::write(p, record(3)));
    EXPECT_EQ(diamondOfFile(p), 3);
    EXPECT_EQ(diamondOfFile(p + ".1"), 2);
    const SaveFile::Loaded l = SaveFile::load(p);
    EXPECT_EQ(l.from, p);
    EXPECT_EQ(diamondOf(l), 3);
    EXPECT_TRUE(l.problems.empty());
}

// Truncated, empty, random and padded-past-the-limit newest files: each is moved aside with its
// bytes and the previous generation is loaded.
TEST(SaveGenerations, DamagedNewestIsKeptAsideAndThePreviousLoaded) {
    datatest::TempHome home;
    const std::string p = home.path("ud.dat");
    const std::string good = SaveFile::encode(record(7));
    ASSERT_LE(good.size(), SaveFile::maxFileBytes);
    const std::string damages[] = {good.substr(0, good.size() / 2), std::string(),
                                   std::string("\x13\x99\xfe garbage \x01", 13),
                                   good + std::string(SaveFile::maxFileBytes, ' ')};
    int n = 0;
    for (const std::string& bad : damages) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(SaveFile::write(p, record(5)));
        ASSERT_TRUE(SaveFile::write(p, record(8)));
        ASSERT_TRUE(eng::writeFileAtomic(p, bad));  // the newest is damaged; .1 holds 5
        const SaveFile::Loaded l = SaveFile::load(p);
        ++n;
        EXPECT_EQ(l.from, p + ".1");
        EXPECT_EQ(diamondOf(l), 5);
        ASSERT_EQ(l.problems.size(), 1u);
        EXPECT_NE(l.problems[0].find(p + " ("), std::string::npos) << l.problems[0];
        const std::string aside = p + ".bad-" + std::to_string(n);
        EXPECT_NE(l.problems[0].find("moved to " + aside), std::string::npos) << l.problems[0];
        EXPECT_EQ(bytesOf(aside), bad);
        EXPECT_FALSE(std::filesystem::exists(p));
        // The next save writes the newest again and keeps the one loaded.
        ASSERT_TRUE(SaveFile::write(p, record(6)));
        EXPECT_EQ(diamondOfFile(p + ".1"), 5);
        EXPECT_EQ(diamondOfFile(p), 6);
    }
}

TEST(SaveGenerations, NoReadableGenerationMeansANewPlayerWithBothKept) {
    datatest::TempHome home;
    const std::string p = home.path("ud.dat");
    EXPECT_FALSE(SaveFile::load(p).anyFile);
    std::ofstream(p) << "junk";
    std::ofstream(p + ".1") << "{\"diamond\":";
    const SaveFile::Loaded l = SaveFile::load(p);
    EXPECT_TRUE(l.anyFile);
    EXPECT_TRUE(l.from.empty());
    EXPECT_TRUE(l.text.empty());
    EXPECT_EQ(l.problems.size(), 2u);
    EXPECT_EQ(bytesOf(p + ".bad-1"), "junk");
    EXPECT_TRUE(std::filesystem::exists(p + ".1.bad-1"));
    // A missing newest (killed between the two renames) loads the previous without moving it.
    ASSERT_TRUE(SaveFile::write(p + ".1", record(9)));
    std::filesystem::remove(p + ".1.1");
    const SaveFile::Loaded back = SaveFile::load(p);
    EXPECT_EQ(back.from, p + ".1");
    EXPECT_EQ(diamondOf(back), 9);
}

TEST(PrefsGenerations, DamagedPreferenceFileFallsBackToThePreviousOne) {
    datatest::TempHome home;
    eng::Prefs::setInt("a", 1);
    eng::Prefs::setInt("b", 2);  // prefs.json has a and b, prefs.json.1 only a
    std::ofstream(home.path("prefs.json"), std::ios::trunc) << "{ torn";
    eng::Prefs::reset();
    EXPECT_EQ(eng::Prefs::getInt("a", -1), 1);
    EXPECT_FALSE(eng::Prefs::hasKey("b"));
    EXPECT_EQ(bytesOf(home.path("prefs.json.bad-1")), "{ torn");
}

}  // namespace
