/*
 * Shows gained items as cloned pictures with counts and hides them on a tap. The constructor hooks
 * the pop-up into RewardPopup, so a reward reaches OnStartEffect on whichever instance the scene
 * lookup finds. While the fire finger is down in a level, entries collect in pending_ instead, and
 * update hands them back to OnStartEffect once it lifts. Skin pictures arrive later through a
 * sequence that fills a texture already on screen.
 */
#include "game/screens/AddItemEffectCon.h"

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "game/data/Language.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UIMain.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/services/CaptureStillImage.h"

namespace {
eng::Ref<eng::GameObject> partRef(eng::GameObject* root, const char* name) {
    return eng::Ref<eng::GameObject>(eng::ui::findPart(root, name));
}

// The hub's pop-up, else the one of any canvas.
AddItemEffectCon* sceneItemEffect() {
    if (UIMain::inst && UIMain::inst->uiItemEffectCon) return UIMain::inst->uiItemEffectCon.get();
    for (eng::ui::Canvas* c : eng::ui::Canvas::roots())
        if (eng::GameObject* g = eng::ui::findPart(c->gameObject(), "uiItemEffectCon"))
            if (auto* con = g->getComponent<AddItemEffectCon>()) return con;
    return nullptr;
}
}  // namespace

AddItemEffectCon::AddItemEffectCon() {
    // The hook captures no instance, so it cannot keep a pointer to a destroyed pop-up. Each call
    // looks one up, and the reward goes unshown when none is found.
    RewardPopup::show = [](const std::vector<Entry>& entries, int kind) {
        if (AddItemEffectCon* con = sceneItemEffect()) con->OnStartEffect(entries, kind, true);
    };
}

void AddItemEffectCon::bind() {
    // Runs once per instance: a second pass would add another click listener, and one tap would
    // then close the pop-up twice.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    if (eng::GameObject* m = eng::ui::findPart(root, "tMsg")) tMsg = eng::Ref<eng::ui::Text>(m->getComponent<eng::ui::Text>());
    if (eng::GameObject* m = eng::ui::findPart(root, "tContinue"))
        tContinue = eng::Ref<eng::ui::Text>(m->getComponent<eng::ui::Text>());
    oBG = partRef(root, "oBG");
    oOneItem = partRef(root, "oOneItem");
    oList = partRef(root, "oList");
    oOverlay = partRef(root, "oOverlay");
    // The template itself stays hidden; OnStartEffect switches on each clone made from it.
    if (oOneItem) oOneItem->setActive(false);
    if (oBG) {
        auto* b = oBG->getComponent<eng::ui::Button>();
        if (!b) b = oBG->addComponent<eng::ui::Button>();
        b->pressedScale = 1.0f;
        b->addListener([this] { onBGClick(); });
    }
}

void AddItemEffectCon::clearItems() {
    if (!oList) return;
    // The template is spared because later gains are cloned from it.
    for (auto& ch : oList->children())
        if (ch.get() != oOneItem.get()) eng::GameObject::destroy(ch.get());
}

// OnStartEffect indexes the result by entry, so szPosion1 and szPosion3 must hold at least one and
// three positions.
std::vector<glm::vec3> AddItemEffectCon::positionsFor(size_t n) const {
    if (n == 1) return szPosion1;
    if (n == 3) return szPosion3;
    // Not laid out by design; a centred grid of three a row keeps every entry visible.
    std::vector<glm::vec3> out;
    const float dx = 300.0f, dy = 300.0f;
    size_t rows = (n + 2) / 3;
    for (size_t i = 0; i < n; ++i) {
        // The last row may be short and is centred on its own count. With n = 5 there are two
        // rows: entries 0 to 2 sit at x -300, 0, 300 and y 150, while entries 3 and 4 sit at x
        // -150, 150 and y -150.
        size_t row = i / 3, inRow = std::min<size_t>(3, n - row * 3);
        float x = (float(i % 3) - (float(inRow) - 1.0f) * 0.5f) * dx;
        float y = ((float(rows) - 1.0f) * 0.5f - float(row)) * dy;
        out.emplace_back(x, y, 0.0f);
    }
    return out;
}

// False without a hub or a hero and outside a running level, so gains there show at once.
bool AddItemEffectCon::fireHeld() {
    const UIMain* ui = UIMain::inst;
    return ui && ui->backMouseDown && ui->hero && ui->hero->InGameing;
}

void AddItemEffectCon::OnStartEffect(const std::vector<Entry>& entries, int kind, bool show) {
    if (!show) return;
    // Never under a finger that is firing: the pop-up would take its lift. Gains of one kind
    // meanwhile show together.
    if (fireHeld()) {
        // One kind is stored for the whole batch, so a gain of another kind replaces the waiting
        // entries instead of joining them.
        if (pending_.empty() || pendingKind_ != kind) pending_.clear();
        pendingKind_ = kind;
        pending_.insert(pending_.end(), entries.begin(), entries.end());
        // Awake (and still empty) so its frame sees the finger lift.
        if (!gameObject()->activeSelf()) {
            // This may be the first call on the instance, and the parts hidden next are only found
            // by bind.
            bind();
            if (oBG) oBG->setActive(false);
            if (oOverlay) oOverlay->setActive(false);
            gameObject()->setActive(true);
        }
        return;
    }
    bind();
    if (oBG) oBG->setActive(true);
    if (oOverlay) oOverlay->setActive(true);
    // A gain shown while an earlier one is still open replaces its items.
    clearItems();
    if (entries.empty()) return;
    std::vector<glm::vec3> pos = positionsFor(entries.size());
    gameObject()->setActive(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, count] = entries[i];
        // Clones go under oList, which is where clearItems looks for them.
        eng::GameObject* item = eng::ui::Prefab::clone(oOneItem.get(), oList ? &oList->transform : nullptr);
        if (!item) continue;
        item->transform.localPosition = glm::vec3(0.0f);
        item->transform.localScale = glm::vec3(1.0f);
        item->transform.localRotation = glm::quat(1, 0, 0, 0);
        if (eng::GameObject* img = eng::ui::findPart(item, "itemimage")) {
            if (kind == 1) {
                // A skin picture: read from the data folder into a small placeholder.
                auto* raw = img->getComponent<eng::ui::RawImage>();
                // loadPicture later decodes into this texture, so it must be in place before the
                // sequence starts; without one the picture is skipped.
                if (raw) raw->texture = eng::ui::makePlaceholderTexture();
                std::string url = eng::Paths::dataUrl() + "/pic/" + name + ".png";
                startSequence(loadPicture(eng::Ref<eng::GameObject>(img), url));
            } else {
                auto sprite = eng::ui::loadSprite("images/comm/store/" + name);
                if (auto* raw = img->getComponent<eng::ui::RawImage>()) {
                    raw->texture = sprite ? sprite->texture : nullptr;
                    if (sprite) {
                        // A raw image draws a texture by its own UV range, so the sprite's region
                        // has to be copied along with the texture.
                        raw->uvMin = sprite->uvMin;
                        raw->uvMax = sprite->uvMax;
                    }
                    raw->setEnabled(sprite != nullptr);  // a missing picture leaves the slot empty
                } else if (auto* im = img->getComponent<eng::ui::Image>()) {
                    im->setSprite(sprite);
                }
            }
            if (name == "jinzhi")
                if (auto* rt = eng::ui::RectTransform::of(img)) rt->setSize({250.0f, 250.0f});
        }
        if (eng::GameObject* num = eng::ui::findPart(item, "num"))
            if (auto* t = num->getComponent<eng::ui::Text>()) t->setText(count);
        item->setActive(true);
        item->transform.localPosition = pos[i];
    }
    if (tMsg) tMsg->setText(Language::GetLang(2613));
    if (tContinue) tContinue->setText(Language::GetLang(2617));
    gameRoot::playUiSound("getitem");
}

// Both parameters are taken by value because the sequence outlives the call that starts it; a
// reference to the caller's url would dangle after the first wait.
eng::Seq AddItemEffectCon::loadPicture(eng::Ref<eng::GameObject> image, std::string url) {
    eng::FetchResult r;
    co_await CaptureStillImage::LoadPicture(
        url, CaptureStillImage::ShownSize(image ? image->getComponent<eng::ui::RawImage>() : nullptr), r);
    // The item may have been destroyed during the wait by a tap or a newer gain, so the reference
    // is checked again before use.
    eng::GameObject* img = image.get();
    if (!img) co_return;
    auto* raw = img->getComponent<eng::ui::RawImage>();
    if (!r.ok) {
        eng::Log::warning(r.error + "," + url);
        co_return;
    }
    if (raw && raw->texture && !eng::ui::loadImageInto(*raw->texture, r.bytes)) eng::Log::warning("bad picture," + url);
}

void AddItemEffectCon::update() {
    // The finger is tested here first, so the call below takes the showing path and does not queue
    // the entries again.
    if (pending_.empty() || fireHeld()) return;
    std::vector<Entry> entries = std::move(pending_);
    // A moved-from vector has no guaranteed content; clearing it makes waiting() report false and
    // stops the next frame from replaying the gain.
    pending_.clear();
    OnStartEffect(entries, pendingKind_, true);
}

// Only the background and overlay are hidden, not the object itself, so update still runs for a
// gain that waits. The signal goes out last, when listeners already find the background off.
void AddItemEffectCon::onBGClick() {
    clearItems();
    if (oBG) oBG->setActive(false);
    if (oOverlay) oOverlay->setActive(false);
    closedByTap.emit();
}

void AddItemEffectCon::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("AddItemEffectCon", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<AddItemEffectCon>();
    });
}
