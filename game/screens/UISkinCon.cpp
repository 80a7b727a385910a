// The skin screen (see UISkinCon.h): pages, preview, use and buy. It changes only the player's
// skins and diamonds.
#include "game/screens/UISkinCon.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/fx/SelfRotate.h"
#include "game/fx/TemplateList.h"
#include "game/level/MVVoxModel.h"
#include "game/screens/OneSkinCon.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/ScreenPop.h"
#include "game/screens/UIIconAD.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIScrollViewTest.h"
#include "game/screens/UIYesNo.h"
#include "game/shell/CAnalytics.h"
#include "game/services/RewardVideo.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
// Skin ids map straight onto pages: id / 6 is the page and id % 6 the slot, so skin 7 is on page
// 1, slot 1. onPage and OnShowSkin both rely on this.
constexpr int kCellsPerPage = 6;
// The preview stage stands far below the level, out of every other camera's reach.
const glm::vec3 kStagePosition{0.0f, -600.0f, 0.0f};

// Layers are held per object, so a parent's layer does not cover its children; the whole subtree
// has to be walked for the preview camera to see a model.
void setLayer(eng::GameObject* go, int layer) {
    go->layer = layer;
    for (auto& ch : go->children()) setLayer(ch.get(), layer);
}
void show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
void showButton(const eng::Ref<eng::ui::Button>& b, bool on) {
    if (eng::ui::Button* x = b.get()) x->gameObject()->setActive(on);
}
void setText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
    if (eng::ui::Text* x = t.get()) x->setText(s);
}
// An animator on an inactive object is skipped, so callers have to show the model, and the stage
// it stands on, before asking for idle.
void setIdle(const eng::Ref<eng::Animator>& a) {
    if (eng::Animator* x = a.get(); x && x->gameObject()->activeInHierarchy()) x->SetInteger("idle", 1);
}
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// Runs once, on the first OnShowSkin; mbool keeps later calls from adding the listeners again and
// building a second preview stage.
void UISkinCon::buildParts() {
    if (mbool) return;
    mbool = true;
    eng::GameObject* root = gameObject();
    tTitle = partOf<eng::ui::Text>(root, "tTitle");
    tCaption = partOf<eng::ui::Text>(root, "tCaption");
    tBuyText = partOf<eng::ui::Text>(root, "tBuyText");
    tLuckDesc = partOf<eng::ui::Text>(root, "tLuckDesc");
    tUseText = partOf<eng::ui::Text>(root, "tUseText");
    tDiamondNum = partOf<eng::ui::Text>(root, "tDiamondNum");
    bClose = partOf<eng::ui::Button>(root, "bClose");
    bLeft = partOf<eng::ui::Button>(root, "bLeft");
    bRight = partOf<eng::ui::Button>(root, "bRight");
    bUseBut = partOf<eng::ui::Button>(root, "bUseBut");
    bBuyBut = partOf<eng::ui::Button>(root, "bBuyBut");
    mianfeizsBut = partOf<eng::ui::Button>(root, "mianfeizsBut");
    bCloneGroupItem = objOf(root, "bCloneGroupItem");
    bContentList = objOf(root, "bContentList");
    uiBackdrop = objOf(root, "uiBackdrop");
    uiScrollView = partOf<UIScrollViewTest>(root, "uiScrollView");
    modelRawImage = partOf<eng::ui::RawImage>(root, "modelRawImage");
    tFreeTop = partOf<eng::ui::Text>(root, "tFreeTop");
    tFreeCaption = partOf<eng::ui::Text>(root, "tFreeCaption");
    tZsNum = partOf<eng::ui::Text>(root, "tZsNum");
    tHdNum = partOf<eng::ui::Text>(root, "tHdNum");
    freeHong = objOf(root, "freeHong");
    // The free-video button's object carries both the Button and the UIIconAD, hence the same part
    // name for two references.
    freeAdIcon = partOf<UIIconAD>(root, "mianfeizsBut");
    if (UIScrollViewTest* pager = uiScrollView.get()) {
        pager->UIGrid = bContentList;
        pager->onPageChanged = [this](int page) { onPage(page); };
    }

    // The page template and both action buttons start hidden. Pages are cloned from the template,
    // and SetSelectSkin decides which button the selected skin gets.
    show(bCloneGroupItem, false);
    showButton(bUseBut, false);
    showButton(bBuyBut, false);
    setText(tLuckDesc, "");
    // Without the material the list stays empty and GetCrayGray returns null.
    if (auto m = eng::Resources::Load<eng::Material>("Material/uiCray")) DefaultGray = {m};

    if (bClose) bClose->addListener([this] { onClose(); });
    if (bLeft) bLeft->addListener([this] {
            if (uiScrollView) uiScrollView->ToLeft();
        });
    if (bRight) bRight->addListener([this] {
            if (uiScrollView) uiScrollView->ToRight();
        });
    if (bUseBut) bUseBut->addListener([this] { onUse(); });
    if (bBuyBut) bBuyBut->addListener([this] { onBuy(); });
    if (mianfeizsBut) mianfeizsBut->addListener([this] { onFree(); });
    setText(tTitle, Language::GetLang(2801));
    setText(tCaption, Language::GetLang(2802));
    setText(tUseText, Language::GetLang(2805));
    if (eng::GameObject* fit = eng::ui::findPart(root, "fit")) ScreenFit::fitBody(fit->transform, kDesignWidth, kDesignHeight);
    // Aspect times canvas height is the canvas width in its own units. With a height of 1920, an
    // aspect of 0.75 gives 1440 and the tablet layout, 0.65 gives 1248 and the wide one, and
    // 0.5625 leaves the prefab's layout alone. A zero screen height gives aspect 0 and so also
    // changes nothing.
    const float aspect = eng::Screen::height > 0 ? static_cast<float>(eng::Screen::width) / static_cast<float>(eng::Screen::height) : 0.0f;
    if (aspect * static_cast<float>(globalData::CanvasHeight) >= 1400.0f) tabletLayout();
    else if (aspect > 0.6f) wideLayout();
    // Comes after the part lookup because it hands its texture to modelRawImage.
    buildPreview();
}

// Wide screens (tablets) have less height for the same width of list: a smaller preview, and
// the rows under it move up into the room it leaves, so the list and the free-diamond bar clear
// the bottom edge.
void UISkinCon::wideLayout() {
    constexpr float kPreviewScale = 0.8f;
    // Moves a part up by dy from wherever the prefab put it; a name without a RectTransform is
    // skipped.
    auto lift = [this](const char* name, float dy) {
        if (auto* rt = eng::ui::RectTransform::of(eng::ui::findPart(gameObject(), name))) {
            const glm::vec2 p = rt->anchoredPosition();
            rt->setAnchoredPosition({p.x, p.y + dy});
        }
    };
    eng::GameObject* preview = eng::ui::findPart(gameObject(), "previewBg");
    auto* rt = preview ? eng::ui::RectTransform::of(preview) : nullptr;
    // Without a preview rect there is no freed height to share out, so nothing moves at all.
    if (!rt) return;
    // For a preview 500 high, freed is 100. Scaled about its middle, it loses 50 at the top and 50
    // at the bottom; lifting it by 50 restores the top edge and leaves the bottom 100 higher,
    // which is how far the rows below can rise.
    const float freed = (1.0f - kPreviewScale) * rt->size().y;  // its top stays where it was
    preview->transform.localScale = glm::vec3(kPreviewScale);
    lift("previewBg", 0.5f * freed);
    for (const char* n : {"tLuckDesc", "bUseBut", "bBuyBut"}) lift(n, freed);
    for (const char* n : {"tCaption", "bLeft", "bRight", "uiScrollView"}) lift(n, freed);
    // The free-diamond bar rises by less than the list does, so the gap between them widens by 0.4
    // of the freed height.
    lift("mianfeizsBut", 0.6f * freed);
}

void UISkinCon::tabletLayout() {
    eng::GameObject* root = gameObject();
    // Positions here are absolute, unlike the offsets of wideLayout. A size left at its zero
    // default keeps the part's own size.
    auto place = [root](const char* name, glm::vec2 pos, glm::vec2 size = {0.0f, 0.0f}) {
        if (auto* rt = eng::ui::RectTransform::of(eng::ui::findPart(root, name))) {
            rt->setAnchoredPosition(pos);
            if (size.x > 0.0f) rt->setSize(size);
        }
    };
    constexpr float kLeft = -350.0f, kRight = 350.0f, kCell = 330.0f, kRow = 335.0f;
    place("bClose", {-620.0f, 860.0f});
    place("diamondBar", {560.0f, 860.0f});
    place("previewBg", {kLeft, 190.0f});
    if (eng::GameObject* preview = eng::ui::findPart(root, "previewBg")) preview->transform.localScale = glm::vec3(1.1f);
    place("tLuckDesc", {kLeft, -250.0f}, {660.0f, 70.0f});
    place("bUseBut", {kLeft, -370.0f});
    // Use and Buy share one spot, since SetSelectSkin shows at most one of them.
    place("bBuyBut", {kLeft, -370.0f});
    place("tCaption", {kRight, 560.0f}, {500.0f, 60.0f});
    place("bLeft", {kRight - 300.0f, 560.0f});
    place("bRight", {kRight + 300.0f, 560.0f});
    // One page is two columns of three.
    pageWidth = 2.0f * kCell;
    // Two columns by three rows, 660 x 1005. pageWidth, pageSize and cellPositions must be set
    // before the first page is cloned, because OnShowSkin applies them to a page just once, when
    // it makes it.
    const glm::vec2 list{pageWidth, 3.0f * kRow};
    place("uiScrollView", {kRight, 10.0f}, list);
    place("bContentList", {0.0f, 0.0f}, list);
    pageSize = list;
    cellPositions.clear();
    // Slots fill row by row from the top left, centred on the page: slot 0 is at (-165, 335), slot
    // 3 at (165, 0) and slot 5 at (165, -335).
    for (int i = 0; i < kCellsPerPage; ++i)
        cellPositions.push_back({(static_cast<float>(i % 2) - 0.5f) * kCell, static_cast<float>(1 - i / 2) * kRow});
    place("mianfeizsBut", {0.0f, -800.0f});
}

// Called by the pager through onPageChanged. It walks the cells in id order, so the fallback is
// the lowest visible id on the page, and an in-use skin met on the way replaces it.
void UISkinCon::onPage(int page) {
    OneSkinCon* first = nullptr;
    for (OneSkinCon* cell : cells()) {
        if (!cell->gameObject()->activeSelf() || cell->skinxml->id / kCellsPerPage != page) continue;
        // OnShowSkin selects the in-use cell before it turns the pager, so a page change reported
        // from there ends here instead of loading the same model again.
        if (OneSkinCon* now = nowSelectSkin.get(); now == cell) return;  // already previewed
        if (!first) first = cell;
        if (hero && cell->skinxml->voxname == std::string(hero->userData.useVoxModel)) {
            first = cell;
            break;
        }
    }
    if (first) SetSelectSkin(first, *first->skinxml);
}

// A display-only stage of its own: the skin model and the default launcher on a turntable,
// drawn by a camera that sees only the stage's layer into the texture the preview image shows.
void UISkinCon::buildPreview() {
    // Without the templates there is no stage, and the preview references stay empty; the code
    // that uses them checks each one, so the rest of the screen still works.
    TemplateList* tl = TemplateList::inst;
    if (!tl) return;
    eng::GameObject* stage = eng::GameObject::create("SkinPreviewStage");
    stage->transform.setPosition(kStagePosition);
    // The stage has no parent, so it does not go away with the screen; this reference is what
    // onDestroy uses to remove it.
    previewStage = eng::Ref<eng::GameObject>(stage);
    eng::GameObject* camObj = eng::GameObject::create("SkinPreviewCamera", &stage->transform);
    camObj->transform.localPosition = glm::vec3(0.0f, 2.2f, -7.0f);
    // The target is given in stage space and converted to world space, so the view holds wherever
    // kStagePosition puts the stage.
    camObj->transform.lookAt(stage->transform.transformPoint(glm::vec3(0.0f, 0.8f, 0.0f)));
    auto* cam = camObj->addComponent<eng::Camera>();
    cam->fieldOfView = 17.0f;
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    // Clearing to zero alpha leaves the texture transparent around the model.
    cam->backgroundColor = glm::vec4(0.0f);
    cam->cullingMask = 1u << kPreviewLayer;
    cam->depth = -10.0f;
    cam->farClipPlane = 60.0f;
    previewTexture = std::make_shared<eng::RenderTexture>(512, 512);
    previewTexture->readable = false;
    cam->targetTexture = previewTexture;
    // Takes the preview layer away from the cameras that exist at this moment. A camera created
    // later has to leave the layer out of its own mask.
    for (eng::Camera* other : eng::Camera::allCameras())
        if (other != cam) other->cullingMask &= ~(1u << kPreviewLayer);

    eng::GameObject* turn = eng::GameObject::create("Turntable", &stage->transform);
    turn->addComponent<SelfRotate>()->rotateSpeed = glm::vec3(0.0f, 40.0f, 0.0f);
    // The skin model's scale is in the preview image's units: vVoxelScale x fscale.
    eng::GameObject* unit = eng::GameObject::create("Units", &turn->transform);
    // SetSelectSkin scales the holder by vVoxelScale times the row's fscale, and this parent
    // divides the 260 out again: an fscale of 1.2 gives 312 / 260 = 1.2 on the stage. Only x is
    // read, so the three components of vVoxelScale have to stay equal.
    unit->transform.localScale = glm::vec3(1.0f / vVoxelScale.x);
    if (tl->shooterVoxelPerfab)
        if (eng::GameObject* m = tl->shooterVoxelPerfab->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0))) {
            // The launcher's animator owns the model's own scale; the preview scales a holder.
            eng::GameObject* holder = eng::GameObject::create("SkinModel", &unit->transform);
            m->transform.setParent(&holder->transform, false);
            m->transform.localPosition = glm::vec3(0.0f);
            // Done after the model is parented, so that the holder and everything below it get the
            // layer in one pass.
            setLayer(holder, kPreviewLayer);
            gVoxModel = eng::Ref<eng::GameObject>(holder);
            ant = eng::Ref<eng::Animator>(m->getComponentInChildren<eng::Animator>(true));
            mvvox = eng::Ref<MVVoxModel>(m->getComponentInChildren<MVVoxModel>(true));
            if (MVVoxModel* v = mvvox.get()) v->defaultLayer = kPreviewLayer;
            // Both models start hidden; SetSelectSkin shows one and hides the other.
            holder->setActive(false);
        }
    if (tl->shooterDefaultPerfab)
        if (eng::GameObject* p = tl->shooterDefaultPerfab->Instantiate(glm::vec3(0.0f), glm::quat(1, 0, 0, 0))) {
            p->transform.setParent(&turn->transform, false);
            p->transform.localPosition = glm::vec3(0.0f);
            setLayer(p, kPreviewLayer);
            gPaoTai = eng::Ref<eng::GameObject>(p);
            antpt = eng::Ref<eng::Animator>(p->getComponentInChildren<eng::Animator>(true));
            p->setActive(false);
        }
    // A render target's first row is its bottom one; pictures start at the top.
    if (eng::ui::RawImage* img = modelRawImage.get()) {
        img->texture = previewTexture;
        img->uvMin = glm::vec2(0.0f, 1.0f);
        img->uvMax = glm::vec2(1.0f, 0.0f);
    }
    // The camera and turntable are children of the stage, so switching it off rests the whole
    // preview until OnShowSkin turns it on.
    stage->setActive(false);
}

// Serves both as the opening call and as a refresh: onUse calls it again while the screen is up.
// Pages and cells are reused and refilled, not rebuilt. A null player clears hero and ends the
// call before anything is shown.
void UISkinCon::OnShowSkin(NetLiving* player) {
    buildParts();
    hero = player;
    if (!hero) return;
    if (eng::GameObject* b = uiBackdrop.get())
        if (auto* img = b->getComponent<eng::ui::Image>()) img->color = Fun::StrToColor("E3F4FF", 1.0f);
    refreshFree();
    // Read before ScreenPop::open, since opening the screen may change the answer. A refresh of a
    // visible screen gets the sound in place of the opening animation.
    const bool wasShown = isShown();
    UpdateDiamondNum();
    // The stage has to be active before the SetSelectSkin call below, or setIdle would find the
    // animators inactive and do nothing.
    show(previewStage, true);
    if (wasShown) gameRoot::playUiSound("uiopen");
    else ScreenPop::open(gameObject(), eng::ui::findPart(gameObject(), "body"));

    const ConfigTables* tables = hero->tbl();
    const int n = tables ? static_cast<int>(tables->skinXMLDict.size()) : 0;
    eng::GameObject* page = nullptr;
    OneSkinCon* inUse = nullptr;
    int inUsePage = 0, pages = 0;
    // The upper bound is inclusive so that the last row is reached whether ids count from 0 or
    // from 1. With seven rows, i runs from 0 to 7 and touches pages 0 and 1; an id without a row
    // has its cell hidden.
    for (int i = 0; i <= n; ++i) {
        if (i % kCellsPerPage == 0) {
            page = nullptr;
            // A page object is named after its number, which is how later calls find it and avoid
            // a second clone. One already marked for destruction is passed over, as it is about to
            // disappear.
            const std::string name = std::to_string(i / kCellsPerPage);
            if (eng::GameObject* list = bContentList.get()) {
                for (auto& ch : list->children())
                    if (ch->name == name && !ch->pendingDestroy()) page = ch.get();
                if (!page && bCloneGroupItem) {
                    page = eng::ui::Prefab::clone(bCloneGroupItem.get(), &list->transform);
                    if (page) {
                        page->name = name;
                        // Pages stand side by side and are placed by their centres: at the default
                        // width of 1040, page 0 is at x = 520 and page 1 at 1560.
                        page->transform.localPosition = glm::vec3((i / kCellsPerPage) * pageWidth + pageWidth * 0.5f, 0, 0);
                        page->transform.localScale = glm::vec3(1.0f);
                        page->transform.localRotation = glm::quat(1, 0, 0, 0);
                        if (auto* prt = eng::ui::RectTransform::of(page); prt && pageSize.x > 0.0f) prt->setSize(pageSize);
                        // cellPositions is empty unless tabletLayout filled it, so the other
                        // layouts keep the template's arrangement. The second bound covers a
                        // template with fewer cells than positions.
                        for (size_t c = 0; c < cellPositions.size() && c < page->children().size(); ++c)
                            if (auto* crt = eng::ui::RectTransform::of(page->children()[c].get()))
                                crt->setAnchoredPosition(cellPositions[c]);
                        page->setActive(true);
                    }
                }
            }
            // Ends up one past the highest page index, which is the page count the list width
            // below is computed from.
            if (page) pages = i / kCellsPerPage + 1;
        }
        // If a page could not be made, its ids are skipped until the next multiple of six tries
        // again.
        if (!page) continue;
        const auto& kids = page->children();
        const size_t slot = static_cast<size_t>(i % kCellsPerPage);
        if (slot >= kids.size()) continue;
        eng::GameObject* cellObj = kids[slot].get();
        const skinXML* row = tables->skinXMLDict.tryGet(i);
        if (!row) {
            cellObj->setActive(false);
            continue;
        }
        // Undoes the hiding of an earlier call, in case this id had no row then.
        cellObj->setActive(true);
        cellObj->name = std::to_string(i);
        auto* cell = cellObj->getComponent<OneSkinCon>();
        if (!cell) cell = cellObj->addComponent<OneSkinCon>();
        // The cell must hold its row after this call: the selection below dereferences
        // inUse->skinxml without a check.
        cell->OnShowSkin(hero.get(), *row, this);
        if (row->voxname == std::string(hero->userData.useVoxModel)) {
            inUse = cell;
            inUsePage = i / kCellsPerPage;
        }
    }
    // The page list is as wide as its pages, so the pager's positions land on them.
    if (auto* rt = bContentList ? eng::ui::RectTransform::of(bContentList.get()) : nullptr)
        rt->setSize({std::max(1, pages) * pageWidth, rt->size().y});
    if (UIScrollViewTest* pager = uiScrollView.get()) {
        // The pager is told to read its pages once they all exist and the list has its final
        // width. Turning to a page comes after that.
        pager->InitPageArray();
        if (inUse) {
            SetSelectSkin(inUse, *inUse->skinxml);
            pager->SetCurrentPageIndex(inUsePage);
        }
    }
}

// Needs hero to be set; both callers check it first. It runs on opening and again after each video
// result, so the badge, the button and the count agree with the videos left.
void UISkinCon::refreshFree() {
    const int left = hero->freeVideosLeft();
    show(freeHong, left > 0);
    if (UIIconAD* ad = freeAdIcon.get()) ad->SetInteractable(left > 0);
    setText(tFreeTop, Language::GetLang(2602));
    setText(tFreeCaption, Language::GetLang(2603, {NetLiving::freeVideoDiamonds(NetLiving::FreeVideoOffer::Skins)}));
    setText(tZsNum, "x" + std::to_string(NetLiving::freeVideoDiamonds(NetLiving::FreeVideoOffer::Skins)));
    setText(tHdNum, std::to_string(left));
}

void UISkinCon::UpdateDiamondNum() {
    if (hero) setText(tDiamondNum, std::to_string(hero->userData.diamond));
}

// Makes a cell the selected one and brings the preview, the description and the Use or Buy button
// in line with it. The row is passed separately so that onBuy can hand in its own copy. At most
// one action button is visible afterwards.
void UISkinCon::SetSelectSkin(OneSkinCon* cell, const skinXML& row) {
    if (OneSkinCon* prev = nowSelectSkin.get(); prev && prev != cell) prev->SetSelected(false);
    if (cell) cell->SetSelected(true);
    nowSelectSkin = eng::Ref<OneSkinCon>(cell);
    // Buy is hidden up front, because only the unowned diamond skin below shows it again; the
    // other paths need not think about it.
    showButton(bBuyBut, false);
    if (eng::GameObject* m = gVoxModel.get()) m->transform.localScale = vVoxelScale * row.fscale;
    const bool inUse = hero && std::string(hero->userData.useVoxModel) == row.voxname;
    // Type 0 is the default launcher. It counts as owned without being looked up in szLuckSkin,
    // and it has its own ready model, so the method returns before any voxel file is loaded.
    if (row.lucktype == 0) {
        show(gVoxModel, false);
        show(gPaoTai, true);
        setIdle(antpt);
        setText(tLuckDesc, inUse ? Language::GetLang(2804) : std::string());
        showButton(bUseBut, !inUse);
        return;
    }
    show(gVoxModel, true);
    show(gPaoTai, false);
    const bool owned = hero && contains(hero->userData.szLuckSkin, row.id);
    if (owned) {
        setText(tLuckDesc, inUse ? Language::GetLang(2804) : std::string());
        // Use is offered for an owned skin unless it is already the one in use, in which case the
        // description says so instead.
        showButton(bUseBut, !inUse);
    } else {
        showButton(bUseBut, false);
        switch (row.lucktype) {
            case 1:
                setText(tLuckDesc, "");
                setText(tBuyText, std::to_string(row.lucknum));
                showButton(bBuyBut, true);
                // Buy stays visible when diamonds are short but cannot be pressed: at a price of
                // 500 it is disabled with 499 diamonds and enabled with 500.
                if (bBuyBut) bBuyBut->setInteractable(hero && hero->userData.diamond >= row.lucknum);
                break;
            // Progress is held between 0 and the target. For a target of 20, nowLv 8 shows 7,
            // nowLv 31 shows 20, and nowLv 0 shows 0 rather than -1. The text takes the target,
            // the progress and the target again.
            case 2: {
                // nowLv is the next level to play: the levels passed are one fewer.
                const int passedLv = hero ? std::clamp(hero->userData.nowLv - 1, 0, row.lucknum) : 0;
                setText(tLuckDesc, Language::GetLang(2806, {row.lucknum, passedLv, row.lucknum}));
                break;
            }
            case 3: setText(tLuckDesc, Language::GetLang(2803, {row.lucknum, hero->userData.m_nPassNum, row.lucknum})); break;
            case 4: setText(tLuckDesc, Language::GetLang(2807, {row.lucknum, hero->userData.logindaycount, row.lucknum})); break;
            case 5: setText(tLuckDesc, Language::GetLang(2808)); break;
            default: setText(tLuckDesc, ""); break;
        }
    }
    // Reached by owned and locked skins alike, so a player can look at a skin before having it.
    // The model was shown above, which setIdle depends on.
    if (MVVoxModel* v = mvvox.get()) v->LoadVOXFile(row.voxname, false);
    setIdle(ant);
}

void UISkinCon::onUse() {
    OneSkinCon* cell = nowSelectSkin.get();
    if (!cell || !cell->skinxml || !hero) return;
    const skinXML& row = *cell->skinxml;
    // The launcher in the level changes at once when there is one; without it the choice is still
    // stored in userData below.
    if (gameRoot::inst)
        if (MVVoxModel* vox = gameRoot::inst->voxModel.get()) vox->changeShooter(row.voxname, row.fscale);
    hero->userData.useVoxModel = row.voxname;
    CAnalytics::WriteSingleAttrib("useskin", row.voxname);
    setText(tLuckDesc, Language::GetLang(2804));
    showButton(bUseBut, false);
    // Refills the cells, so the old and the new in-use skin both get their current state, and
    // selects the new one again. It comes last because row refers to the selected cell's data,
    // which this call sets anew.
    OnShowSkin(hero.get());
}

// Asks first and pays later: this method opens the question, and the purchase happens in the
// callback if the player agrees. Skins earned in other ways than by diamonds are turned away here.
void UISkinCon::onBuy() {
    OneSkinCon* cell = nowSelectSkin.get();
    if (!cell || !cell->skinxml || !hero || cell->skinxml->lucktype != 1) return;
    // A copy, not a reference: the callback runs after this method has returned, when the cell may
    // hold another row or be gone.
    const skinXML row = *cell->skinxml;
    const int price = hero->skinPrice(row);
    UIYesNo* yn = UIMain::inst ? UIMain::inst->uiYesno.get() : nullptr;
    if (price <= 0 || !yn) return;
    // As in the store, diamonds are spent only on the player's yes.
    eng::Ref<UISkinCon> self(this);
    // The screen and the cell are held by Ref and tested again in the callback, since either may
    // be destroyed while the question is open.
    eng::Ref<OneSkinCon> picked(cell);
    yn->OnShowMsg(Language::GetLang(2605), Language::GetLang(2809, {price, row.name}), Language::GetLang(2606),
                  [self, picked, row](const std::any&) {
                      UISkinCon* s = self.get();
                      if (!s || !s->hero) return std::string();
                      // The result of buySkin at this moment decides, not the button's state when
                      // the question was opened. A refusal returns its message; an empty string
                      // means there is nothing to report.
                      if (!s->hero->buySkin(row)) return Language::GetLang(2611);
                      if (OneSkinCon* c = picked.get()) {
                          // Selecting the cell again works out its state afresh, so a skin now
                          // listed as owned swaps Buy for Use; the cell then redraws itself.
                          s->SetSelectSkin(c, row);
                          c->OnShowSkin(s->hero.get(), row, s);
                      }
                      return std::string();
                  },
                  Language::GetLang(2607), nullptr);
}

void UISkinCon::onFree() {
    if (!hero) return;
    if (hero->freeVideosLeft() <= 0) return;
    // Blocked until OnLookVideoBack, so a second tap cannot request another video while one is
    // pending.
    if (mianfeizsBut) mianfeizsBut->setInteractable(false);
    // With ads switched off no video is requested, and the result is handled as 1 straight away.
    if (!globalData::adShow) {
        OnLookVideoBack(1);
        return;
    }
    eng::Ref<UISkinCon> self(this);
    RequestRewardVideo(RewardType::FreeDiamond, [self](int result) {
        if (UISkinCon* s = self.get()) s->OnLookVideoBack(result);
    });
}

// The single end point for both ways through onFree. The button is released before the hero check,
// so it cannot stay blocked when the player is gone; refreshFree then sets its state from the
// videos left.
void UISkinCon::OnLookVideoBack(int result) {
    if (mianfeizsBut) mianfeizsBut->setInteractable(true);
    if (!hero) return;
    // The result is passed on whatever it is; what it is worth is decided in payFreeVideo, not
    // here.
    hero->payFreeVideo(NetLiving::FreeVideoOffer::Skins, result);
    refreshFree();
    UpdateDiamondNum();
}

void UISkinCon::onClose() {
    if (OneSkinCon* cell = nowSelectSkin.get()) cell->SetSelected(false);
    // Forgetting the selection makes onPage and the next opening start afresh, with no earlier
    // cell to unmark.
    nowSelectSkin.reset();
    if (eng::GameObject* b = uiBackdrop.get())
        if (auto* img = b->getComponent<eng::ui::Image>()) img->color = Fun::StrToColor("ffffff", 0.0f);
    // The stage goes off at once, not when the closing animation ends, so the preview camera stops
    // with the tap.
    show(previewStage, false);
    ScreenPop::popOut(gameObject(), eng::ui::findPart(gameObject(), "body"));
}

// Cells that were never filled have no skinxml and are left out, which is why the sort and onPage
// can read it unchecked. Sorting by id makes the order independent of how pages and cells sit in
// the list.
std::vector<OneSkinCon*> UISkinCon::cells() const {
    std::vector<OneSkinCon*> out;
    if (eng::GameObject* list = bContentList.get())
        for (auto& page : list->children())
            for (auto& c : page->children())
                if (auto* cell = c->getComponent<OneSkinCon>(); cell && cell->skinxml) out.push_back(cell);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->skinxml->id < b->skinxml->id; });
    return out;
}

void UISkinCon::onDestroy() {
    if (eng::GameObject* s = previewStage.get()) eng::GameObject::destroy(s);
}

// The prefab's JSON is not read here; the component finds its parts by name in buildParts.
void UISkinCon::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UISkinCon", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UISkinCon>();
    });
}
