#pragma once
// Codes shared by the store, the daily sign-in, the chests and the skins. The values are
// stored in the save and in the tables, so they never change.

// Skill ids (the store table's ids, the keys of `szSkillData`).
struct SkillItem {
    static constexpr int Bomb = 1;
    static constexpr int RapidShoot = 2;
    static constexpr int Freeze = 3;
    static constexpr int AddTime = 4;
    // The four basic skills, whose effects the game codes; the store table may list more
    // (NetLiving::isSkillId).
    static constexpr bool isSkill(int id) { return id >= Bomb && id <= AddTime; }
};

// Reward kinds of the daily sign-in table.
struct SignRewardKind {
    static constexpr int Diamond = 0;
    // 1, 2 and 3 are charges of that skill id.
    static constexpr int SkillBomb = 1;
    static constexpr int SkillRapidShoot = 2;
    static constexpr int SkillFreeze = 3;
    // The same number of charges of each of skills 1, 2 and 3.
    static constexpr int SkillSet = 9;
};

// `boxXML.rewardtype`.
struct BoxRewardType {
    static constexpr int Diamond = 0;      // `data` diamonds
    static constexpr int Skill = 1;        // `data` charges of skill `rewardid`
    static constexpr int LuckSkin = 2;     // the lucky skin of chest trigger `rewardid`
    static constexpr int IslandModel = 3;  // island model `rewardid`
};

// `skinXML.lucktype`, and the trigger codes of `NetLiving::CheckLuckSkin`.
struct LuckSkinKind {
    static constexpr int DiamondBuy = 1;
    static constexpr int LevelWin = 2;
    static constexpr int LevelEndAds = 3;  // no path grants it
    static constexpr int Logon = 4;
    static constexpr int BoxGet = 5;

    // The analytics reason of a kind.
    static constexpr const char* reason(int kind) {
        switch (kind) {
            case DiamondBuy: return "DianmondBuy";
            case LevelWin: return "Levelwin";
            case LevelEndAds: return "levelEndAds";
            case Logon: return "Logon";
            case BoxGet: return "BoxGet";
            default: return "Error";
        }
    }
};
