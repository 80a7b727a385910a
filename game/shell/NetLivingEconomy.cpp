// The player's economy: diamonds, skill charges, keys, score and grades, gallery markers,
// lucky skins, island models and the small counters.
// It must not start or end levels (NetLivingFlow.cpp does).
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Prefab.h"
#include "game/data/Calendar.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/fx/CPlayerSound.h"
#include "game/data/AnddroidParm.h"
#include "game/shell/CAnalytics.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/data/Counter.h"
#include "game/shell/GameEvents.h"
#include "game/shell/gameRoot.h"

namespace {
bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Without a pop-up in the scene the entries are dropped. Grants change the record before they come
// here, so only the display is lost.
void showItems(const std::vector<std::pair<std::string, std::string>>& entries, int kind) {
    if (RewardPopup::show) RewardPopup::show(entries, kind);
}
}  // namespace

std::pair<std::string, std::string> NetLiving::diamondItem(int add) { return {"zs", "+" + std::to_string(add)}; }

std::pair<std::string, std::string> NetLiving::skillItem(const storeXML& row, int count) {
    // The id is part of the picture name: icon "x" of row 2 with 3 charges gives "x_2" and "+3".
    return {row.sIcon + "_" + std::to_string(row.id), "+" + std::to_string(count)};
}

std::pair<std::string, std::string> NetLiving::skinItem(const skinXML& row) { return {row.voxname, row.name}; }

// Tables set on the player win over the game root's. The result is null when there are neither,
// which is why callers check it.
const ConfigTables* NetLiving::tbl() const {
    if (configTables) return configTables;
    return gameRoot::inst;
}

void NetLiving::playSound(const std::string& name, float pitch) {
    if (!playerRoot) return;
    if (auto* s = playerRoot->getComponent<CPlayerSound>()) s->playSound(name, pitch);
}

// ---- Diamonds ----

bool NetLiving::addDiamond(int add, const std::string& reason, int iType) {
    // A negative amount changes nothing but still returns true; spending goes through subDiamond.
    if (add < 0) return true;
    Counter::addTo(userData.diamond, add);
    GameEvents::diamondsChanged.emit();
    // Reported after the change, so the last argument is the new balance. An add of 0 is not
    // reported, though it still raises the signal.
    if (add > 0) CAnalytics::analyticDiamond(reason, add, userData.diamond);
    if (iType == 0) showItems({diamondItem(add)}, 0);
    return true;
}

bool NetLiving::subDiamond(int sub, const std::string& reason) {
    // Checked before anything changes, so a refused purchase leaves the balance, the signal and
    // the analytics untouched.
    if (!canSubDiamond(sub)) return false;
    Counter::addTo(userData.diamond, -static_cast<long long>(sub));
    GameEvents::diamondsChanged.emit();
    if (sub > 0) CAnalytics::analyticDiamond(reason, -sub, userData.diamond);
    return true;
}

// A negative price is refused here; subDiamond negates its amount, so one let through would add
// diamonds.
bool NetLiving::canSubDiamond(int sub) const { return sub >= 0 && userData.diamond >= sub; }

int NetLiving::freeVideoDiamonds(FreeVideoOffer where) {
    const int reward = AnddroidParm::lvupRewardNum();
    return where == FreeVideoOffer::Store ? reward : 2 * reward;
}

int NetLiving::payFreeVideo(FreeVideoOffer where, int result) {
    int paid = 0;
    // Uses the count as it stands: the refill for a new day happens in freeVideosLeft, not here.
    if (result == 1 && userData.nLookVideo > 0) {
        userData.nLookVideo -= 1;
        paid = freeVideoDiamonds(where);
        addDiamond(paid, "lookvideo", 0);
    }
    // Runs for failed videos too, so a negative count in the record comes back to 0.
    userData.nLookVideo = std::max(0, userData.nLookVideo);
    return paid;
}

bool NetLiving::RefillLookVideo(UserData& ud, const DateTime& now) {
    return Calendar::RefillLookVideo(ud, now, globalData::m_nDayLookVideo);
}

int NetLiving::freeVideosLeft() {
    // Refilled before reading, so the first call on a new day already returns that day's
    // allowance. Asking can therefore change the record.
    RefillLookVideo(userData, Fun::Now());
    return userData.nLookVideo;
}

// ---- Skill charges ----

void NetLiving::getitem(int nBuyId, int nNum, const std::string& from, int iType) {
    (void)from;
    if (nNum < 0) return;  // a negative grant would silently take charges away
    Counter::addTo(userData.szSkillData[nBuyId], nNum);
    eng::Log::info("iType1 = " + std::to_string(iType));
    if (iType != 0) return;
    eng::Log::info("iType2 = 0");
    const ConfigTables* t = tbl();
    // The charges are already added; an id without a store row only misses its pop-up.
    if (const storeXML* row = t ? t->stroeXMLDict.tryGet(nBuyId) : nullptr) showItems({skillItem(*row, nNum)}, 0);
}

int NetLiving::skillCount(int id) const {
    const int* n = userData.szSkillData.tryGet(id);
    return n ? *n : 0;
}

void NetLiving::OnDefineSkillNum(int lv) {
    const ConfigTables* t = tbl();
    if (!t) return;
    const levelXML* row = t->levelXMLDict.tryGet(lv);
    // szLuckSkillList remembers which skills have given their free charges, so replaying the level
    // gives no more.
    if (!row || !isSkillId(row->nItemlock) || has(userData.szLuckSkillList, row->nItemlock)) return;
    userData.szLuckSkillList.push_back(row->nItemlock);
    Counter::addTo(userData.szSkillData[row->nItemlock], 3);
    // Kept for OnStartSkillEffect, which shows the gain later and then clears both fields.
    nGetDefineSkill = row->nItemlock;
    nGetDefineSkillNum = 3;
}

void NetLiving::LoadOverCheckSkill() {
    const ConfigTables* t = tbl();
    if (!t || userData.szLuckSkillList.size() >= t->stroeXMLDict.size()) return;
    for (const auto& [id, row] : t->stroeXMLDict) {
        // Catches up on skills whose unlock level has been passed. The comparison is strict: with
        // an unlock level of 10, nothing is given here at nowLv 10, but it is at 11.
        if (row.nUnlocklv >= userData.nowLv || has(userData.szLuckSkillList, id)) continue;
        userData.szLuckSkillList.push_back(id);
        Counter::addTo(userData.szSkillData[id], 3);
        nGetDefineSkill = id;
        nGetDefineSkillNum = userData.szSkillData[id];
    }
}

void NetLiving::OnStartSkillEffect() {
    const ConfigTables* t = tbl();
    if (nGetDefineSkill > 0)
        if (const storeXML* row = t ? t->stroeXMLDict.tryGet(nGetDefineSkill) : nullptr) {
            // The level that unlocks the skill introduces it with its free uses, where it can be
            // tried; told here as well it was announced twice, and hid the win card.
            const int* introduced = userData.szOpenSkillGuide.tryGet(row->id);
            // Held back only at the unlock level itself and while the guide count is missing or 0.
            // With an unlock level of 12, the pop-up is skipped at nowLv 12 before the guide and
            // shown at nowLv 13.
            const bool introDue = row->nUnlocklv == userData.nowLv && !(introduced && *introduced > 0);
            if (!introDue) showItems({skillItem(*row, nGetDefineSkillNum)}, 0);
        }
    // Cleared even when nothing was shown, so a held-back gain does not turn up at a later call.
    nGetDefineSkill = 0;
    nGetDefineSkillNum = 0;
}

// ---- Keys ----

int NetLiving::keyscore() const { return userData.nowLv / 6 * 21 + 220; }

void NetLiving::AddNowScore(int add) {
    // Key score counts only while saved and newly earned keys together are at most 2, so the third
    // key can still be earned and then counting stops.
    if (userData.keynum + userCom.nowkeynum <= 2) {
        Counter::addTo(userCom.nowkeyscore, add);
        // The threshold rises by 21 for every six levels, in whole steps: at nowLv 20 it is 20 / 6
        // * 21 + 220 = 283, so 270 saved plus 15 new points earn a key. The sum is made in long
        // long so that two large ints cannot overflow.
        if (static_cast<long long>(userData.keyscore) + userCom.nowkeyscore >= keyscore()) {
            // The threshold is taken from this run's part alone; the saved key score stays as it
            // is until updateScore adds the two together. One call earns at most one key.
            Counter::addTo(userCom.nowkeyscore, -keyscore());
            Counter::addTo(userCom.nowkeynum, 1);
        }
    }
    GameEvents::keyProgress.emit();
}

// Moves the run's keys and key score into the record, then clears them so that a second call
// cannot bank them twice. Calling clearNowScore alone discards them.
void NetLiving::updateScore() {
    Counter::addTo(userData.keyscore, userCom.nowkeyscore);
    Counter::addTo(userData.keynum, userCom.nowkeynum);
    clearNowScore();
}

void NetLiving::clearNowScore() {
    userCom.nowkeynum = 0;
    userCom.nowkeyscore = 0;
}

// ---- Score, combo, grades ----

void NetLiving::addScore(int lv, int add) {
    Counter::addTo(userData.scoreNow, add);
    // Keeps the running total, not the single gain, for GetLevelGrade to read as the temporary
    // score.
    userCom.dictScoreNow[lv] = userData.scoreNow;
}

void NetLiving::addScoreHit(bool bonus, int mouseNo) {
    // A new mouseNo starts the combo over.
    if (mouseNo != mouseShootNo) {
        mouseShootNo = mouseNo;
        mouseShootAdd = 0;
    }
    // Every three plain hits under one mouseNo raise the gain by a point: the first three give 10
    // each, the fourth gives 11. A bonus hit after four plain ones gives 110 + 1 = 111 and does
    // not advance the combo.
    const int combo = mouseShootAdd / 3;
    if (bonus) {
        addScore(userData.lv, 110 + combo);
        Fun::Msg(Language::GetLang(1107, {100}));
    } else {
        addScore(userData.lv, 10 + combo);
        mouseShootAdd += 1;
    }
    // addScore raises no signal itself, so the screens hear of the new total from here.
    GameEvents::scoreChanged.emit(userData.scoreNow);
}

std::string NetLiving::GetSrocePingJi(int nLevel, int nNowSorce) const {
    const ConfigTables* t = tbl();
    const levelXML* row = t ? t->levelXMLDict.tryGet(nLevel) : nullptr;
    if (!row) return "";
    // A row without a reference score grades any score as full marks, nothing as none.
    const double x = row->nMaxSorce > 0 ? static_cast<double>(nNowSorce) / row->nMaxSorce
                     : nNowSorce > 0    ? std::numeric_limits<double>::infinity()
                                        : 0.0;
    // Tested from the highest limit down, so the first match is the grade: 300 points against a
    // reference of 1000 is 0.3, which misses "s" and gives "a".
    if (x >= 0.4) return "s";
    if (x >= 0.28) return "a";
    if (x >= 0.18) return "b";
    if (x >= 0.1) return "c";
    return "d";
}

std::string NetLiving::GetLevelGrade(int nLevel, bool istemp) const {
    if (istemp) {
        const int* s = userCom.dictScoreNow.tryGet(nLevel);
        return s ? GetSrocePingJi(nLevel, *s) : "";
    }
    const LevelData* d = userData.scoreDicts.tryGet(nLevel);
    // A saved score of 0 counts as not graded and returns an empty string, whereas a temporary
    // score of 0 is graded "d".
    if (!d || d->score == 0) return "";
    return GetSrocePingJi(nLevel, d->score);
}

// ---- New-content markers ----

bool NetLiving::addNew(int lv) {
    const ConfigTables* t = tbl();
    const levelXML* row = t ? t->levelXMLDict.tryGet(lv) : nullptr;
    if (!row) return false;
    // Looked up only after the row is known to exist. A list made here gets its level at once, and
    // newShowVox removes a list with its last level, so an empty dictNew means nothing is new.
    std::vector<int>& list = userCom.dictNew[row->type];
    if (has(list, lv)) return false;
    list.push_back(lv);
    return true;
}

bool NetLiving::haveNew(int type) const {
    const std::vector<int>* list = userCom.dictNew.tryGet(type);
    return list && !list->empty();
}

bool NetLiving::haveNew(int type, int idx) const {
    const std::vector<int>* list = userCom.dictNew.tryGet(type);
    return list && has(*list, idx);
}

void NetLiving::newShowVox(int type, int id) {
    std::vector<int>* list = userCom.dictNew.tryGet(type);
    // A level that is not marked new raises no signal, so looking at it again does nothing.
    if (!list || !has(*list, id)) return;
    list->erase(std::find(list->begin(), list->end(), id));
    if (LevelData* d = userData.scoreDicts.tryGet(id)) d->isnew = 0;
    // Read before the erase below, which removes the list this pointer refers to.
    const bool groupSeen = list->empty();
    if (groupSeen) userCom.dictNew.erase(type);
    GameEvents::levelSeen.emit(LevelSeen{type, id, groupSeen, userCom.dictNew.empty()});
}

// ---- Lucky skins ----

void NetLiving::OnLuckSkin(int nSkinid, bool ishow) {
    // Granting an owned skin again does nothing: no second mark, pop-up or analytics entry.
    if (has(userData.szLuckSkin, nSkinid)) return;
    userData.szLuckSkin.push_back(nSkinid);
    const ConfigTables* t = tbl();
    const skinXML* row = t ? t->skinXMLDict.tryGet(nSkinid) : nullptr;
    const int kind = row ? row->lucktype : 0;
    // Bought skins get no mark. A skin without a table row has kind 0, so it is marked, but it
    // cannot show a pop-up.
    if (kind != LuckSkinKind::DiamondBuy) userData.szSkinHongDian.push_back(nSkinid);
    if (ishow && row) showItems({skinItem(*row)}, 1);
    GameEvents::skinMarksChanged.emit();
    eng::Log::info("LuckSkin " + std::to_string(nSkinid) + " " + LuckSkinKind::reason(kind));
    CAnalytics::analyticLuckSkin(nSkinid, userData.mission, kind);
}

int NetLiving::skinPrice(const skinXML& row) const {
    // 0 covers both a skin that is not bought with diamonds and one already owned; buySkin refuses
    // either.
    if (row.lucktype != LuckSkinKind::DiamondBuy || has(userData.szLuckSkin, row.id)) return 0;
    return std::max(row.lucknum, 0);
}

bool NetLiving::buySkin(const skinXML& row) {
    const int price = skinPrice(row);
    // The spending comes last in the test, so diamonds go only for a real price. An owned skin has
    // price 0, so OnLuckSkin cannot return early after the payment.
    if (price <= 0 || !subDiamond(price, "skin_buy")) return false;
    OnLuckSkin(row.id, false);
    return true;
}

int NetLiving::LuckSkinFor(int nType, int nNum) const {
    const ConfigTables* t = tbl();
    if (!t) return 0;
    // Only level wins, logons and chests have a trigger table; any other kind yields 0.
    const Dict<int, int>* dict = nType == LuckSkinKind::LevelWin ? &t->szLevelSkinLuckDict
                                 : nType == LuckSkinKind::Logon  ? &t->szDaySkinLuckDict
                                 : nType == LuckSkinKind::BoxGet ? &t->szBoxSkinLuckDict
                                                                 : nullptr;
    const int* skin = dict ? dict->tryGet(nNum) : nullptr;
    return skin ? *skin : 0;
}

void NetLiving::CheckLuckSkin(int nType, int nNum) {
    const ConfigTables* t = tbl();
    if (!t) return;
    // The same choice of table as in LuckSkinFor; the two must change together, or the skin
    // announced and the skin granted would differ.
    const Dict<int, int>* dict = nType == LuckSkinKind::LevelWin ? &t->szLevelSkinLuckDict
                                 : nType == LuckSkinKind::Logon  ? &t->szDaySkinLuckDict
                                 : nType == LuckSkinKind::BoxGet ? &t->szBoxSkinLuckDict
                                                                 : nullptr;
    if (!dict) return;
    const int* skin = dict->tryGet(nNum);
    if (!skin) return;
    // Logon skins are granted without the pop-up; ShowSkinGain can show it separately.
    OnLuckSkin(*skin, nType != LuckSkinKind::Logon);
}

void NetLiving::ShowSkinGain(int nSkinid) {
    const ConfigTables* t = tbl();
    if (const skinXML* row = t ? t->skinXMLDict.tryGet(nSkinid) : nullptr) showItems({skinItem(*row)}, 1);
}

void NetLiving::OnLoadCheckLuckSkin() {
    const ConfigTables* t = tbl();
    if (!t) return;
    // Grants without a pop-up what the record has earned but lacks. Levels compare strictly and
    // days inclusively: nowLv 5 covers triggers up to 4, while a day count of 5 covers day 5 too.
    for (const auto& [mission, skin] : t->szLevelSkinLuckDict)
        if (mission < userData.nowLv && !has(userData.szLuckSkin, skin)) OnLuckSkin(skin, false);
    for (const auto& [days, skin] : t->szDaySkinLuckDict)
        if (days <= userData.logindaycount && !has(userData.szLuckSkin, skin)) OnLuckSkin(skin, false);
}

// ---- Islands and the rest ----

void NetLiving::GetIslandModel(int idx) {
    // The saved list and the run's list are checked separately, so a model missing from just one
    // of them is still added there. The signal and analytics follow the run's list.
    if (!has(userData.islandGetModel, idx)) userData.islandGetModel.push_back(idx);
    if (has(userCom.islandList, idx)) return;
    userCom.islandList.push_back(idx);
    GameEvents::islandModelGained.emit(IslandModelGained{idx, true});
    CAnalytics::analyticIslandModelGet(idx, "box");
}

void NetLiving::SetAccountId(const std::string& uid) {
    // The first account id stays; later ones and empty ones are ignored.
    if (!userData.accountId.empty() || uid.empty()) return;
    userData.accountId = uid;
    CAnalytics::WriteSingleAttrib("accountid", uid);
}

void NetLiving::RewardSuccess() {
    Counter::addTo(userData.ADRewardNum, 1);
    CAnalytics::WriteSingleAttrib("jilinum", userData.ADRewardNum);
}

void NetLiving::OnAddUserActionSorce(int nAdd, const std::string& reason, int kind, bool flag) {
    (void)reason;
    (void)kind;
    (void)flag;
    // Only the amount has an effect; the other arguments are accepted and ignored.
    Counter::addTo(userData.nUseSorce, nAdd);
}

void NetLiving::AddBulletCountAppend() {
    // Stops growing at shootSoundPitchMax until ClearBulletCount sets it back to 0.
    bulletCountAppend = std::min(bulletCountAppend + 1, globalData::shootSoundPitchMax);
}

void NetLiving::ClearBulletCount() { bulletCountAppend = 0; }

// The saved arScale counts only in the AR view; LevelPool::take sizes particles by this value.
float NetLiving::globalScale() const { return isAR ? userData.arScale : 1.0f; }

void NetLiving::dead() {
    userData.dead = 1;
    playSound("dead");
}
