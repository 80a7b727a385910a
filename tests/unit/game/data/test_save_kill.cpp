// A save killed at any moment leaves a readable ud.dat: either the old record or the new one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/Fetch.h"
#include "game/data/SaveFile.h"
#include "game/data/UserDataJson.h"
#include "tests/unit/game/data/DataTestUtil.h"

namespace {

UserData recordWithLevels(int levels, int marker) {
    UserData u;
    u.initData();
    u.diamond = marker;
    for (int i = 1; i <= levels; ++i) u.scoreDicts[i] = LevelData{i * 10, i, i % 2, 0};
    return u;
}

TEST(SaveKill, KilledWhileSavingLeavesAWholeFile) {
    datatest::TempHome home;
    const std::string path = home.path("ud.dat");
    ASSERT_TRUE(SaveFile::write(path, recordWithLevels(1, 0)));
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternate small and large records so a torn file would show.
            for (int i = 1;; ++i) SaveFile::write(path, recordWithLevels(i % 2 ? 600 : 3, i));
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + (round * 7) % 23));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string bytes;
        ASSERT_TRUE(eng::readWholeFile(path, bytes));
        UserData back;
        ASSERT_TRUE(UserDataJson::fromJson(SaveFile::decode(bytes), back)) << "round " << round;
        const size_t expected = back.diamond == 0 ? 1 : back.diamond % 2 ? 600 : 3;
        EXPECT_EQ(back.scoreDicts.size(), expected) << "round " << round;
    }
}

}  // namespace
