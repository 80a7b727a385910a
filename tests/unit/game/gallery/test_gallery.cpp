// Gallery rules: tile order and which missions' levels are listed.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/gallery/FavoriteSortData.h"
#include "game/gallery/UIFavorite.h"

TEST(Gallery, TilesGoFromTheLatestLevelDownWithALockedLevelJustBeforeItsAnchor) {
    // Display orders as the tables store them (x 10000); the locked level sits at its anchor's + 1.
    std::vector<FavoriteSortData> list = {
        {1, 20000, 1, 0},    // mission 1
        {7, 140000, 4, 0},   // mission 4
        {10005, 60001, 3, 1},  // locked, anchored on level 3
        {3, 60000, 3, 0},    // its anchor
        {12, 200000, 6, 0},
    };
    std::stable_sort(list.begin(), list.end(), CFSort());
    std::vector<int> ids;
    for (const auto& d : list) ids.push_back(d.idx);
    EXPECT_EQ(ids, (std::vector<int>{12, 7, 10005, 3, 1}));
    // Large display orders keep their sign (no overflow of the key).
    EXPECT_LT(CFSort::Compare({1, 2000000000, 0, 0}, {2, 1999999999, 0, 1}), 0);
    EXPECT_EQ(CFSort::Compare({1, 5, 0, 0}, {2, 5, 0, 0}), 0);
}

TEST(Gallery, ListsTheLevelsOfPassedMissionsAndTheLastMissionAtTheEnd) {
    struct Case {
        int showlevel, nowLv;
        bool listed;
    } cases[] = {
        {6, 7, true},    // passed
        {7, 7, false},   // the mission being played
        {8, 7, false},
        {98, 99, true},
        {99, 99, true},  // the last mission once reached
        {99, 100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIFavorite::listed(c.showlevel, c.nowLv), c.listed) << c.showlevel << " at " << c.nowLv;
}
