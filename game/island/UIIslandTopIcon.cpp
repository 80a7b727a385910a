/*
 * Builds a drop-down grid of island models by cloning a template, opened and closed by one button.
 * onTopClick starts buildRows as a sequence that adds entries and fetches their pictures one after
 * another, so the grid can still be filling when it is closed or refreshed. Close and updateList
 * therefore stop the sequences before Clear destroys the entries; otherwise a running build would
 * go on adding to an emptied list.
 */
#include "game/island/UIIslandTopIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/island/OneIslandTopIcon.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/services/CaptureStillImage.h"

void UIIslandTopIcon::create() {
    if (bound_) return;
    bound_ = true;
    defaultOne = eng::ui::objOf(gameObject(), "defaultOne");
    btnTop = eng::ui::partOf<eng::ui::Button>(gameObject(), "btnTop");
    if (btnTop) btnTop->addListener([this] { onTopClick(); });
    if (eng::GameObject* c = container()) c->setActive(false);
}

// The template's parent holds the clones too, so switching it off hides the whole list.
eng::GameObject* UIIslandTopIcon::container() const {
    eng::GameObject* d = defaultOne.get();
    return d && d->transform.parent() ? d->transform.parent()->gameObject() : nullptr;
}

void UIIslandTopIcon::onTopClick() {
    create();
    if (isopen) {
        Close();
        return;
    }
    isopen = true;
    // Opened at 10.0, the list ignores an unforced Close, a second click included, until 10.5.
    opentime = eng::Time::now + 0.5;
    if (eng::GameObject* c = container()) c->setActive(true);
    startSequence(buildRows());
}

void UIIslandTopIcon::Close(bool force) {
    if (!force && eng::Time::now < opentime) return;
    // A forced close goes through even when the list is already shut, so any leftover rows and
    // sequences are cleared.
    if (!isopen && !force) return;
    isopen = false;
    stopAllSequences();
    Clear();
    if (eng::GameObject* c = container()) c->setActive(false);
}

void UIIslandTopIcon::Clear() {
    for (auto& r : oneList)
        if (r) eng::GameObject::destroy(r->gameObject());
    oneList.clear();
}

void UIIslandTopIcon::updateList() {
    if (!isopen) return;
    stopAllSequences();
    Clear();
    startSequence(buildRows());
}

eng::Seq UIIslandTopIcon::buildRows() {
    oneList.clear();
    if (!gameRoot::inst || !defaultOne || !container()) co_return;
    // A copy, because the loop is suspended at each fetch and islandKeys may change in between.
    const std::vector<int> keys = gameRoot::inst->islandKeys;
    int row = 0;
    for (int id : keys) {
        // Looked up again after every picture fetch: any of them may have gone meanwhile.
        const gameRoot* root = gameRoot::inst;
        const NetLiving* hero = root ? root->HeroPlayer.get() : nullptr;
        eng::GameObject* tpl = defaultOne.get();
        eng::GameObject* box = container();
        if (!root || !tpl || !box) co_return;
        const islandXML* e = root->islandXMLDict.tryGet(id);
        if (!e) continue;
        eng::GameObject* go = eng::ui::Prefab::clone(tpl, &box->transform);
        if (!go) continue;
        go->transform.localScale = glm::vec3(1.0f);
        OneIslandTopIcon* one = go->addComponent<OneIslandTopIcon>();
        eng::Ref<OneIslandTopIcon> ref(one);
        one->bind();
        oneList.emplace_back(one);
        go->setActive(true);
        // Five a row, under the income button.
        if (auto* rt = eng::ui::RectTransform::of(go))
            rt->setAnchoredPosition({-360.0f + 180.0f * static_cast<float>(row % 5), -110.0f - 180.0f * static_cast<float>(row / 5)});
        // Counted only for entries really made, so an id without data leaves no gap. Number 7 sits
        // at x = -360 + 2 * 180 = 0 and y = -110 - 180 = -290.
        ++row;
        const bool placed = hero && hero->userData.islandDict.contains(id);
        // A model absent from islandDict gets no yield text and no picture fetch.
        if (!placed) {
            if (one->tsfHave) one->tsfHave->setActive(false);
            continue;
        }
        if (one->tsfHave) one->tsfHave->setActive(true);
        if (one->tsfNone) one->tsfNone->setActive(false);
        if (one->voxDiamond) one->voxDiamond->setText("+" + std::to_string(3 * e->diamond));
        if (one->rawImage) one->rawImage->texture = eng::ui::makePlaceholderTexture();
        eng::FetchResult r;
        co_await CaptureStillImage::LoadPicture(eng::Paths::dataUrl() + "/pic/" + e->model + ".png",
                                                CaptureStillImage::ShownSize(one->rawImage.get()), r);
        if (!r.ok) {
            eng::Log::warning(r.error + "," + e->model);
            continue;
        }
        // Reached through ref, since the row may have been destroyed during the fetch.
        if (ref && ref->rawImage && ref->rawImage->texture) eng::ui::loadImageInto(*ref->rawImage->texture, r.bytes);
    }
}
