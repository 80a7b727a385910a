/*
 * Gives scripts a view of the screens and a few ways to steer by them. The wait commands search
 * the canvases for a named part, "result-panel" opens the end-of-level panel, and two dump
 * sections report state: "hud" copies the hub's fields and texts, while "layout" walks the object
 * tree and measures what is on screen in pixels. The walk carries the current mask rectangle down
 * and gathers its results in one shared array, which a full-screen modal picture empties. The
 * functions read live objects, so a section is null or an empty list while the hub is not there.
 */
#include "app/ScreensScript.h"

#include "app/ScriptRunner.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Text.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIProg.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace vp {
namespace {

// Tests one match per canvas, and one that is active with all its parents is enough. A name that
// matches nothing counts as not shown.
bool partShown(const std::string& name) {
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots())
        if (eng::GameObject* g = eng::ui::findPart(c->gameObject(), name); g && g->activeInHierarchy()) return true;
    return false;
}

std::string textOf(const eng::Ref<eng::ui::Text>& t) { return t ? t->plainText() : std::string(); }

// Both wait commands share this code and differ only in the state they want. As an unknown name
// counts as hidden, "wait-hidden" is met at once by a part that does not exist.
void registerWait(const char* command, bool wantShown, const char* help) {
    ScriptRunner::add({command, {ScriptArg::text("NAME"), ScriptArg::seconds("TIMEOUT").orElse(30.0)}, help,
                       [wantShown](ScriptArgs& a, std::string&) {
                           const std::string name = a.text(0);
                           // The condition holds its own copies of the name and the wanted state,
                           // so it does not depend on this handler's locals.
                           ScriptRunner::waitUntil([name, wantShown] { return partShown(name) == wantShown; }, a.number(1),
                                                   "UI part " + name + (wantShown ? " shown" : " hidden"));
                           return true;
                       }});
}

nlohmann::ordered_json hudJson() {
    nlohmann::ordered_json j;
    UIMain* ui = UIMain::inst;
    if (!ui) return j;
    j["cameraStat"] = static_cast<int>(ui->cameraStat());
    j["skillMeunStat"] = ui->skillMeunStat;
    j["toolStat"] = ui->toolStat;
    j["backMouseDown"] = ui->backMouseDown;
    j["backMouseDownNo"] = ui->backMouseDownNo;
    j["scoreNow"] = ui->scoreNow;
    j["grade"] = ui->sOldScoreStr;
    j["progLv"] = ui->progLv;
    j["time"] = textOf(ui->haveTimeText);
    j["score"] = textOf(ui->scoreText);
    j["title"] = textOf(ui->txtLv);
    j["lobbyLevel"] = textOf(ui->lvText);
    j["hint"] = textOf(ui->clickBeginText);
    nlohmann::ordered_json segs = nlohmann::ordered_json::array();
    for (const auto& p : ui->progList) {
        const UIProg* s = p.get();
        // Segments that are switched off are skipped, so the list's length is the number in use
        // and not the size of progList.
        if (!s || !s->gameObject()->activeSelf()) continue;
        segs.push_back({{"width", s->iMax}, {"prog", s->lastprog}});
    }
    j["segments"] = segs;
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (const auto& [id, ref] : ui->szSkillTransform)
        if (eng::GameObject* b = ref.get(); b && b->activeSelf()) skills.push_back(id);
    j["skills"] = skills;
    if (const UIMenu* m = ui->uiMenu.get()) {
        nlohmann::ordered_json mj;
        mj["shown"] = m->gameObject()->activeSelf();
        mj["lastLv"] = m->lastLv;
        mj["showrelife"] = m->showrelife;
        mj["relifeTime"] = m->relifeTime;
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        // A missing key picture is written as 0 to keep the places in the list matched to keyImg.
        for (const auto& k : m->keyImg) keys.push_back(k ? k->fillAmount : 0.0f);
        mj["keys"] = keys;
        // The shown panel's card, in pixels: what the backdrop checks look under.
        for (const char* card : {"card", "deadCard"})
            if (eng::GameObject* c = eng::ui::findPart(m->gameObject(), card); c && c->activeInHierarchy())
                if (auto* rt = eng::ui::RectTransform::of(c)) {
                    const eng::ui::Rect r = rt->rect();
                    const glm::mat4 px = eng::ui::Layout::toPixels(c);
                    const glm::vec2 a(px * glm::vec4(r.min.x, r.max.y, 0, 1)), b(px * glm::vec4(r.max.x, r.min.y, 0, 1));
                    // Taking the smaller and larger of each coordinate keeps the order left, top,
                    // right, bottom whichever way the matrix turns the axes. If both cards were
                    // active, "deadCard" would overwrite "card", being later in the loop.
                    mj["panel"] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
                }
        j["menu"] = mj;
    }
    return j;
}

// A part's box on screen in pixels: x0, y0, x1, y1 with the origin at the top left.
glm::vec4 pixelBox(eng::GameObject* g, const eng::ui::RectTransform& rt) {
    const eng::ui::Rect r = rt.rect();
    const glm::mat4 m = eng::ui::Layout::toPixels(g);
    const glm::vec2 a(m * glm::vec4(r.min.x, r.max.y, 0, 1)), b(m * glm::vec4(r.max.x, r.min.y, 0, 1));
    // Sorted so that x0 <= x1 and y0 <= y1 even for a mirrored part: corners at (300, 500) and
    // (100, 700) give 100, 500, 300, 700.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where the shown texts, buttons and pictures of the screen hub lie on screen, in pixels
// (top-left origin), and whether each text fits its box: what layout checks compare. Parts a mask clips
// away entirely are left out, and a modal screen's full-screen mask drops what lies under it.
void layoutParts(eng::GameObject* go, nlohmann::ordered_json& out, glm::vec4 clip) {
    // Lists the children of go and never go itself, each parent ahead of its own children. This
    // order matters to the modal test, which drops only what was gathered earlier.
    for (auto& ch : go->children()) {
        eng::GameObject* g = ch.get();
        // An inactive object is skipped with its whole subtree, so testing its own flag is enough
        // on the way down.
        if (!g->activeSelf() || g->pendingDestroy()) continue;
        auto* text = g->getComponent<eng::ui::Text>();
        auto* button = g->getComponent<eng::ui::Button>();
        auto* rt = eng::ui::RectTransform::of(g);
        glm::vec4 box = rt ? pixelBox(g, *rt) : glm::vec4(0.0f);
        if (auto* img = g->getComponent<eng::ui::Image>(); img && rt && img->raycastTarget && img->color.a >= 0.5f) {
            const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
            // One pixel of slack absorbs rounding: on a 540 x 960 screen a box from 0.5 to 539.5
            // across still counts as full width. The array is replaced, not the loop ended, so the
            // modal screen's own parts are still added after it.
            if (box.x <= 1.0f && box.y <= 1.0f && box.z >= w - 1.0f && box.w >= h - 1.0f) out = nlohmann::ordered_json::array();
        }
        // The part of the box that the masks above leave visible; left >= right or top >= bottom
        // means nothing is left.
        const glm::vec4 seen(std::max(box.x, clip.x), std::max(box.y, clip.y), std::min(box.z, clip.z), std::min(box.w, clip.w));
        // A part a mask clips away takes its children with it; a zero-size holder (an anchor, a
        // column) does not: its children lie outside it.
        const bool empty = rt && (box.x >= box.z || box.y >= box.w);
        if (rt && !empty && (seen.x >= seen.z || seen.y >= seen.w)) continue;
        if (empty) {
            // The holder itself is not listed, and its children keep the clip that reached it.
            layoutParts(g, out, clip);
            continue;
        }
        auto* image = g->getComponent<eng::ui::Image>();
        auto* raw = g->getComponent<eng::ui::RawImage>();
        const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
        // Full-screen pictures are kept out of the list as backdrops; texts and buttons are listed
        // at whatever size.
        const bool fullScreen = box.x <= 1.0f && box.y <= 1.0f && box.z >= w - 1.0f && box.w >= h - 1.0f;
        // Drawn pictures: a plain tint (no sprite), a sprite or a texture that shows.
        const bool picture = !text && !button && !fullScreen &&
                             ((image && image->enabled() && image->color.a >= 0.1f &&
                               !(image->type == eng::ui::Image::Type::Filled && image->fillAmount <= 0.0f)) ||
                              (raw && raw->enabled() && raw->texture && raw->color.a >= 0.1f));
        // A text with no letters is left out unless it is also a button. An object that is both is
        // listed as "button" and still gets the text fields below.
        if (rt && ((text && !text->text().empty()) || button || picture)) {
            const eng::ui::Rect r = rt->rect();
            nlohmann::ordered_json j;
            j["name"] = g->name;
            j["kind"] = button ? "button" : text ? "text" : "image";
            // The visible rectangle in pixels, already cut by the masks, whereas "box" below is
            // the whole size in canvas units.
            j["rect"] = {seen.x, seen.y, seen.z, seen.w};
            if (text) {
                // Measured at the size really drawn, after shrinking. A wrapping text is measured
                // at the box's width, and 0 is passed for one that does not wrap.
                const glm::vec2 need = text->preferredSizeAt(text->shownFontSize(r.size()), text->wrap ? r.size().x : 0.0f);
                // One canvas unit of slack in each direction: a need of 200.6 fits a box of 200,
                // and 202 does not.
                j["fits"] = need.x <= r.size().x + 1.0f && need.y <= r.size().y + 1.0f;
                // The size drawn (canvas units) and whether the label shrinks to fit its words.
                j["fontSize"] = text->shownFontSize(r.size());
                j["shrinks"] = text->shrinkToFit;
                j["need"] = {need.x, need.y};
                j["box"] = {r.size().x, r.size().y};
                // Where the letters are: the needed size placed in the box by the alignment.
                const int a = static_cast<int>(text->alignment);
                // Pixels per canvas unit: a box 540 units wide that covers 270 pixels gives 0.5.
                // The lower bound of 1 avoids a division by zero.
                const float sx = (box.z - box.x) / std::max(r.size().x, 1.0f), sy = (box.w - box.y) / std::max(r.size().y, 1.0f);
                // Capped at the box, so an overflow shows in "need" and "fits" but not in "ink".
                const float iw = std::min(need.x, r.size().x) * sx, ih = std::min(need.y, r.size().y) * sy;
                // The alignment number counts row by row, three to a row: the remainder by 3 picks
                // left, centre or right, and the quotient top, middle or bottom. For 5 that is
                // right and middle. Centred text 80 wide in a box from 100 to 300 starts at (100 +
                // 300 - 80) / 2 = 160.
                const float ix = a % 3 == 0 ? box.x : a % 3 == 1 ? (box.x + box.z - iw) * 0.5f : box.z - iw;
                const float iy = a / 3 == 0 ? box.y : a / 3 == 1 ? (box.y + box.w - ih) * 0.5f : box.w - ih;
                j["ink"] = {ix, iy, ix + iw, iy + ih};
            }
            if (picture && image && image->sprite) j["sprite"] = image->sprite->name;
            if (auto* f = g->getComponent<eng::ui::InputField>()) j["field"] = {{"text", f->text()}, {"focused", f->isFocused()}};
            std::vector<std::string> path;
            // Nearest parent first, up to the root.
            for (eng::Transform* t = g->transform.parent(); t; t = t->parent()) path.push_back(t->gameObject()->name);
            j["ancestors"] = path;
            out.push_back(j);
        }
        // Only a RectMask narrows the clip. As "seen" is already cut by the outer clip, nested
        // masks add up; other parents pass the clip on unchanged, since their children may lie
        // outside them.
        layoutParts(g, out, rt && g->getComponent<eng::ui::RectMask>() ? seen : clip);
    }
}

nlohmann::ordered_json layoutJson() {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // The clip starts far larger than a screen, so nothing is cut until the walk meets a mask.
    if (UIMain* ui = UIMain::inst; ui && ui->gameObject()->activeInHierarchy()) layoutParts(ui->gameObject(), out, glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f));
    // Messages shown away from the HUD stand on the topmost canvas, over the screens.
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots())
        if (c->gameObject()->activeInHierarchy())
            if (eng::Transform* a = c->gameObject()->transform.find("MessageAnchor"))
                layoutParts(a->gameObject(), out, glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f));
    return out;
}

}  // namespace

void registerScreensScriptCommands() {
    registerWait("wait-shown", true, "run until a UI part shows");
    registerWait("wait-hidden", false, "run until a UI part hides");
    // Opens the result screen on the running level as its end would, for pictures of the
    // panels without playing a level out.
    ScriptRunner::add({"result-panel", {ScriptArg::word({"0", "1", "2"})},
                       "open the level's result panel: 0 won, 1 time out, 2 wall", [](ScriptArgs& a, std::string& err) {
                           NetLiving* hero = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
                           UIMenu* menu = UIMain::inst ? UIMain::inst->uiMenu.get() : nullptr;
                           if (!hero || !menu) {
                               err = "no player or result screen yet (wait-loaded first)";
                               return false;
                           }
                           // The order must match the words above, because a.word(0) serves as the
                           // index: "2" picks WallHit.
                           const LevelEndReason ends[] = {LevelEndReason::Won, LevelEndReason::TimeOut, LevelEndReason::WallHit};
                           menu->InitUIMenu(ends[a.word(0)], hero->userData.lv, hero->nLv);
                           return true;
                       }});
    ScriptRunner::registerDumpSection("hud", hudJson);
    ScriptRunner::registerDumpSection("layout", layoutJson);
}

}  // namespace vp
