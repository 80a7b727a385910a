#pragma once
// What the player object derives at start-up or keeps for one run only; never saved.
#include <vector>

#include "engine/core/Object.h"
#include "game/data/Dict.h"

class NetLiving;
struct ConfigTables;

class UserDataCom {
public:
    Dict<int, std::vector<int>> dictNew;  // level type -> levels marked new
    Dict<int, int> dictScoreNow;
    Dict<int, int> dictTimeNow;
    int fpsgame = 0;
    int fpslobby = 0;
    std::vector<int> islandList;  // island models waiting to be placed
    float power = 0.0f;
    bool powershooting = false;
    bool powerFull = false;
    int nowkeynum = 0;
    int nowkeyscore = 0;

    // The tables come from the game root unless given.
    void initUserCom(NetLiving* player);
    void initUserCom(NetLiving* player, const ConfigTables* tables);
    // Counts a new calendar day once; marks the player as having passed a day.
    // The login day check; true when it began a new calendar day.
    bool checkPassDay();
    // After progress rose: the island that progress hands out now, or 0.
    int LvUpcheckIsland();
    // A frame-rate sample; switches to high quality once when both averages reach 58.
    void WriteFps(int fps);

private:
    bool islandPlaceable(int id) const;

    // The tables in use: the game root's, looked up each time (it is a scene component), or the
    // ones a test or tool gave.
    const ConfigTables* tbl() const;

    eng::Ref<NetLiving> hero;
    const ConfigTables* givenTables_ = nullptr;
    bool rootTables_ = false;
    float initTime = 0.0f;
    int fpsgameCount = 0;
    int fpslobbyCount = 0;
};
