// The island tutorial's steps, spotlight and pointer (see CGuideClip.h). It follows the island's
// events; it must not drive the island itself.
#include "game/guide/CGuideClip.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Prefab.h"
#include "game/data/ConfigTables.h"
#include "game/data/Language.h"
#include "game/guide/CGuideImage.h"
#include "game/screens/AddItemEffectCon.h"
#include "game/screens/UIMain.h"
#include "game/screens/UITools.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;

// Text is looked up when the step table is built, so a clip keeps the language in force at that
// moment. The bg flag does two jobs: openStep() shows or hides the box's background by it, and
// placeStep() moves only boxes that have it set.
std::shared_ptr<CGuide> readme(int text, glm::vec3 at, bool bg) {
    auto r = std::make_shared<CGuideReadme>();
    r->readme = Language::GetLang(text);
    r->at = at;
    r->showBG = bg;
    return r;
}
// The position is in the local space of the anchor chosen by zone. It is where the arrow first
// appears; once the step's target is found, placeStep() replaces it with a place worked out by
// pointAt().
std::shared_ptr<CGuide> arrow(int zone, glm::vec2 at) {
    auto m = std::make_shared<CGuideMovie>();
    m->zone = zone;
    m->at = glm::vec3(at, 0.0f);
    return m;
}
std::shared_ptr<CGuide> spot(int zone, glm::vec2 at, glm::vec2 size, float radius) {
    auto b = std::make_shared<CGuideBlackGround>();
    b->zone = zone;
    b->at = at;
    b->size = size;
    b->radius = radius;
    return b;
}
// keepMask becomes nextblack, which tells closeStepNow() to leave the spotlight up for the
// following step. Fields not set here keep their defaults, so the text box is hidden on closing
// and progress is saved at each step.
CGuideStep step(int finish, float delay, bool keepMask, std::vector<std::shared_ptr<CGuide>> clips,
                std::string target = {}) {
    CGuideStep s;
    s.target = std::move(target);
    s.guidefinish = finish;
    s.delayTime = delay;
    s.nextblack = keepMask ? 1 : 0;
    s.clips = std::move(clips);
    return s;
}
// The first part shown on screen matching "name", "parent/name" or "prefix*".
eng::GameObject* findShown(eng::GameObject* root, const std::string& name) {
    // An inactive part ends the search of its whole branch, so nothing under a closed pop-up can
    // match.
    if (!root || !root->activeInHierarchy()) return nullptr;
    const size_t slash = name.find('/');
    if (slash != std::string::npos) {
        // The part before the slash settles on its first shown match. If the rest is not found
        // under that one, the search fails and does not try another parent of the same name.
        // "uiIslandshow/btnOk" thus keeps apart buttons that share a name in different pop-ups.
        eng::GameObject* parent = findShown(root, name.substr(0, slash));
        return parent ? findShown(parent, name.substr(slash + 1)) : nullptr;
    }
    const bool prefix = !name.empty() && name.back() == '*';
    const std::string key = prefix ? name.substr(0, name.size() - 1) : name;
    // The part itself is tested before its children, and children in their order, so "candidate_*"
    // gives the first shown entry whose name starts with "candidate_".
    if (prefix ? root->name.rfind(key, 0) == 0 : root->name == key) return root;
    for (auto& ch : root->children())
        if (eng::GameObject* g = findShown(ch.get(), name)) return g;
    return nullptr;
}

// The centre of a part's rect, in the local space of `space`.
glm::vec3 centreIn(eng::GameObject* part, eng::GameObject* space) {
    glm::vec3 local(0.0f);
    if (auto* rt = eng::ui::RectTransform::of(part)) {
        const eng::ui::Rect r = rt->rect();
        // The middle of the rect is used and not the part's origin, because the two differ when
        // the pivot is off centre.
        local = glm::vec3((r.min + r.max) * 0.5f, 0.0f);
    }
    return space->transform.inverseTransformPoint(part->transform.transformPoint(local));
}

// Where the pointing hand goes, in `space`: its fingertip on the target's lower right with the
// hand below it, or, when the target is too near the bottom of the screen for that, turned over
// with the fingertip on its upper left and the hand above.
struct Pointing {
    glm::vec3 centre{0.0f};
    bool down = false;
};
Pointing pointAt(eng::GameObject* target, eng::GameObject* space) {
    // The hand picture (120 x 140) has its fingertip 10 left of and 60 above its centre.
    constexpr glm::vec2 kTip(-10.0f, 60.0f);
    constexpr float kHandHeight = 140.0f;
    Pointing p;
    auto* rt = eng::ui::RectTransform::of(target);
    // Without a rect there is nothing to aim at, and the result is the origin of the space with
    // the hand upright.
    if (!rt) return p;
    const eng::ui::Rect r = rt->rect();
    const glm::vec3 lo = space->transform.inverseTransformPoint(target->transform.transformPoint(glm::vec3(r.min, 0.0f)));
    const glm::vec3 hi = space->transform.inverseTransformPoint(target->transform.transformPoint(glm::vec3(r.max, 0.0f)));
    const glm::vec2 mid = 0.5f * glm::vec2(lo + hi), half = 0.5f * glm::abs(glm::vec2(hi - lo));
    // With no parent layer the bottom edge stays far below everything, so the hand is never turned
    // over.
    float bottom = -1e9f;
    if (eng::Transform* layer = space->transform.parent()) {
        const eng::ui::Rect screen = eng::ui::parentRectOf(space);
        bottom = space->transform.inverseTransformPoint(layer->transformPoint(glm::vec3(0.0f, screen.min.y, 0.0f))).y;
    }
    // For a target with half size (100, 40) the tip goes to mid + (30, -18), which keeps it inside
    // the rect. The hand is turned over if 140 below that tip comes within 10 of the screen's
    // bottom edge: with the edge at -640, a tip lower than -490.
    const glm::vec2 tipBelow = mid + glm::vec2(0.3f * half.x, -0.45f * half.y);
    p.down = tipBelow.y - kHandHeight < bottom + 10.0f;
    const glm::vec2 tip = p.down ? mid + glm::vec2(-0.3f * half.x, 0.45f * half.y) : tipBelow;
    // The picture is placed by its centre, so the tip's offset is taken off. Turned by 180 degrees
    // the offset changes sign and is added. In the example above the centre is mid + (40, -78)
    // upright and mid + (-40, 78) turned over.
    p.centre = glm::vec3(p.down ? tip + kTip : tip - kTip, 0.0f);
    return p;
}

}  // namespace

void CGuideClip::awake() {
    inst = this;
    GameEvents::guideMayBegin.connect(this, [this](NetLiving* player) { InitClips(player); });
}

void CGuideClip::onDestroy() {
    // Cleared only by the instance it points to, so destroying an older guide does not drop a
    // newer one.
    if (inst == this) inst = nullptr;
}

NetLiving* CGuideClip::player() const { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }

void CGuideClip::bind() {
    // InitClips() calls this each time it runs; the flag keeps the search of the layer to the
    // first call.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    back = partOf<CGuideImage>(root, "back");
    front = objOf(root, "front");
    auto* g = root->getComponent<eng::ui::CanvasGroup>();
    group = eng::Ref<eng::ui::CanvasGroup>(g ? g : root->addComponent<eng::ui::CanvasGroup>());
    readmeObj = objOf(root, "readmeObj");
    readmebg = objOf(root, "readmebg");
    readmetext = partOf<eng::ui::Text>(root, "readmetext");
    centerUI = objOf(root, "centerUI");
    topUILeft = objOf(root, "topUILeft");
    bottomLeft = objOf(root, "bottomLeft");
    bottomUI = objOf(root, "bottomUI");
}

eng::GameObject* CGuideClip::anchor(int zone) const {
    switch (zone) {
        case 0: return centerUI.get();
        case 1: return topUILeft.get();
        case 2: return bottomLeft.get();
        case 3: return bottomUI.get();
        // An unknown zone gives null, and the callers then skip that clip.
        default: return nullptr;
    }
}

void CGuideClip::InitClips(NetLiving* net) {
    bind();
    steps.clear();
    using G = GuideEvent;
    // The finish ids run 0 to 7 in the same order as the steps, so step n waits for event n. Text
    // positions are in hundreds of units (7.3 becomes 730 in openStep()), while arrow and spot
    // positions are used as written.
    auto id = [](G e) { return static_cast<int>(e); };
    // Above the new-model pop-up, clear of its title and close button; its Place it button is lit
    // and pointed at from the start, so the shaded card never waits with nothing to tap.
    steps.push_back(step(id(G::IslandTouch), 0.0f, true,
                         {readme(1601, {0, 7.3f, 0}, true), arrow(0, {228, -627}), spot(0, {0, -453.4f}, {0.8f, 0.3f}, 0.012f)},
                         "uiIslandshow/btnOk"));
    // Same target and same spot as the step before, which keeps its mask, so the light stays on
    // the button while the text box goes away.
    steps.push_back(step(id(G::IslandReady), 0.0f, true, {arrow(0, {228, -627}), spot(0, {0, -453.4f}, {0.8f, 0.3f}, 0.012f)},
                         "uiIslandshow/btnOk"));
    steps.push_back(step(id(G::ModelListShown), 0.0f, true, {arrow(2, {304, 47}), spot(2, {160, 250}, {0.5f, 0.5f}, 0.007f)},
                         "btnAddModel"));
    // During the delay the previous step stays on screen and events are not taken, which gives the
    // new panel time to appear before the step points at it.
    steps.push_back(step(id(G::ModelCreated), 0.3f, true, {arrow(2, {238, 156}), spot(2, {125, 355}, {0.5f, 0.5f}, 0.006f)},
                         "candidate_*"));
    steps.push_back(step(id(G::ModelPlaced), 0.6f, true, {arrow(3, {-119, 125}), spot(3, {-220, 300}, {0.5f, 0.5f}, 0.006f)},
                         "btnPlace"));
    // From here on the steps do not keep their mask. It comes down as the step closes, so the
    // screen is not darkened while openStep() waits for a reward pop-up.
    steps.push_back(step(id(G::YieldOpened), 0.0f, false, {arrow(2, {1016, 41}), spot(2, {925, 250}, {0.5f, 0.5f}, 0.006f)},
                         "btnGetDiamond"));
    steps.push_back(step(id(G::YieldCollected), 0.0f, false,
                         {arrow(0, {-22, -435}), readme(1602, {0, 5.8f, 0}, false), spot(0, {-268.5f, -250}, {0.8f, 0.3f}, 0.009f)},
                         "uiIslandget/btnGet"));
    steps.push_back(step(id(G::IslandLeft), 0.0f, false,
                         {arrow(2, {620, 41}), readme(1603, {0, -3.2f, 0}, false), spot(2, {540, 250}, {0.5f, 0.5f}, 0.006f)},
                         "btnCommReturn"));
    // With no player heroStep is -1, the idle value, and next() returns without opening anything.
    heroStep = net ? net->userData.guide : -1;
    next();
}

void CGuideClip::guildBegin() {
    // Needs the table from InitClips(); without it, or without a player, the tutorial does not
    // start and nothing is changed.
    if (steps.empty()) return;
    NetLiving* p = player();
    if (!p) return;
    // Both are cleared before next(): a leftover nowStep of 0 would make it take step 0 as already
    // open, and any other would be closed as the outgoing step.
    closeStep = -1;
    nowStep = -1;
    p->userData.guide = 0;
    // A first yield to collect, so the tutorial can show how.
    const ConfigTables* t = p->tbl();
    if (const islandXML* first = t ? t->islandXMLDict.tryGet(1) : nullptr) p->userData.lastislandDiamond = first->diamond;
    p->userData.islandDiamondObjIdx.push_back(1);
    heroStep = 0;
    next();
    if (UIMain* ui = UIMain::inst) {
        if (UITools* tools = ui->uiTools.get()) {
            if (eng::GameObject* island = eng::ui::findPart(tools->gameObject(), "btnIsland")) island->setActive(true);
            tools->InitTools(p);  // spreads the bar's buttons again
        }
        ui->IslandGetChange(true);
    }
}

bool CGuideClip::rewardShowing() {
    // A missing main screen or pop-up counts as not showing, so openStep() cannot be held up by a
    // part that does not exist.
    const AddItemEffectCon* reward = UIMain::inst ? UIMain::inst->uiItemEffectCon.get() : nullptr;
    return reward && reward->showing();
}

void CGuideClip::next() {
    // Returns when the tutorial is idle or the wanted step is already the current one, so a
    // repeated call does not open a step twice.
    if (heroStep == -1 || heroStep == nowStep) return;
    // The outgoing step is only remembered here; openStep() takes it down after the delay. Going
    // from step 3 to step 4, step 3 stays visible for 0.6 seconds.
    if (nowStep != -1) closeStep = nowStep;
    nowStep = heroStep;
    // Set before the sequence starts. Until openStep() clears it, checkFinish() and update() do
    // nothing, so an event cannot finish a step that is still being opened.
    guildLoading = true;
    stopAllSequences();
    startSequence(openStep(nowStep));
}

eng::Seq CGuideClip::openStep(int index) {
    if (index < 0 || index >= static_cast<int>(steps.size())) {
        // The flag has to be cleared on this way out too, or the guide would ignore events from
        // then on.
        guildLoading = false;
        co_return;
    }
    if (steps[static_cast<size_t>(index)].delayTime > 0.0f)
        co_await eng::WaitSeconds(steps[static_cast<size_t>(index)].delayTime);
    if (closeStep != -1) closeStepNow(closeStep);
    // A step opens once the reward pop-up is gone: it covers the whole screen, the step's
    // spotlit target too, and would take the tap meant for it.
    while (rewardShowing()) co_await eng::NextFrame();
    gameObject()->setActive(true);
    // Over every screen, the island's pop-ups too (they are made after the guide layer).
    transform().setSiblingIndex(1 << 20);
    bool spotlight = false;
    // The reference is taken after the last wait, because InitClips() can rebuild the table while
    // the sequence is suspended.
    const CGuideStep& st = steps[static_cast<size_t>(index)];
    const glm::vec3 shift(0.0f);
    for (const auto& clip : st.clips) {
        switch (clip->kind()) {
            case CGuide::Kind::Readme: {
                auto& r = static_cast<CGuideReadme&>(*clip);
                if (readmetext) readmetext->setText(r.readme);
                if (eng::GameObject* box = readmeObj.get()) {
                    // The text box's position is in the guide layer's units of 100.
                    if (auto* rt = eng::ui::RectTransform::of(box)) rt->setAnchoredPosition({r.at.x * 100.0f, r.at.y * 100.0f});
                    box->setActive(true);
                }
                if (eng::GameObject* bg = readmebg.get()) bg->setActive(r.showBG);
                break;
            }
            case CGuide::Kind::Movie: {
                auto& m = static_cast<CGuideMovie&>(*clip);
                eng::GameObject* a = anchor(m.zone);
                eng::GameObject* copy = a ? eng::ui::Prefab::instantiate(m.perfabPath, &a->transform) : nullptr;
                if (copy) {
                    if (auto* rt = eng::ui::RectTransform::of(copy)) rt->setAnchoredPosition({m.at.x + shift.x, m.at.y + shift.y});
                    copy->transform.setLocalEulerAngles(m.rot);
                    copy->setActive(true);
                    // The clip keeps hold of its arrow so that placeStep() can move it and
                    // closeStepNow() can destroy it.
                    m.obj = eng::Ref<eng::GameObject>(copy);
                }
                break;
            }
            case CGuide::Kind::BlackGround: {
                auto& b = static_cast<CGuideBlackGround&>(*clip);
                eng::GameObject* a = anchor(b.zone);
                eng::GameObject* c = centerUI.get();
                CGuideImage* mask = back.get();
                if (!a || !c || !mask) break;
                const glm::vec3 world = a->transform.transformPoint(glm::vec3(b.at, 0.0f));
                // The spot is written relative to its own anchor, while the mask is measured from
                // centerUI, so the point goes through world space.
                const glm::vec3 p = c->transform.inverseTransformPoint(world) + shift;
                // Maps a square of 3000 units around centerUI to 0..1, with y turned round because
                // the mask counts from the top. Step 0's spot at (0, -453.4) gives (0.5, 0.651).
                mask->Center = {(p.x + 1500.0f) / 3000.0f, (1500.0f - p.y) / 3000.0f};
                mask->Size = b.size;
                mask->radius = b.radius;
                mask->apply();
                mask->gameObject()->setActive(true);
                spotlight = true;
                break;
            }
            default: break;
        }
    }
    // The plain front and the spotlight replace each other. Each step in the table has a spot, so
    // front appears only if the mask or an anchor was not found.
    if (eng::GameObject* f = front.get()) f->setActive(!spotlight);
    // Done before the flag is cleared, so the step does not wait for the next update() to move
    // from the table's position to its target.
    placeStep(index);
    guildLoading = false;
}

eng::GameObject* CGuideClip::stepTarget() const {
    // Null also means that the target exists but is hidden, which update() takes as the sign to
    // hide the step.
    if (nowStep < 0 || nowStep >= static_cast<int>(steps.size()) || !UIMain::inst) return nullptr;
    const std::string& name = steps[static_cast<size_t>(nowStep)].target;
    return name.empty() ? nullptr : findShown(UIMain::inst->gameObject(), name);
}

// Moves the step's arrows and spotlight onto its target where our layout has it now (panels
// slide in), keeping the table's offsets between them.
void CGuideClip::placeStep(int index) {
    if (index < 0 || index >= static_cast<int>(steps.size()) || !UIMain::inst) return;
    const CGuideStep& st = steps[static_cast<size_t>(index)];
    eng::GameObject* c0 = centerUI.get();
    eng::GameObject* target = st.target.empty() || !c0 ? nullptr : findShown(UIMain::inst->gameObject(), st.target);
    // With no target on screen, the arrow and spotlight stay where they were last put.
    if (!target) return;
    for (const auto& clip : st.clips)
        if (clip->kind() == CGuide::Kind::Readme && static_cast<CGuideReadme&>(*clip).showBG) keepTextOffCard(target);
    glm::vec3 shift(0.0f);
    bool haveSpot = false;
    for (const auto& clip : st.clips)
        if (clip->kind() == CGuide::Kind::BlackGround)
            if (eng::GameObject* a = anchor(static_cast<CGuideBlackGround&>(*clip).zone)) {
                const auto& b = static_cast<CGuideBlackGround&>(*clip);
                // The distance from the table's spot to the target's centre, in centerUI's space.
                // A spot at (0, -453.4) and a target centred at (20, -400) give (20, 53.4), and
                // adding it below lands the mask on the target.
                shift = centreIn(target, c0) - c0->transform.inverseTransformPoint(a->transform.transformPoint(glm::vec3(b.at, 0.0f)));
                haveSpot = true;
            }
    // Without a spot clip the arrow is not moved either and keeps its table position.
    if (!haveSpot) return;
    const Pointing aim = pointAt(target, c0);
    for (const auto& clip : st.clips) {
        if (clip->kind() == CGuide::Kind::Movie) {
            auto& m = static_cast<CGuideMovie&>(*clip);
            eng::GameObject* o = m.obj.get();
            eng::GameObject* a = anchor(m.zone);
            if (!o || !a) continue;
            // The aim is in centerUI's space, but the arrow is a child of its own zone's anchor,
            // so it is converted before use.
            const glm::vec3 at = a->transform.inverseTransformPoint(c0->transform.transformPoint(aim.centre));
            if (auto* rt = eng::ui::RectTransform::of(o)) rt->setAnchoredPosition({at.x, at.y});
            // The turn must agree with aim.down, because pointAt() worked out the centre for that
            // way up.
            o->transform.setLocalEulerAngles(glm::vec3(0.0f, 0.0f, aim.down ? 180.0f : 0.0f));
        } else if (clip->kind() == CGuide::Kind::BlackGround) {
            auto& b = static_cast<CGuideBlackGround&>(*clip);
            eng::GameObject* a = anchor(b.zone);
            CGuideImage* mask = back.get();
            if (!a || !mask) continue;
            const glm::vec3 p = c0->transform.inverseTransformPoint(a->transform.transformPoint(glm::vec3(b.at, 0.0f))) + shift;
            mask->Center = {(p.x + 1500.0f) / 3000.0f, (1500.0f - p.y) / 3000.0f};
            mask->apply();
        }
    }
}

// The text box stands above the pop-up card that holds the step's target, clear of its title;
// where a tall card (a tablet's) leaves no room above, under it, past the hand at its button.
void CGuideClip::keepTextOffCard(eng::GameObject* target) {
    eng::GameObject* box = readmeObj.get();
    auto* brt = box ? eng::ui::RectTransform::of(box) : nullptr;
    eng::Transform* layer = box ? box->transform.parent() : nullptr;
    if (!brt || !layer) return;
    const eng::ui::Rect screen = eng::ui::parentRectOf(box);
    float top = 0.0f, bottom = 0.0f;
    bool found = false;
    // Walks from the target to the root, and each part that fits overwrites the last, so the
    // outermost one decides.
    for (eng::Transform* t = &target->transform; t; t = t->parent()) {
        auto* rt = eng::ui::RectTransform::of(t->gameObject());
        if (!rt) continue;
        const eng::ui::Rect r = rt->rect();
        const glm::vec3 lo = layer->inverseTransformPoint(t->transformPoint(glm::vec3(r.min, 0.0f)));
        const glm::vec3 hi = layer->inverseTransformPoint(t->transformPoint(glm::vec3(r.max, 0.0f)));
        // A part that reaches the screen's width or height, less one unit, is taken for a
        // full-screen layer and passed over.
        if (std::abs(hi.x - lo.x) >= screen.size().x - 1.0f || std::abs(hi.y - lo.y) >= screen.size().y - 1.0f) continue;
        top = std::max(lo.y, hi.y);
        bottom = std::min(lo.y, hi.y);
        found = true;  // the outermost part smaller than the screen: the card
    }
    if (!found) return;
    // The box hugs its lines, so it fits the narrow bands a tablet's card leaves.
    if (eng::ui::Text* t = readmetext.get())
        if (auto* trt = eng::ui::RectTransform::of(t->gameObject())) {
            const float lines = t->preferredSize(trt->rect().size().x).y;
            // The height is the text plus 50, held between 120 and 220: text of 100 gives 150,
            // text of 40 gives 120. It is set before h is read below, since the placing depends on
            // it.
            brt->setSize({brt->size().x, std::clamp(lines + 50.0f, 120.0f, 220.0f)});
        }
    constexpr float kGap = 16.0f, kHand = 60.0f;
    const float h = brt->rect().size().y;
    // The fixed difference between local and anchored y. The card's edges are in local units, and
    // this turns the result back into an anchored position.
    const float base = box->transform.localPosition.y - brt->anchoredPosition().y;
    float y = box->transform.localPosition.y;
    // Already clear above the card, so the box stays. This also keeps the call, repeated each
    // frame, from moving a box it has placed.
    if (y - h * 0.5f >= top + kGap) return;
    // With h 150 and the screen's top at 960, a card top of 400 puts the box at 400 + 16 + 75 =
    // 491. A card top of 850 would need 1016, more than 952, so the box goes under: with a card
    // bottom of -500, to -635.
    y = top + kGap + h <= screen.max.y - 8.0f ? top + kGap + h * 0.5f : bottom - kHand - h * 0.5f;
    brt->setAnchoredPosition({brt->anchoredPosition().x, y - base});
}

void CGuideClip::closeStepNow(int index) {
    if (index < 0 || index >= static_cast<int>(steps.size())) return;
    const CGuideStep& s = steps[static_cast<size_t>(index)];
    for (const auto& clip : s.clips) {
        switch (clip->kind()) {
            case CGuide::Kind::Readme:
                if (s.nextrdmbg != 1)
                    if (eng::GameObject* box = readmeObj.get()) box->setActive(false);
                break;
            case CGuide::Kind::Movie: {
                auto& m = static_cast<CGuideMovie&>(*clip);
                if (eng::GameObject* o = m.obj.get()) eng::GameObject::destroy(o);
                // Clips stay in the table after their step closes, so the reference is dropped
                // with the arrow and a later opening can fill it again.
                m.obj.reset();
                break;
            }
            case CGuide::Kind::BlackGround:
                // A kept mask stays up until the next step sets its own centre and size.
                if (s.nextblack != 1)
                    if (CGuideImage* mask = back.get()) mask->gameObject()->setActive(false);
                break;
            default: break;
        }
    }
}

void CGuideClip::checkFinish(int id) {
    if (heroStep == -1 || guildLoading) return;
    if (nowStep < 0 || nowStep >= static_cast<int>(steps.size())) return;
    const CGuideStep& s = steps[static_cast<size_t>(nowStep)];
    // Only the current step's own event counts; others are ignored, so events that come early or
    // out of order skip nothing.
    if (id != s.guidefinish) return;
    NetLiving* p = player();
    heroStep += 1;
    // Saves the step to come, not the one just done: finishing step 2 stores 3.
    if (s.guidesave == 1 && p) p->userData.guide = heroStep;
    if (s.guidestepsaveAdd > 0 && p) p->userData.guide += s.guidestepsaveAdd;
    if (heroStep >= static_cast<int>(steps.size())) {
        heroStep = -1;
        if (p) p->userData.guide = -1;
        // Closed here directly, because next() returns at once when heroStep is -1 and would leave
        // the last step on screen.
        closeStepNow(nowStep);
        if (eng::GameObject* f = front.get()) f->setActive(false);
        if (CGuideImage* mask = back.get()) mask->gameObject()->setActive(false);
        nowStep = -1;
        eng::Log::info("所有引导结束");
    }
    next();
}

// The finger-gesture layer reports a touch anywhere as the island view's touch.
void CGuideClip::update() {
    if (heroStep == -1 || guildLoading) return;
    // A step whose button is not on screen (its pop-up closed, a reward covering it) waits unseen
    // rather than pointing at nothing.
    const bool lost = nowStep >= 0 && nowStep < static_cast<int>(steps.size()) &&
                      !steps[static_cast<size_t>(nowStep)].target.empty() && !stepTarget();
    const bool away = lost || rewardShowing();
    if (eng::ui::CanvasGroup* g = group.get()) {
        // The layer is faded and made to let touches through, but its step is not closed, so it
        // comes back by itself once the target is shown again.
        g->alpha = away ? 0.0f : 1.0f;
        g->blocksRaycasts = !away;
    }
    // Repeated each frame because the target may still be sliding in.
    placeStep(nowStep);
    for (const eng::Touch& t : eng::Input::touches())
        if (t.phase == eng::TouchPhase::Began) {
            // Only step 0 waits for this event, so in later steps a touch changes nothing here.
            // One new touch is enough, hence the break.
            checkFinish(GuideEvent::IslandTouch);
            break;
        }
}

void CGuideClip::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("CGuideClip", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<CGuideClip>();
    });
    eng::ui::Prefab::registerComponent("CGuideImage", [](eng::GameObject* go, const eng::ui::Json& s, eng::ui::PrefabContext&) {
        auto* img = go->addComponent<CGuideImage>();
        // Where the prefab gives no values, the mask is black at 0.7 opacity with a hit threshold
        // of 0.5.
        img->color = eng::ui::parseColorValue(s.value("color", eng::ui::Json()), glm::vec4(0, 0, 0, 0.7f));
        img->alphaHitTestMinimumThreshold = s.value("alphaHit", 0.5f);
    });
}
