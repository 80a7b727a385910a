#include "app/autoplay/AutoPlayer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/ScriptRunner.h"
#include "app/UiScript.h"
#include "app/autoplay/Eyes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <functional>
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/platform/AdService.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/guide/CGuideClip.h"
#include "game/guide/CGuideImage.h"
#include "game/level/CEnemy.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/OneSkillCon.h"
#include "game/screens/UIBox.h"
#include "game/screens/UIBoxOne.h"
#include "game/screens/UIMain.h"
#include "game/data/ConfigTables.h"
#include "game/data/levelXML.h"
#include "game/shell/ItemCodes.h"
#include "game/shell/NetLiving.h"
#include "game/data/globalData.h"
#include "game/shell/gameRoot.h"

namespace vp::autoplay {
namespace {

constexpr int kFireFinger = 1100;     // the thumb held on the fire area, clear of tap fingers
constexpr double kTapDelay = 0.45;    // from seeing a button to its tap, on top of the reaction
constexpr double kRefire = 0.08;      // shortest lift of the thumb between two holds
constexpr int kMaxRevives = 3;        // a person gives a level three more chances, then leaves
constexpr double kLobbyPatience = 40.0;
constexpr double kLevelPatience = 60.0;  // beyond the level's own limit
constexpr double kStall = 400.0;

// Buttons that close whatever pops up between levels, in the order a person would reach for.
const char* const kDismiss[] = {"oBG", "btnClose", "btnSignClose", "btnGet", "btnOk", "btnNo", "btnNext"};

long rssKb() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(f >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

const char* gradeOrder = "sabcd";
int gradeRank(const std::string& g) {
    const char* p = g.empty() ? nullptr : std::strchr(gradeOrder, g[0]);
    return p ? static_cast<int>(p - gradeOrder) : 5;
}

}  // namespace

AutoPlayer::AutoPlayer(const Options& o) : opt_(o), memory_(o.reactionMs / 1000.0, o.seed * 2654435761u + 1u), rng_(o.seed) {
    // Whatever the game draws at random (ice looks, bomb targets, chest sets) follows the seed.
    CEnemy::Rng().seed(o.seed);
    UIBox::Rng().seed(o.seed + 7u);
    mission_ = std::max(1, o.first);
}

void AutoPlayer::fail(const std::string& why) {
    if (!error_.empty()) return;
    // What was on screen goes beside the report, for whoever looks into it.
    const nlohmann::ordered_json dump = ScriptRunner::dumpJson();
    std::string screens;
    for (const auto& s : dump["screens"]) screens += (screens.empty() ? "" : ", ") + s.value("name", std::string());
    error_ = "autoplay: " + why + " (mission " + std::to_string(mission_) + "; screens: " + screens + ")";
    eng::Log::error(error_);
    if (!opt_.report.empty())
        std::ofstream(opt_.report + ".stuck.json")
            << dump.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    phase_ = Phase::Done;
}

void AutoPlayer::setPhase(Phase p) {
    if (p != Phase::Lobby && p != Phase::Starting) lastProgress_ = clock_;
    phase_ = p;
    phaseSince_ = clock_;
    seenSince_.clear();
}

bool AutoPlayer::shown(const std::string& part) const {
    std::string why;
    eng::GameObject* go = findShownPart(part, why);
    glm::vec2 px;
    return go && eng::ui::Layout::centreOf(go, px);
}

bool AutoPlayer::tapNow(const std::string& part) {
    std::string why;
    eng::GameObject* go = findShownPart(part, why);
    glm::vec2 px;
    if (!go || !eng::ui::Layout::centreOf(go, px) || eng::Pointer::busy()) return false;
    if (auto* b = go->getComponent<eng::ui::Selectable>(); b && !b->interactable()) return false;
    eng::Pointer::tap(px);
    lastTap_ = clock_;
    seenSince_.erase(part);
    return true;
}

bool AutoPlayer::tapWhenSeen(const std::string& part) {
    if (!shown(part)) {
        seenSince_.erase(part);
        return false;
    }
    auto [it, fresh] = seenSince_.try_emplace(part, clock_);
    (void)fresh;
    // One tap at a time, and not before the button has been there long enough to be noticed.
    if (clock_ - it->second < memory_.reaction() + kTapDelay || clock_ - lastTap_ < 0.3) return false;
    return tapNow(part);
}

void AutoPlayer::fire(bool down) {
    if (down == fireHeld_) return;
    if (down) {
        std::string why;
        eng::GameObject* area = findShownPart("uiGameingCenterBack", why);
        if (!area || !eng::ui::Layout::centreOf(area, firePoint_)) return;
        eng::Input::fingerDown(kFireFinger, firePoint_);
    } else {
        eng::Input::fingerUp(kFireFinger, firePoint_);
    }
    fireHeld_ = down;
    fireChanged_ = clock_;
}

bool AutoPlayer::tick(float dt) {
    clock_ += dt;
    if (phase_ == Phase::Done) return false;
    Sight sight = look(clock_);
    // A level that (re)starts puts its rings back: pictures from before it say nothing now.
    if (sight.playing && !wasPlaying_) ++runs_;
    wasPlaying_ = sight.playing;
    sight.run = runs_;
    memory_.see(sight);
    // Whatever the phase, a run that has not moved on for this long is stuck.
    const MVVoxModel* lv = level();
    const double stall = kStall + (lv ? lv->longTime + lv->haveTimeAdd : 0.0f);
    if (clock_ - lastProgress_ > stall) {
        fail("nothing moved on for " + std::to_string(static_cast<int>(kStall)) + " s");
        return false;
    }
    switch (phase_) {
    case Phase::Boot:
        if (player() && level() && UIMain::inst && shown("ImageBegin")) setPhase(Phase::Lobby);
        else if (clock_ > 90.0) fail("the game did not reach the lobby");
        break;
    case Phase::Lobby: lobby(); break;
    case Phase::Starting: starting(); break;
    case Phase::Playing: playing(); break;
    case Phase::Result: result(); break;
    case Phase::ToIsland:
    case Phase::OnIsland: island(); break;
    case Phase::Done: break;
    }
    return phase_ != Phase::Done;
}

// ---- Between missions ----

bool AutoPlayer::dismissPopups() {
    // The island tutorial shades the screen or lights what to touch next; a person touches the
    // light (over the new model's pop-up it is on OK; the close lies in the shade).
    CGuideClip* lit = CGuideClip::inst;
    eng::GameObject* target = lit && lit->running() && !lit->guildLoading ? lit->stepTarget() : nullptr;
    if (target && !target->activeInHierarchy()) target = nullptr;
    if (CGuideClip* g = CGuideClip::inst; g && g->running() && ((g->front && g->front->activeInHierarchy()) || target)) {
        if (clock_ - lastTap_ < memory_.reaction() + kTapDelay + 0.5 || eng::Pointer::busy()) return true;
        const glm::ivec2 size = eng::ui::Layout::pixelSize();
        glm::vec2 px(size.x * 0.5f, size.y * 0.5f);
        if (const CGuideImage* mask = g->back.get(); mask && mask->gameObject()->activeInHierarchy())
            px = glm::vec2(mask->Center.x * size.x, mask->Center.y * size.y);
        if (target) eng::ui::Layout::centreOf(target, px);
        eng::Pointer::tap(px);
        lastTap_ = clock_;
        return true;
    }
    // A look around the screen a few times a second is enough (each walks the whole UI).
    if (clock_ - lastPopupLook_ < 0.2) return popup_;
    lastPopupLook_ = clock_;
    popup_ = false;
    // Chests: while keys remain and no button offers to leave, open one the player picks.
    if (UIBox* box = UIMain::inst ? UIMain::inst->uiBox.ifBuilt() : nullptr; box && box->isShown() && !shown("btnNo") && !shown("btnNext")) {
        popup_ = true;
        if (chestPick_.empty() || !shown(chestPick_)) {
            std::vector<std::string> closed;
            for (const auto& one : box->boxList)
                if (const UIBoxOne* b = one.get(); b && !b->opened && !b->opening) closed.push_back(b->gameObject()->name);
            if (closed.empty()) return true;
            chestPick_ = closed[std::uniform_int_distribution<size_t>(0, closed.size() - 1)(rng_)];
        }
        if (tapWhenSeen(chestPick_)) chestPick_.clear();
        return true;
    }
    // A video is watched to its end (closing it early gives up its reward).
    if (shown("adVideoClose")) {
        if (eng::AdService::instance().completed()) tapWhenSeen("adVideoClose");
        return popup_ = true;
    }
    for (const char* name : kDismiss)
        if (shown(name)) {
            tapWhenSeen(name);
            popup_ = true;
            break;
        }
    return popup_;
}

void AutoPlayer::lobby() {
    NetLiving* hero = player();
    if (!hero) return;
    if (clock_ - phaseSince_ > kLobbyPatience) return fail("stuck in the lobby");
    // The new island model's OK (or the tutorial) took the player to the island.
    if (shown("btnCommReturn")) {
        setPhase(Phase::OnIsland);
        islandSince_ = clock_;
        return;
    }
    if (dismissPopups()) return;
    if (!shown("ImageBegin")) return;
    // Island round trips, spread evenly over the missions of the run.
    const int total = opt_.last - opt_.first + 1;
    const int played = static_cast<int>(plays_.size());
    if (tripsDone_ < opt_.roundTrips && played >= (tripsDone_ + 1) * total / std::max(1, opt_.roundTrips) &&
        shown("btnIsland")) {
        if (tapWhenSeen("btnIsland")) setPhase(Phase::ToIsland);
        return;
    }
    const bool single = !opt_.levels.empty();
    if (single ? nextLevel_ >= opt_.levels.size() : mission_ > opt_.last) {
        if (tripsDone_ < opt_.roundTrips && shown("btnIsland")) {
            if (tapWhenSeen("btnIsland")) setPhase(Phase::ToIsland);
            return;
        }
        setPhase(Phase::Done);
        return;
    }
    if (single) {
        // A tester's set-up: the level is unlocked and started as the gallery's replay starts it.
        if (clock_ - phaseSince_ < memory_.reaction() + kTapDelay) return;
        const int id = opt_.levels[nextLevel_++];
        hero->checkLock(id);
        // Played as by a player who has reached it: the mission it stands after is passed, so
        // the skills given by then are at hand.
        if (const ConfigTables* t = hero->tbl())
            if (const levelXML* row = t->levelXMLDict.tryGet(id); row && hero->userData.nowLv <= row->showlevel) {
                hero->userData.nowLv = std::min(globalData::MaxLevel, row->showlevel + 1);
                hero->LoadOverCheckSkill();
            }
        if (UIMain* hud = UIMain::inst) hud->onMainClose();
        hero->MissionBegin(5, id);
        newPlay(*hero);
        setPhase(Phase::Starting);
        return;
    }
    // A tester's set-up, not play: the run starts at its first mission, and a mission lost for
    // good is passed over so the next one is played from its own start.
    if (hero->userData.nowLv != mission_) {
        hero->userData.nowLv = mission_;
        hero->LoadOverCheckSkill();
        eng::Log::info("autoplay: progress set to mission " + std::to_string(mission_));
    }
    if (tapWhenSeen("ImageBegin")) {
        newPlay(*hero);
        play_.mission = mission_;
        setPhase(Phase::Starting);
    }
}

void AutoPlayer::newPlay(const NetLiving& hero) {
    play_ = MissionPlay{};
    for (int id : NetLiving::skillIds(hero.tbl())) play_.skills[id] = 0;
}

void AutoPlayer::starting() {
    MVVoxModel* m = level();
    if (m && m->finished == LevelState::Running && m->modelReady()) {
        levelId_ = m->nowIdx;
        levelOver_ = false;
        progress_.clear();
        play_.levels.push_back(levelId_);
        setPhase(Phase::Playing);
        return;
    }
    if (dismissPopups()) return;
    // The tap may have met something in front of the button: try again as a person would.
    if (clock_ - phaseSince_ > 3.0 && shown("ImageBegin")) setPhase(Phase::Lobby);
    else if (clock_ - phaseSince_ > kLobbyPatience) fail("the mission did not start");
}

// ---- In a level ----

void AutoPlayer::playing() {
    MVVoxModel* m = level();
    NetLiving* hero = player();
    if (!m || !hero) return;
    if (!levelOver_ && m->finished == LevelState::Ended && m->nowIdx == levelId_) levelEnded();
    if (levelOver_) {
        fire(false);
        // Won with more models to go: the launcher travels and the next level begins.
        if (m->finished == LevelState::Running && m->modelReady() && m->nowIdx != levelId_) {
            levelId_ = m->nowIdx;
            levelOver_ = false;
                progress_.clear();
            play_.levels.push_back(levelId_);
            memory_.forget();
            return;
        }
        if (shown("uiMenu")) {
            lastFail_ = m->lastFailStat;
            setPhase(Phase::Result);
        }
        else if (clock_ - phaseSince_ > kLevelPatience) fail("no result screen after a level");
        return;
    }
    if (clock_ - phaseSince_ > m->longTime + m->haveTimeAdd + kLevelPatience) return fail("the level does not end");
    // The skill introduction holds the level until closed.
    if (shown("uiGuide")) {
        fire(false);
        tapWhenSeen("btnClose");
        return;
    }
    steer();
    useSkills();
}

void AutoPlayer::steer() {
    const Sight* p = memory_.perceived(clock_);
    // After a freeze or a bomb of its own, the player waits to see what it did.
    const bool waiting = clock_ - ownSkillAt_ < memory_.reaction() + 0.2;
    if (!p || !p->playing || p->rapidFire || waiting || !look(clock_).playing) {
        if (std::getenv("VP_AUTOPLAY_TRACE"))
            eng::Log::info("trace t=" + std::to_string(clock_) + " idle held=" + std::to_string(fireHeld_) +
                           " down=" + std::to_string(UIMain::inst->backMouseDown) + " skill=" + std::to_string(player()->skillShooted) +
                           " vdown=" + std::to_string(level()->backMouseDown) + " built=" + std::to_string(level()->iNext));
        fire(false);
        return;
    }
    // Shots leave while the thumb is down; the one fired in the frames it takes to lift it
    // must pass as well.
    bool clear = true;
    for (int k = 0; k < 4 && clear; ++k) clear = !memory_.shotAt(clock_, clock_ + k / 60.0).blocked;
    if (std::getenv("VP_AUTOPLAY_TRACE")) {
        const Sight now = look(clock_);
        std::string line = "trace t=" + std::to_string(clock_) + " held=" + std::to_string(fireHeld_) + " clear=" + std::to_string(clear) +
                           " down=" + std::to_string(UIMain::inst->backMouseDown) + " built=" + std::to_string(now.built) + " shots=" + std::to_string(level()->inputtimeout);
        for (int r = 0; r < 2; ++r) {
            float best = 999, bestSeen = 999;
            for (auto& [k, a] : now.rings[r].walls) if (std::fabs(a) < std::fabs(best)) best = a;
            for (auto& [k, a] : p->rings[r].walls) if (std::fabs(a) < std::fabs(bestSeen)) bestSeen = a;
            line += " r" + std::to_string(r) + " now=" + std::to_string(best) + " seen=" + std::to_string(bestSeen) +
                    " w=" + std::to_string(memory_.judgedSpeed(r, clock_)) + " hw=" + std::to_string(now.rings[r].halfWidth) +
                    " ct=" + std::to_string(now.rings[r].crossTime);
        }
        eng::Log::info(line);
    }
    if (fireHeld_ && !clear) fire(false);
    else if (!fireHeld_ && clear && clock_ - fireChanged_ >= kRefire) fire(true);
    if (progress_.empty() || progress_.back().second != p->built) progress_.emplace_back(p->t, p->built);
}

bool AutoPlayer::skillReady(int id) const {
    const UIMain* hud = UIMain::inst;
    const NetLiving* hero = player();
    if (!hud || !hero || hud->skillMeunStat != -1) return false;
    // A use spends a charge; with none left the button would spend diamonds, which the bot
    // leaves alone.
    if (hero->skillCount(id) <= 0) return false;
    eng::GameObject* btn = hud->GetOneSkillTransform(id);
    glm::vec2 px;
    if (!btn || !btn->activeInHierarchy() || !eng::ui::Layout::centreOf(btn, px)) return false;
    const OneSkillCon* con = btn->getComponent<OneSkillCon>();
    return con && con->button && con->button->interactable();
}

void AutoPlayer::useSkills() {
    if (clock_ - lastSkillLook_ < 0.25 || eng::Pointer::busy()) return;
    lastSkillLook_ = clock_;
    const Sight* p = memory_.perceived(clock_);
    if (!p || !p->playing || p->rapidFire) return;
    const float spent = p->timeLimit - p->timeLeft;
    const int left = p->cubes - p->built;
    if (spent < 4.0f || left <= 0) return;
    // Pace over the last few seconds seen.
    double since = p->t - 4.0;
    int builtThen = p->built;
    double thenT = p->t;
    for (auto it = progress_.rbegin(); it != progress_.rend(); ++it) {
        if (it->first < since) break;
        builtThen = it->second;
        thenT = it->first;
    }
    const double window = std::max(1.0, p->t - thenT);
    const double pace = (p->built - builtThen) / window;
    const bool behind = left > pace * p->timeLeft * 0.9;
    // A wall parked in the line of fire for a while is worth a bomb.
    bool parked = false;
    for (int r = 0; r < 2; ++r) {
        const RingSight& ring = p->rings[r];
        if (!ring.present || std::fabs(memory_.judgedSpeed(r, clock_)) > 6.0f) continue;
        for (const auto& [slot, a] : ring.walls)
            if (std::fabs(a) < ring.halfWidth + 2.0f) parked = true;
    }
    if (!parked) stuckSince_ = -1.0;
    else if (stuckSince_ < 0) stuckSince_ = clock_;
    // The bot knows what the four basic skills do; a skill it does not know it leaves alone.
    int use = 0;
    if (parked && clock_ - stuckSince_ > 1.0 && p->enemiesLeft > 0 && skillReady(SkillItem::Bomb)) use = SkillItem::Bomb;
    else if (behind && p->timeLeft < 15.0f && skillReady(SkillItem::AddTime)) use = SkillItem::AddTime;
    else if (behind && left > 60 && skillReady(SkillItem::RapidShoot)) use = SkillItem::RapidShoot;
    else if (behind && p->enemiesLeft > 0 && !p->frozen && skillReady(SkillItem::Freeze)) use = SkillItem::Freeze;
    else if (behind && p->enemiesLeft > 0 && skillReady(SkillItem::Bomb)) use = SkillItem::Bomb;
    if (!use) return;
    eng::GameObject* btn = UIMain::inst->GetOneSkillTransform(use);
    glm::vec2 px;
    if (!btn || !eng::ui::Layout::centreOf(btn, px)) return;
    eng::Pointer::tap(px);
    lastTap_ = clock_;
    if (use == SkillItem::Bomb || use == SkillItem::Freeze) ownSkillAt_ = clock_;
    play_.skills[use] += 1;
    stuckSince_ = -1.0;
}

void AutoPlayer::levelEnded() {
    MVVoxModel* m = level();
    levelOver_ = true;
    fire(false);
    // A revived level runs on with its clock: only its last end counts.
    const float limit = m->longTime + m->haveTimeAdd;
    levelUsed_ = std::max(0.0f, limit - m->haveTime);
    levelLimit_ = m->longTime;
    play_.built = std::max(0, m->iNext);
    play_.cubes = m->cubeCount();
    if (m->lastFailStat == LevelEndReason::Won) {
        play_.built = play_.cubes;
        commitLevel();
        const std::string g = player()->GetLevelGrade(levelId_, true);
        if (play_.grade.empty() || gradeRank(g) > gradeRank(play_.grade)) play_.grade = g;
    }
    setPhase(Phase::Playing);  // restarts the patience for what follows
}

// ---- Result screens ----

void AutoPlayer::commitLevel() {
    play_.timeUsed += levelUsed_;
    play_.timeLimit += levelLimit_;
    play_.worstShare = std::max(play_.worstShare, levelLimit_ > 0 ? levelUsed_ / levelLimit_ : 0.0f);
    levelUsed_ = levelLimit_ = 0.0f;
}

void AutoPlayer::finishMission(const std::string& end) {
    if (end != "won") commitLevel();
    play_.end = end;
    play_.won = end == "won";
    plays_.push_back(play_);
    eng::Log::info("autoplay: mission " + std::to_string(play_.mission) + " " + end + ", revives " +
                   std::to_string(play_.revives));
    mission_ = !play_.won && opt_.stopOnLoss ? opt_.last + 1 : mission_ + 1;
    sample();
}

void AutoPlayer::result() {
    MVVoxModel* m = level();
    if (!m) return;
    if (clock_ - phaseSince_ > 30.0) return fail("stuck on the result screen");
    if (shown("tfmWin")) {
        // Tapped again when the first tap met something in front of the button.
        if (shown("oBG")) tapWhenSeen("oBG");
        else if (shown("btnBox")) tapWhenSeen("btnBox");
        else tapWhenSeen("btnBeginNext");
        return;
    }
    if (lastFail_ == LevelEndReason::Won && !shown("tfmDead")) {
        finishMission("won");
        setPhase(Phase::Lobby);
        return;
    }
    if (!shown("tfmDead")) {
        if (m->finished == LevelState::Running && !m->returnMain) {
            // Revived: the level runs again.
            play_.revives += 1;
            levelOver_ = false;
            memory_.forget();
            setPhase(Phase::Playing);
        } else if (shown("ImageBegin")) {
            finishMission(lastFail_ == LevelEndReason::WallHit ? "wall" : "time");
            setPhase(Phase::Lobby);
        }
        return;
    }
    lastFail_ = m->lastFailStat;
    const bool wall = lastFail_ == LevelEndReason::WallHit;
    if (dismissPopups()) return;
    if (wall && play_.revives < kMaxRevives && shown("btnRelife")) {
        tapWhenSeen("btnRelife");
        return;
    }
    // Waiting for the revive's video.
    if (wall && play_.revives < kMaxRevives && shown("AdLoading")) return;
    tapWhenSeen("btnHome2");
}

// ---- Island round trips ----

void AutoPlayer::island() {
    if (clock_ - phaseSince_ > kLobbyPatience) return fail("stuck on the way to or from the island");
    if (phase_ == Phase::ToIsland) {
        if (CGuideClip* g = CGuideClip::inst; g && g->running()) {
            dismissPopups();
            return;
        }
        if (shown("btnCommReturn")) {
            setPhase(Phase::OnIsland);
            islandSince_ = clock_;
        }
        return;
    }
    if (CGuideClip* g = CGuideClip::inst; g && g->running()) {
        dismissPopups();
        return;
    }
    // Look around a moment, then back.
    if (clock_ - islandSince_ < 2.0) return;
    if (shown("ImageBegin")) {
        ++tripsDone_;
        sample();
        setPhase(Phase::Lobby);
        return;
    }
    for (const char* name : kDismiss)
        if (shown(name)) {
            tapWhenSeen(name);
            return;
        }
    tapWhenSeen("btnCommReturn");
}

// ---- Report ----

void AutoPlayer::sample() {
    Sample s;
    s.missions = static_cast<int>(plays_.size());
    s.roundTrips = tripsDone_;
    s.rssKb = rssKb();
    s.objects = eng::GameObject::liveCount();
    s.textures = eng::Texture::liveCount();
    s.meshes = eng::Mesh::liveCount();
    samples_.push_back(s);
    if (std::getenv("VP_AUTOPLAY_OBJECTS") && eng::Scene::current()) {
        std::map<std::string, int> names;
        std::function<void(eng::GameObject*, const std::string&)> walk = [&](eng::GameObject* g, const std::string& path) {
            std::string p = path.size() > 60 ? path : path + "/" + g->name;
            names[p] += 1;
            for (auto& c : g->children()) walk(c.get(), p);
        };
        walk(eng::Scene::current()->root(), "");
        std::vector<std::pair<int, std::string>> top;
        for (auto& [n, c] : names) top.emplace_back(c, n);
        std::sort(top.rbegin(), top.rend());
        std::string line = "objects";
        for (size_t i = 0; i < std::min<size_t>(8, top.size()); ++i) line += " " + top[i].second + "=" + std::to_string(top[i].first);
        eng::Log::info(line);
    }
}

bool AutoPlayer::writeReport(std::string& err) const {
    nlohmann::ordered_json j;
    j["reaction_ms"] = opt_.reactionMs;
    j["seed"] = opt_.seed;
    j["first"] = opt_.first;
    j["last"] = opt_.last;
    j["round_trips"] = tripsDone_;
    if (!error_.empty()) j["error"] = error_;
    nlohmann::ordered_json ms = nlohmann::ordered_json::array();
    for (const MissionPlay& p : plays_) {
        nlohmann::ordered_json m;
        m["mission"] = p.mission;
        m["won"] = p.won;
        m["end"] = p.end;
        m["revives"] = p.revives;
        m["time_used"] = std::round(p.timeUsed * 10.0f) / 10.0f;
        m["time_limit"] = p.timeLimit;
        m["worst_share"] = std::round(p.worstShare * 1000.0f) / 1000.0f;
        m["grade"] = p.grade;
        m["built"] = p.built;
        m["cubes"] = p.cubes;
        nlohmann::ordered_json uses = nlohmann::ordered_json::array();
        for (const auto& [id, n] : p.skills) uses.push_back(n);
        m["skills"] = uses;
        m["levels"] = p.levels;
        ms.push_back(m);
    }
    j["missions"] = ms;
    nlohmann::ordered_json ss = nlohmann::ordered_json::array();
    for (const Sample& s : samples_)
        ss.push_back({{"missions", s.missions}, {"round_trips", s.roundTrips}, {"rss_kb", s.rssKb},
                      {"objects", s.objects}, {"textures", s.textures}, {"meshes", s.meshes}});
    j["samples"] = ss;
    std::ofstream f(opt_.report);
    if (!f) {
        err = "cannot write " + opt_.report;
        return false;
    }
    f << j.dump(1) << "\n";
    return static_cast<bool>(f);
}

}  // namespace vp::autoplay
