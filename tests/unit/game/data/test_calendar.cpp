// One calendar for every daily reward: each day opens once, a clock moved back opens nothing
// again, and a clock back from a far future opens the next real day.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Calendar.h"
#include "game/data/ConfigTables.h"
#include "game/data/Counter.h"
#include "game/data/UserDataJson.h"
#include "game/shell/NetLiving.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

TEST(Calendar, MarksAheadOfTheClock) {
    const int today = 740000;
    struct Case { int mark; int settled; bool opens; } cases[] = {
        {today - 3, today - 3, true},  {today - 1, today - 1, true}, {today, today, false},
        {today + 1, today + 1, false},  // back across one midnight: that day stays closed
        {today + 2, today, false},      // a clock that ran ahead: today closed, tomorrow opens
        {INT_MAX, today, false},        {0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calendar::Settle(c.mark, today), c.settled) << c.mark;
        EXPECT_EQ(Calendar::Opens(c.mark, today), c.opens) << c.mark;
    }
}

TEST(Calendar, SecondsToMidnight) {
    datatest::fixZone();
    EXPECT_EQ(Calendar::SecondsToMidnight(datatest::at(2026, 6, 1, 23, 59, 59)), 1);
    EXPECT_EQ(Calendar::SecondsToMidnight(datatest::at(2026, 6, 1, 0, 0, 0)), 86400);
    EXPECT_EQ(Calendar::SecondsToMidnight(datatest::at(2026, 6, 1, 12, 0, 0)), 43200);
}

TEST(Counter, MultiplicationSaturates) {
    EXPECT_EQ(Counter::mul(3, 800000000), INT_MAX);
    EXPECT_EQ(Counter::mul(9, 300000000), INT_MAX);
    EXPECT_EQ(Counter::mul(3, 40), 120);
    EXPECT_EQ(Counter::mul(-3, 800000000), INT_MIN);
    EXPECT_EQ(Counter::mul(INT_MAX / 7 + 1, 50), INT_MAX);
    EXPECT_EQ(Counter::mul(0, INT_MAX), 0);
}

class DailyLogin : public ::testing::Test {
protected:
    void SetUp() override {
        datatest::fixZone();
        eng::Time::reset();
        eng::Log::clear();
        Fun::SetClockOverride(datatest::at(2026, 6, 1, 10));
        UserData first;
        first.initData();
        text = UserDataJson::toJson(first);
    }
    void TearDown() override { Fun::SetClockOverride(std::nullopt); }
    // One start of the game at `when`; true when it began a new day.
    bool startAt(const DateTime& when) {
        Fun::SetClockOverride(when);
        NetLiving p;
        p.loadRecord(text, &tables);
        text = UserDataJson::toJson(p.userData);
        count = p.userData.logindaycount;
        return p.passDay;
    }
    ConfigTables tables;
    std::string text;
    int count = 0;
};

TEST_F(DailyLogin, ClockSetBackAndForwardOpensNoDayTwice) {
    EXPECT_TRUE(startAt(datatest::at(2026, 6, 2, 9)));
    EXPECT_FALSE(startAt(datatest::at(2026, 6, 1, 21)));  // the evening before
    EXPECT_FALSE(startAt(datatest::at(2026, 6, 2, 9, 5)));  // and forward again
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(startAt(datatest::at(2026, 6, 3, 9)));
    EXPECT_EQ(count, 3);
}

TEST_F(DailyLogin, ClockBackFromTheFutureResumesTheNextRealDay) {
    for (int year : {2031, 9999}) {
        SCOPED_TRACE(year);
        SetUp();
        EXPECT_TRUE(startAt(datatest::at(year, 12, 31, 9)));  // one start with a wrong clock
        EXPECT_FALSE(startAt(datatest::at(2026, 6, 2, 9)));   // corrected: today stays closed
        EXPECT_FALSE(startAt(datatest::at(2026, 6, 2, 20)));
        EXPECT_TRUE(startAt(datatest::at(2026, 6, 3, 9)));    // the next real day opens
        EXPECT_EQ(count, 3);
    }
}

TEST_F(DailyLogin, FreeVideosFollowTheSameCalendar) {
    UserData u;
    u.nLastUserTime = datatest::at(2026, 6, 2, 9);
    u.nLookVideo = 0;
    EXPECT_FALSE(Calendar::RefillLookVideo(u, datatest::at(2026, 6, 1, 21), 10));  // clock back
    EXPECT_FALSE(Calendar::RefillLookVideo(u, datatest::at(2026, 6, 2, 23), 10));  // and forward
    EXPECT_EQ(u.nLookVideo, 0);
    EXPECT_TRUE(Calendar::RefillLookVideo(u, datatest::at(2026, 6, 3, 0, 0, 1), 10));
    EXPECT_EQ(u.nLookVideo, 10);
}

}  // namespace
