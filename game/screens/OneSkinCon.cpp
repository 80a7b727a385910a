/*
 * Fills one skin cell from a table row and passes its taps on. OnShowSkin keeps the player, the
 * screen and a copy of the row; its first call also finds the cell's parts and starts the picture
 * load, later ones just refresh the marks and the lock line. A tap takes the skin out of
 * szSkinHongDian before the screen and UIMain hear of it.
 */
#include "game/screens/OneSkinCon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/Language.h"
#include "game/screens/UIMain.h"
#include "game/screens/UISkinCon.h"
#include "game/shell/NetLiving.h"
#include "game/services/CaptureStillImage.h"

namespace {
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

void OneSkinCon::OnShowSkin(NetLiving* player, const skinXML& row, UISkinCon* screen) {
    // Set before anything else, because owned() below reads these fields and not the arguments.
    hero = player;
    uiskincon = eng::Ref<UISkinCon>(screen);
    skinxml = row;
    // The listener is added on the first call only; adding it on each refresh would run
    // OnSelectItem several times per tap.
    if (!mbool) {
        mbool = true;
        eng::GameObject* root = gameObject();
        bBut = eng::Ref<eng::ui::Button>(root->getComponent<eng::ui::Button>());
        bgImg = eng::Ref<eng::ui::Image>(root->getComponent<eng::ui::Image>());
        rawimg = eng::ui::partOf<eng::ui::RawImage>(root, "rawimg");
        useskin = eng::ui::objOf(root, "useskin");
        newskin = eng::ui::objOf(root, "newskin");
        lockTag = eng::ui::objOf(root, "lockTag");
        txtLock = eng::ui::partOf<eng::ui::Text>(root, "txtLock");
        if (bBut) bBut->addListener([this] { OnSelectItem(); });
        // One picture per cell: the first skin it shows.
        if (rawimg && !pictureAsked_) {
            pictureAsked_ = true;
            rawimg->texture = eng::ui::makePlaceholderTexture();
            startSequence(loadPicture(eng::Paths::dataUrl() + "/pic/" + row.voxname + ".png"));
        }
        if (useskin) useskin->setActive(false);
        if (newskin) newskin->setActive(false);
    }
    // A null material takes the grey off a skin won since the last call. Rows with lucktype 0 keep
    // the material they have.
    if (rawimg && row.lucktype > 0)
        rawimg->material = owned() ? nullptr : (screen ? screen->GetCrayGray() : nullptr);
    if (useskin) useskin->setActive(player && std::string(player->userData.useVoxModel) == row.voxname);
    // A locked cell says what unlocks it before it is tapped.
    const std::string lock = row.lucktype > 0 && !owned() ? unlockLine(row) : std::string();
    if (txtLock) txtLock->setText(lock);
    if (lockTag) lockTag->setActive(!lock.empty());
    if (newskin) newskin->setActive(player && contains(player->userData.szSkinHongDian, row.id));
}

// Lucktype 2 with lucknum 5 gives text 2811 with the 5; type 5 takes no number. Other types give
// an empty line, which hides lockTag.
std::string OneSkinCon::unlockLine(const skinXML& row) {
    switch (row.lucktype) {
        case 1: return Language::GetLang(2810, {row.lucknum});
        case 2: return Language::GetLang(2811, {row.lucknum});
        case 3: return Language::GetLang(2812, {row.lucknum});
        case 4: return Language::GetLang(2813, {row.lucknum});
        case 5: return Language::GetLang(2814);
        default: return {};
    }
}

bool OneSkinCon::owned() const {
    return skinxml && hero && contains(hero->userData.szLuckSkin, skinxml->id);
}

// The url is taken by value so that the coroutine owns it across the wait; the caller's string is
// a temporary.
eng::Seq OneSkinCon::loadPicture(std::string url) {
    eng::FetchResult r;
    co_await CaptureStillImage::LoadPicture(url, CaptureStillImage::ShownSize(rawimg.get()), r);
    if (!r.ok) {
        eng::Log::warning(r.error + "," + url);
        co_return;
    }
    // The image is asked for again after the wait, as it may be gone by then.
    if (eng::ui::RawImage* raw = rawimg.get(); raw && raw->texture && !eng::ui::loadImageInto(*raw->texture, r.bytes))
        eng::Log::warning("bad picture," + url);
}

void OneSkinCon::OnSelectItem() {
    if (!skinxml || !hero) return;
    auto& fresh = hero->userData.szSkinHongDian;
    // Removes every copy of the id, so a duplicate cannot bring the mark back.
    fresh.erase(std::remove(fresh.begin(), fresh.end(), skinxml->id), fresh.end());
    if (newskin) newskin->setActive(false);
    if (UISkinCon* s = uiskincon.get()) s->SetSelectSkin(this, *skinxml);
    if (UIMain::inst) UIMain::inst->OnCheckSkinHong();
}

void OneSkinCon::SetSelected(bool on) {
    if (bgImg) bgImg->setSprite(on ? "images/comm/skin/huang" : "images/comm/skin/lanse");
}
