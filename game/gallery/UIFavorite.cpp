// The gallery screen (see UIFavorite.h): tabs, tiles, the model view and its buttons. The
// player record's rules are NetLiving's; this screen shows them.
#include "game/gallery/GalleryHost.h"
#include "game/gallery/UIFavorite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FilePicker.h"
#include "engine/platform/Fetch.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/ConfigTables.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/gallery/FavoriteToggleChange.h"
#include "game/gallery/ScaleAndRotate.h"
#include "game/gallery/UIFavoriteGroup.h"
#include "game/gallery/UIFavoriteOne.h"
#include "game/shell/CPlatform.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/CAnalytics.h"
#include "game/services/RewardVideo.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/data/globalData.h"
#include "game/services/CaptureStillImage.h"

namespace {

using eng::ui::objOf;
using eng::ui::partOf;

// Null until the game root and its player exist, so callers check the result on each use.
NetLiving* player() { return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr; }
const ConfigTables* tables() {
    NetLiving* p = player();
    return p ? p->tbl() : nullptr;
}
// Class k's name is text 1200 + k.
constexpr int kClassNameText = 1200;
MVVoxModel* levelController() { return gameRoot::inst ? gameRoot::inst->voxModel.get() : nullptr; }

template <class T>
void setShown(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) p->gameObject()->setActive(on);
}
void setShown(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* go = g.get()) go->setActive(on);
}
void setText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}
// A level without a record reads as 0, so unplayed and scoreless levels are treated alike.
int storedScore(const NetLiving& p, int id) {
    const LevelData* d = p.userData.scoreDicts.tryGet(id);
    return d ? d->score : 0;
}

}  // namespace

// A level is listed once its mission lies behind the player. The current mission counts only from
// MaxLevel on: were that 50, a player at 40 would see missions up to 39, and a player at 50 would
// see 50 too.
bool UIFavorite::listed(int showlevel, int nowLv) {
    return showlevel < nowLv || (showlevel == nowLv && nowLv >= globalData::MaxLevel);
}

void UIFavorite::awake() {
    inst = this;
    // The instance test keeps a gallery that has been replaced from reacting to the event.
    GameEvents::levelSeen.connect(this, [this](const LevelSeen& e) {
        if (inst == this && e.groupSeen) ClearNewTypeIcon(e.type);
    });
}

void UIFavorite::onDestroy() {
    if (inst == this) inst = nullptr;
}

bool UIFavorite::shown() const { return gameObject()->activeInHierarchy(); }

void UIFavorite::bind() {
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    listView = partOf<eng::ui::ListView>(root, "scrollViewVRect");
    scrollViewVRect = objOf(root, "scrollViewVRect");
    scrollContent = objOf(root, "scrollContent");
    uiClassDefault = objOf(root, "uiClassDefault");
    favListTfm = objOf(root, "favListTfm");
    tfmVox = objOf(root, "tfmVox");
    tfmVoxMask = objOf(root, "tfmVoxMask");
    btnVoxShowClose = partOf<eng::ui::Button>(root, "btnVoxShowClose");
    btnVoxShowRetry = partOf<eng::ui::Button>(root, "btnVoxShowRetry");
    btnVoxShowNext = partOf<eng::ui::Button>(root, "btnVoxShowNext");
    btnVoxShowPrevious = partOf<eng::ui::Button>(root, "btnVoxShowPrevious");
    leftImage = objOf(root, "leftImage");
    rightImage = objOf(root, "rightImage");
    txtTitle = partOf<eng::ui::Text>(root, "txtTitle");
    txtNone = partOf<eng::ui::Text>(root, "txtNone");
    // The model view's parts are looked up in the view: tiles have parts of the same names.
    eng::GameObject* view = tfmVox.get() ? tfmVox.get() : root;
    txtLast = partOf<eng::ui::Text>(view, "txtLast");
    txtNext = partOf<eng::ui::Text>(view, "txtNext");
    txtRetry = partOf<eng::ui::Text>(view, "txtRetry");
    btnVoxShowScore = partOf<eng::ui::Text>(view, "btnVoxShowScore");
    tModelName = partOf<eng::ui::Text>(view, "tModelName");
    tTextTime = partOf<eng::ui::Text>(view, "tTextTime");
    tTextKuaiShu = partOf<eng::ui::Text>(view, "tTextKuaiShu");
    tModelDesc = partOf<eng::ui::Text>(view, "tModelDesc");
    mPingJi = partOf<eng::ui::Image>(view, "mPingJi");
    matGray = eng::ui::greyMaterial();
    myModelsBar = objOf(root, "myModelsBar");
    btnAddModel = partOf<eng::ui::Button>(root, "btnAddModel");
    txtAddModel = partOf<eng::ui::Text>(root, "txtAddModel");
    txtMyModelsInfo = partOf<eng::ui::Text>(root, "txtMyModelsInfo");
    btnVoxShowDelete = partOf<eng::ui::Button>(view, "btnVoxShowDelete");
    txtDelete = partOf<eng::ui::Text>(view, "txtDelete");
    btnVoxShowRename = partOf<eng::ui::Button>(view, "btnVoxShowRename");
    txtRename = partOf<eng::ui::Text>(view, "txtRename");
    renameField = partOf<eng::ui::InputField>(view, "renameField");
    if (eng::ui::InputField* f = renameField.get()) {
        f->characterLimit = static_cast<int>(PlayerModels::kMaxNameChars);
        f->onSubmit.push_back([this](const std::string& name) { renameModel(showIdx, name); });
        f->onCancel.push_back([this] { closeRename(); });
    }

    auto wire = [](const eng::Ref<eng::ui::Button>& b, std::function<void()> f) {
        if (b) b->addListener(std::move(f));
    };
    // While a name is typed, the close button leaves the name as it was and the view open.
    wire(btnVoxShowClose, [this] { renaming() ? closeRename() : onVoxUIClose(true); });
    wire(btnVoxShowRename, [this] { onRenameModel(); });
    wire(btnVoxShowRetry, [this] { onVoxUIRetry(); });
    wire(btnVoxShowNext, [this] { onVoxShowNext(); });
    wire(btnVoxShowPrevious, [this] { onVoxShowPrevious(); });
    wire(btnAddModel, [this] { onAddModel(); });
    wire(btnVoxShowDelete, [this] { onDeleteModel(); });
    for (auto [part, dir] : {std::pair{leftImage.get(), 1}, std::pair{rightImage.get(), -1}}) {
        if (!part) continue;
        auto* l = eng::ui::EventTriggerListener::Get(part);
        l->onDown = [this, dir = dir](eng::GameObject*) { rotStat = dir; };
        l->onUp = [this](eng::GameObject*) { rotStat = 0; };
        l->onExit = [this](eng::GameObject*) { rotStat = 0; };
    }
}

void UIFavorite::start() {
    bind();
    setText(txtTitle, Language::GetLang(1116));
    setText(txtNone, Language::GetLang(1128));
    setText(txtLast, Language::GetLang(1401));
    setText(txtNext, Language::GetLang(1402));
    setText(txtRetry, Language::GetLang(1403));
    setText(txtAddModel, Language::GetLang(3901));
    setText(txtDelete, Language::GetLang(3914));
    setText(txtRename, Language::GetLang(3918));
}

void UIFavorite::InitUIFavorite(NetLiving* net) {
    bind();
    inited = false;
    (void)net;
    if (GalleryHost::opened) GalleryHost::opened();
    gameObject()->setActive(true);
    if (!initGrid && listView) {
        initGrid = true;
        listView->init(0, [this](eng::ui::ListView& l, int i) { return OnGetItemByIndex(l, i); });
    }
    initFavorite();
    gameRoot::playUiSound("uiopen");
}

void UIFavorite::initFavorite() {
    NetLiving* p = player();
    const ConfigTables* t = tables();
    if (!p || !t) return;
    listLoading.clear();
    favTypeDataList.clear();
    std::map<int, int> counter;
    for (const auto& [id, row] : t->levelXMLDict) {
        counter.try_emplace(row.type, 0);
        std::vector<FavoriteSortData>& list = favTypeDataList[row.type];
        if (!listed(row.showlevel, p->userData.nowLv)) continue;
        counter[row.type] += 1;
        list.push_back({row.id, row.showid, row.showlevel, row.locklevel > 0 ? 1 : 0});
    }
    // It opens on the class of the newest model won since it last opened, so a fresh model is
    // the first thing seen; otherwise the player's last tab holds.
    int newest = 0, newestShow = -1;
    for (const auto& [id, row] : t->levelXMLDict)
        if (row.type >= 1 && row.type < PlayerModels::kType && storedScore(*p, id) > 0 && row.showid > newestShow)
            newest = id, newestShow = row.showid;
    if (newest != 0 && newest != newestSeen) {
        const int k = t->levelXMLDict.tryGet(newest)->type;
        if (defaultClassSave == defaultClass) defaultClassSave = k;
        defaultClass = k;
    }
    newestSeen = newest;
    // Opening on a class with nothing played yet would hide the models the player has: the
    // first class that has some is shown instead.
    if (counter[defaultClass] == 0 && defaultClass != PlayerModels::kType)
        for (const auto& [k, n] : counter)
            if (n > 0 && t->levelTypeDict.tryGet(k)) {
                if (defaultClassSave == defaultClass) defaultClassSave = k;
                defaultClass = k;
                break;
            }
    eng::GameObject* tmpl = uiClassDefault.get();
    auto* tmplRt = tmpl ? eng::ui::RectTransform::of(tmpl) : nullptr;
    float tabStep = tmplRt ? tmplRt->size().x + 10.0f : 180.0f;
    // When the strip scrolls, its visible width holds whole tabs and half of the next: a strip
    // that ends on a tab's edge hides that there is more to scroll to.
    if (tmplRt && tmpl->transform.parent() && tmpl->transform.parent()->parent()) {
        int classes = 0;
        for (int k = 1; k <= 9; ++k) classes += t->levelTypeDict.tryGet(k) ? 1 : 0;
        classes += 1;  // my models
        const float view = eng::ui::parentRectOf(tmpl->transform.parent()->gameObject()).size().x;
        const float inner = view - 2.0f * tmplRt->anchoredPosition().x + 10.0f;
        if (inner > 0.0f && static_cast<float>(classes) * tabStep > inner + 0.5f) {
            const int whole = std::max(1, static_cast<int>(std::floor(inner / tabStep - 0.5f)));
            tabStep = inner / (static_cast<float>(whole) + 0.5f);
        }
    }
    int tabs = 0;
    for (int k = 1; k <= PlayerModels::kType; ++k) {
        const std::vector<int>* levels = t->levelTypeDict.tryGet(k);
        // The player's own tab is there before the first model and counts up to the most kept.
        static const std::vector<int> none;
        if (k == PlayerModels::kType && !levels) levels = &none;
        if (!levels) continue;
        eng::Ref<FavoriteToggleChange>& tab = favoriteClassDict[k];
        if (!tab && tmpl) {
            eng::GameObject* go = eng::ui::Prefab::clone(tmpl, tmpl->transform.parent());
            if (go) {
                go->name = "type_" + std::to_string(k);
                if (auto* rt = eng::ui::RectTransform::of(go); rt && tmplRt)
                    rt->setAnchoredPosition({tmplRt->anchoredPosition().x + tabStep * static_cast<float>(tabs),
                                             tmplRt->anchoredPosition().y});
                go->setActive(true);
                tab = eng::Ref<FavoriteToggleChange>(go->getComponent<FavoriteToggleChange>());
            }
        }
        ++tabs;
        if (FavoriteToggleChange* tc = tab.get())
            tc->initFavoriteToggle(k, Language::GetLang(kClassNameText + k), counter[k],
                                   k == PlayerModels::kType ? PlayerModels::kMaxModels : static_cast<int>(levels->size()),
                                   k == defaultClass);
    }
    // The strip scrolls sideways when the tabs are wider than the screen.
    if (tmpl && tmplRt)
        if (auto* content = eng::ui::RectTransform::of(tmpl->transform.parent()->gameObject()))
            content->setSize({2.0f * tmplRt->anchoredPosition().x + tabStep * static_cast<float>(tabs), content->size().y});
    if (FavoriteToggleChange* tc = favoriteClassDict.count(defaultClassSave) ? favoriteClassDict[defaultClassSave].get() : nullptr) {
        if (tc->m_Toggle) tc->m_Toggle->setIsOnWithoutNotify(true), tc->applyLook();
        // The chosen tab is scrolled into the strip (the last one, "My models", starts outside it).
        auto* rt = eng::ui::RectTransform::of(tc->gameObject());
        eng::GameObject* strip = tmpl ? tmpl->transform.parent()->gameObject() : nullptr;
        auto* content = strip ? eng::ui::RectTransform::of(strip) : nullptr;
        if (rt && content && strip->transform.parent()) {
            const float view = eng::ui::parentRectOf(strip).size().x;
            const float right = rt->anchoredPosition().x + rt->size().x + 10.0f;
            const float x = content->anchoredPosition().x;
            // By whole tabs, so the chosen one is shown whole.
            const float first = tmplRt ? tmplRt->anchoredPosition().x : 20.0f;
            const int index = static_cast<int>(std::lround((rt->anchoredPosition().x - first) / tabStep));
            const int whole = std::max(1, static_cast<int>(std::floor((view - 2.0f * first + 10.0f) / tabStep + 0.01f)));
            if (right + x > view || rt->anchoredPosition().x + x < 0.0f)
                content->setAnchoredPosition({-static_cast<float>(std::max(0, index - whole + 1)) * tabStep, content->anchoredPosition().y});
        }
    }
    inited = true;
    showFavoriteTypeList(defaultClass);
}

void UIFavorite::onTabChanged(FavoriteToggleChange& tab, bool on) {
    if (!inited) return;
    // The tab being left reports off; only the one switched on picks the list.
    if (!on) return;
    defaultClass = tab.favType;
    showFavoriteTypeList(tab.favType);
}

void UIFavorite::showFavoriteTypeList(int type) {
    if (!shown()) return;
    NetLiving* p = player();
    if (!p) return;
    isloading = false;
    listLoading.clear();
    nowType = type;
    std::vector<FavoriteSortData>& list = favTypeDataList[type];
    std::stable_sort(list.begin(), list.end(), CFSort());
    allShowData.clear();
    szNowTabList.clear();
    for (const FavoriteSortData& d : list) {
        allShowData.push_back(d.idx);
        if (storedScore(*p, d.idx) > 0) szNowTabList.push_back(d.idx);
    }
    oneNowList.clear();
    const bool browse = szNowTabList.size() >= 2;
    setShown(btnVoxShowNext, browse);
    setShown(btnVoxShowPrevious, browse);
    mListItemTotalCount = static_cast<int>(allShowData.size());
    const bool mine = type == PlayerModels::kType;
    setText(txtNone, Language::GetLang(mine ? 3904 : 1128));
    setShown(txtNone, mListItemTotalCount == 0);
    showMyModelsBar(mine);
    if (eng::ui::ListView* lv = listView.get()) {
        lv->setItemCount((mListItemTotalCount + 1) / 2, type != defaultClassSave);
        lv->refreshAllShown();
    }
    if (eng::GameObject* c = scrollContent.get())
        if (auto* rt = eng::ui::RectTransform::of(c))
            rt->setAnchoredPosition({rt->anchoredPosition().x, type == defaultClassSave ? defaultClassTop : 0.0f});
}

// Fills row index with positions 2 * index and 2 * index + 1, so row 3 holds tiles 6 and 7. A row
// may have shown other levels before, so each part that depends on the level is set in both
// directions, shown as well as hidden. Without a player or tables the row is returned unfilled.
eng::GameObject* UIFavorite::OnGetItemByIndex(eng::ui::ListView& list, int index) {
    if (index < 0) return nullptr;
    NetLiving* p = player();
    const ConfigTables* t = tables();
    eng::GameObject* row = list.newItem("groupDefault");
    if (!row || !p || !t) return row;
    row->name = "row_" + std::to_string(index);
    // A row spans the list, so its two tiles sit at the same share of any screen width.
    if (auto* rt = eng::ui::RectTransform::of(row))
        if (eng::GameObject* c = scrollContent.get())
            if (auto* crt = eng::ui::RectTransform::of(c)) rt->setSize({crt->rect().size().x, rt->size().y});
    UIFavoriteGroup* group = row->getComponent<UIFavoriteGroup>();
    if (!group) return row;
    group->bind();
    for (int slot = 0; slot < 2 && slot < static_cast<int>(group->mItemList.size()); ++slot) {
        UIFavoriteOne* one = group->mItemList[static_cast<size_t>(slot)].get();
        if (!one) continue;
        const int pos = 2 * index + slot;
        // An odd count leaves the last row's second slot empty. It is hidden here, and shown again
        // above a later fill if the row is reused.
        if (pos >= mListItemTotalCount) {
            one->gameObject()->setActive(false);
            continue;
        }
        one->gameObject()->setActive(true);
        one->bind();
        one->gameObject()->name = "tile_" + std::to_string(pos);
        const int id = allShowData[static_cast<size_t>(pos)];
        const levelXML* xml = t->levelXMLDict.tryGet(id);
        if (!xml) continue;
        // Both tests are needed: idx changes as soon as the tile is assigned, pictureOf only once
        // the picture has loaded.
        const bool sameTile = one->idx == id && one->pictureOf == id;
        one->idx = id;
        one->xml = xml;
        one->type = nowType;
        setText(one->tModelName, xml->modelname);
        // Hidden until the right picture arrives, or the tile would show another level's.
        if (!sameTile && one->imgHead) one->imgHead->setEnabled(false);
        one->locklevel = xml->locklevel > 0 ? xml->locklevel : 0;
        const LevelData* d = p->userData.scoreDicts.tryGet(id);
        one->hidebuy = d && d->locklevelbuy == 1 ? 1 : 0;
        eng::Ref<UIFavoriteOne> ref(one);
        // Tiles are refilled while scrolling, so each is entered once; onVoxUIClose and unLockBack
        // go through this list.
        if (std::find(oneNowList.begin(), oneNowList.end(), ref) == oneNowList.end()) oneNowList.push_back(ref);
        if (!sameTile) listLoading.push_back(ref);
        one->InitFavoriteOne(p->haveNew(nowType, id));
        const std::string grade = p->GetLevelGrade(id, false);
        if (!grade.empty()) {
            if (one->tPingJi) {
                one->tPingJi->setSprite(eng::ui::loadSprite("images/comm/" + grade));
                one->tPingJi->gameObject()->setActive(true);
            }
            setShown(one->hidTxt, false);
        } else {
            setShown(one->tPingJi, false);
            setShown(one->hidTxt, true);
        }
    }
    // One loader works off the whole queue; tiles added while it runs are picked up by its loop.
    if (!isloading && !listLoading.empty()) startSequence(loadPictures());
    return row;
}

eng::Seq UIFavorite::loadPictures() {
    isloading = true;
    co_await eng::NextFrame();
    while (isloading && !listLoading.empty()) {
        eng::Ref<UIFavoriteOne> ref = listLoading.front();
        UIFavoriteOne* one = ref.get();
        if (!one || !one->xml) {
            listLoading.erase(listLoading.begin());
            continue;
        }
        const int id = one->idx;
        const std::string url = eng::Paths::dataUrl() + "/pic/" + one->xml->scene + ".png";
        eng::FetchResult r;
        co_await CaptureStillImage::LoadPicture(url, CaptureStillImage::ShownSize(one->imgHead.get()), r);
        if (!isloading) co_return;
        one = ref.get();
        if (!listLoading.empty() && listLoading.front() == ref) listLoading.erase(listLoading.begin());
        // The tile may have been handed to another level while its picture was read.
        if (!one || one->idx != id) continue;
        if (!r.ok) {
            eng::Log::warning(r.error + "," + url);
            continue;
        }
        if (eng::ui::RawImage* img = one->imgHead.get()) {
            img->texture = eng::ui::makePlaceholderTexture();
            if (eng::ui::loadImageInto(*img->texture, r.bytes)) {
                img->setEnabled(true);
                one->pictureOf = id;
            } else {
                eng::Log::warning("bad picture," + url);
            }
        }
        co_await eng::NextFrame();
    }
    isloading = false;
}

// Created on first use and then kept. It takes its material and layer from the level's own model
// if there is one, and stays inactive until showOne needs it.
MVVoxModel* UIFavorite::showcase() {
    if (MVVoxModel* m = voxModel.get()) return m;
    eng::Transform* parent = gameRoot::inst && gameRoot::inst->game ? &gameRoot::inst->game->transform : nullptr;
    eng::GameObject* go = eng::GameObject::create("FavoriteShowcase", parent);
    auto* m = go->addComponent<MVVoxModel>();
    m->justShow = true;
    if (MVVoxModel* main = levelController()) {
        m->voxMaterialJustShow = main->voxMaterialJustShow;
        m->defaultLayer = main->defaultLayer;
    }
    m->hero = player();
    m->scaleRot = eng::Ref<eng::Component>(go->addComponent<ScaleAndRotate>());
    go->setActive(false);
    voxModel = eng::Ref<MVVoxModel>(m);
    return m;
}

void UIFavorite::showOne(int idx) {
    NetLiving* p = player();
    const ConfigTables* t = tables();
    const levelXML* xml = t ? t->levelXMLDict.tryGet(idx) : nullptr;
    // A player's own model opens before it is played: its view holds play and delete.
    const bool mine = PlayerModels::find(idx) != nullptr;
    if (!p || !xml || (storedScore(*p, idx) <= 0 && !(mine && p->userData.scoreDicts.tryGet(idx)))) return;
    const LevelData& d = *p->userData.scoreDicts.tryGet(idx);
    inited = false;
    p->newShowVox(defaultClass, idx);
    defaultClassSave = defaultClass;
    if (eng::GameObject* c = scrollContent.get())
        if (auto* rt = eng::ui::RectTransform::of(c)) defaultClassTop = rt->anchoredPosition().y;
    showIdx = idx;

    MVVoxModel* show = showcase();
    setShown(tfmVox, true);
    setShown(tfmVoxMask, true);
    show->gameObject()->setActive(true);
    show->sizePerVox = xml->scale > 0.0f ? xml->scale : 1.0f;
    show->LoadVOXFile(xml->scene, false);
    rot = glm::vec3(0.0f);
    show->transform().setLocalEulerAngles(rot);

    setText(btnVoxShowScore, Language::GetLang(1106, {d.score}));
    setText(tTextTime, Language::GetLang(2501, {Fun::showMS(d.usetime)}));
    // A model not played yet has no best or time to show, and is played, not played again.
    const bool played = d.score > 0 || d.usetime > 0;
    setShown(btnVoxShowScore, played);
    setShown(tTextTime, played);
    setText(txtRetry, Language::GetLang(played ? 1403 : 3920));
    // Alone on its line, the cube count stands in the middle.
    if (auto* rt = tTextKuaiShu ? eng::ui::RectTransform::of(tTextKuaiShu->gameObject()) : nullptr) {
        if (!cubesPlaced_) cubesX_ = rt->anchoredPosition().x, cubesPlaced_ = true;
        rt->setAnchoredPosition({played ? cubesX_ : 0.0f, rt->anchoredPosition().y});
    }
    if (eng::GameObject* b = btnVoxShowRetry ? btnVoxShowRetry->gameObject() : nullptr)
        if (auto icon = partOf<eng::ui::Image>(b, "icon"))
            icon->setSprite(played ? "images/comm/main/retry" : "images/comm/main/play");
    setText(tTextKuaiShu, Language::GetLang(2502, {xml->cubesum}));
    setText(tModelDesc, xml->desc);
    setText(tModelName, xml->modelname);
    const std::string grade = p->GetLevelGrade(idx, false);
    if (mPingJi) {
        if (!grade.empty()) mPingJi->setSprite(eng::ui::loadSprite("images/comm/" + grade));
        mPingJi->gameObject()->setActive(!grade.empty());
    }
    setShown(btnVoxShowDelete, mine);
    setShown(btnVoxShowRename, mine);
    closeRename();

    if (MVVoxModel* main = levelController()) {
        main->lastFailStat = LevelEndReason::Gallery;
        main->VisableShooter(false);
    }
    if (GalleryHost::camera) GalleryHost::camera(true);
    if (auto* sr = show->getComponent<ScaleAndRotate>()) sr->resetSize();
    p->favShow(idx);
    if (!p->taiziList.empty())
        if (eng::GameObject* plat = p->taiziList.front().get()) {
            show->plat = eng::Ref<CPlatform>(plat->getComponent<CPlatform>());
            show->transform().setPosition(plat->transform.position());
            // No line of fire in the showcase.
            if (CPlatform* cp = show->plat.get(); cp && cp->targetWall) cp->targetWall->setActive(false);
        }

    setShown(favListTfm, false);
    for (auto& [k, tab] : favoriteClassDict)
        if (FavoriteToggleChange* tc = tab.get())
            if (tc->m_Toggle) tc->m_Toggle->setIsOnWithoutNotify(false), tc->applyLook();
    defaultClass = defaultClassSave;
    p->OnAddUserActionSorce(10, "selectvoxmodel", 11);
    CAnalytics::analyticFristAction(p, "FirstFavoriteModel");
    CAnalytics::analyticClickEvent("click_voxmodel", p->userData.nowLv);
}

// Starts a level straight from its tile, without the model view. showIdx has to be set first,
// because onVoxUIRetry takes the level from it.
void UIFavorite::doOne(int idx) {
    NetLiving* p = player();
    if (!p) return;
    showIdx = idx;
    if (MVVoxModel* show = voxModel.get())
        if (auto* sr = show->getComponent<ScaleAndRotate>()) sr->resetSize();
    p->favShow(idx);
    onVoxUIRetry();
}

void UIFavorite::onVoxUIRetry() {
    NetLiving* p = player();
    if (!p || showIdx <= 0 || !p->userData.scoreDicts.tryGet(showIdx)) return;
    const int idx = showIdx;
    defaultClassSave = defaultClass;
    onVoxUIClose(false);
    inited = false;
    onClose();
    if (GalleryHost::closeMain) GalleryHost::closeMain();
    p->MissionBegin(5, idx);
    p->OnAddUserActionSorce(25, "voxui_retry", 9);
    CAnalytics::analyticFristAction(p, "FirstFavoriteRestart");
}

void UIFavorite::onVoxUIClose(bool byButton) {
    NetLiving* p = player();
    closeRename();
    showIdx = -1;
    if (MVVoxModel* show = voxModel.get()) {
        show->clearModel();
        if (CPlatform* plat = show->plat.get()) plat->showQuestion(true);
        show->gameObject()->setActive(false);
    }
    if (MVVoxModel* main = levelController()) main->VisableShooter(true);
    setShown(tfmVox, false);
    setShown(tfmVoxMask, false);
    setShown(favListTfm, true);
    if (byButton)
        if (GalleryHost::camera) GalleryHost::camera(false);
    inited = true;
    if (FavoriteToggleChange* tc = favoriteClassDict.count(defaultClassSave) ? favoriteClassDict[defaultClassSave].get() : nullptr)
        if (tc->m_Toggle) {
            if (tc->m_Toggle->isOn()) showFavoriteTypeList(tc->favType);
            else tc->m_Toggle->setIsOn(true);
        }
    defaultClassTop = 0.0f;
    if (p)
        for (const auto& ref : oneNowList)
            if (UIFavoriteOne* one = ref.get()) {
                const LevelData* d = p->userData.scoreDicts.tryGet(one->idx);
                if (!d || d->isnew == 0) setShown(one->newIcon, false);
            }
    if (byButton) CAnalytics::analyticFristAction(p, "FirstFavoriteBack");
}

void UIFavorite::onVoxShowNext() {
    if (szNowTabList.empty()) return;
    auto it = std::find(szNowTabList.begin(), szNowTabList.end(), showIdx);
    // Wraps round, and starts at the first level if showIdx is not in the list: with 7, 4, 9 the
    // level after 9 is 7. The test for a missing entry comes first, since the end must not be
    // incremented.
    if (it == szNowTabList.end() || ++it == szNowTabList.end()) it = szNowTabList.begin();
    showOne(*it);
}

void UIFavorite::onVoxShowPrevious() {
    if (szNowTabList.empty()) return;
    auto it = std::find(szNowTabList.begin(), szNowTabList.end(), showIdx);
    // Moving to the end makes the step back below land on the last level, both from the first one
    // and from an index not in the list: with 7, 4, 9 the level before 7 is 9.
    if (it == szNowTabList.end() || it == szNowTabList.begin()) it = szNowTabList.end();
    showOne(*(it - 1));
}

void UIFavorite::unLock(int idx) {
    // Carries the level over to unLockBack, which may run much later, once the ad reports its
    // result.
    adIdx = idx;
    if (globalData::adShow)
        RequestRewardVideo(RewardType::FavoriteUnlock, [this](int r) { unLockBack(r == static_cast<int>(RewardResult::Watched)); });
    else
        unLockBack(true);
}

void UIFavorite::unLockBack(bool ad) {
    NetLiving* p = player();
    const ConfigTables* t = tables();
    // Any result other than a watched ad ends here, before the record is touched, so the level
    // stays locked.
    if (!ad || adIdx == 0 || !p || !t) return;
    const int id = adIdx;
    p->updateBuyLock(id);
    if (const levelXML* xml = t->levelXMLDict.tryGet(id)) p->newShowVox(xml->type, id);
    // The level starts only if one of the current tiles holds it; otherwise it is just unlocked.
    for (const auto& ref : oneNowList)
        if (UIFavoriteOne* one = ref.get(); one && one->idx == id) {
            one->hidebuy = 1;
            doOne(id);
            // doOne can rebuild oneNowList by way of onVoxUIClose, which invalidates this loop's
            // iterators, so the loop has to end here.
            break;
        }
    adIdx = 0;
}

void UIFavorite::ClearNewTypeIcon(int type) {
    // The event may name a class that has no tab; find avoids adding an empty entry for it.
    auto it = favoriteClassDict.find(type);
    if (it != favoriteClassDict.end())
        if (FavoriteToggleChange* tc = it->second.get()) tc->newIconClear();
}

// onClose leaves inited alone, so it is cleared here to keep later toggle changes from reaching
// the list.
void UIFavorite::onCloseCheck() {
    inited = false;
    onClose();
}

void UIFavorite::onClose() {
    defaultClassSave = defaultClass;
    isloading = false;
    listLoading.clear();
    gameRoot::playUiSound("uiclose");
    if (GalleryHost::closed) GalleryHost::closed();
    gameObject()->setActive(false);
    for (auto& [k, tab] : favoriteClassDict)
        if (FavoriteToggleChange* tc = tab.get())
            if (tc->m_Toggle) tc->m_Toggle->setIsOnWithoutNotify(false), tc->applyLook();
    defaultClass = defaultClassSave;
}

void UIFavorite::update() {
    std::string chosen;
    if (eng::FilePicker::take(chosen)) AddModelFile(chosen);
    if (rotStat == 0) return;
    if (MVVoxModel* show = voxModel.get()) {
        rot = show->transform().localEulerAngles();
        rot.y += 2.0f * static_cast<float>(rotStat);
        show->transform().setLocalEulerAngles(rot);
    }
}

void UIFavorite::showMyModelsBar(bool on) {
    setShown(myModelsBar, on);
    // The list ends above the bar, so its last row is not under it.
    if (eng::GameObject* list = scrollViewVRect.get())
        if (auto* rt = eng::ui::RectTransform::of(list)) {
            if (!listPlaced_) listSize_ = rt->size().y, listPos_ = rt->anchoredPosition().y, listPlaced_ = true;
            auto* barRt = myModelsBar ? eng::ui::RectTransform::of(myModelsBar.get()) : nullptr;
            const float bar = on && barRt ? barRt->size().y : 0.0f;
            rt->setSize({rt->size().x, listSize_ - bar});
            rt->setAnchoredPosition({rt->anchoredPosition().x, listPos_ + 0.5f * bar});
        }
    if (!on) return;
    const size_t used = PlayerModels::bytesUsed();
    char size[32];
    if (used >= 1000000)
        std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(used) / 1e6);
    else
        std::snprintf(size, sizeof size, "%d KB", static_cast<int>((used + 999) / 1000));
    std::string info =
        Language::GetLang(3903, {static_cast<int>(PlayerModels::entries().size()), PlayerModels::kMaxModels, std::string(size)});
    // Says what adds a model here: the add button wherever a chooser opens, dropping only where
    // a file can be dropped (a touch screen cannot).
    const bool chooser = eng::FilePicker::available(), drop = eng::FilePicker::dropsFiles();
    const int how = chooser ? (drop ? 3921 : 3922) : (drop ? 3902 : 0);
    if (how) info = Language::GetLang(how) + "\n" + info;
    setText(txtMyModelsInfo, info);
}

void UIFavorite::onAddModel() {
    if (eng::FilePicker::available()) {
        eng::FilePicker::open(Language::GetLang(3901), "*.vox *.VOX");
        return;
    }
    Fun::Msg(Language::GetLang(3902));
}

void UIFavorite::showRefusal(PlayerModels::AddError e) {
    using E = PlayerModels::AddError;
    int text = 3908;
    switch (e) {
        case E::NotVox: text = 3907; break;
        case E::Damaged: text = 3908; break;
        case E::OverLimits: text = 3909; break;
        case E::Empty: text = 3910; break;
        case E::OverBudget: text = 3911; break;
        case E::Full: text = 3912; break;
        case E::StoreFailed:
        case E::NoLevel: text = 3913; break;
        case E::None: return;
    }
    const std::string message = text == 3912 ? Language::GetLang(text, {PlayerModels::kMaxModels}) : Language::GetLang(text);
    if (!GalleryHost::ask || !GalleryHost::ask(Language::GetLang(3906), message, Language::GetLang(3916), nullptr, ""))
        Fun::Msg(message);
}

PlayerModels::AddResult UIFavorite::AddModelFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > PlayerModels::kMaxFileBytes) {
        PlayerModels::AddResult r;
        r.error = PlayerModels::AddError::OverLimits;
        r.why = "larger than a MagicaVoxel file can be";
        showRefusal(r.error);
        return r;
    }
    std::string bytes;
    if (ec || !eng::readWholeFile(path, bytes)) {
        PlayerModels::AddResult r;
        r.error = PlayerModels::AddError::Damaged;
        r.why = "cannot read " + path;
        eng::Log::info("[MyModels] " + r.why);
        showRefusal(r.error);
        return r;
    }
    return AddModel(path, bytes);
}

PlayerModels::AddResult UIFavorite::AddModel(const std::string& fileName, std::string_view bytes) {
    gameRoot* root = gameRoot::inst;
    NetLiving* p = player();
    PlayerModels::AddResult r;
    if (!root || !p || !root->loadFinished) {
        r.error = PlayerModels::AddError::NoLevel;
        r.why = "the game has not loaded yet";
        return r;
    }
    r = PlayerModels::add(fileName, bytes, *root, p->userData);
    if (r.error != PlayerModels::AddError::None) {
        showRefusal(r.error);
        return r;
    }
    root->saveData();
    Fun::Msg(Language::GetLang(3905, {r.name}));
    if (UIFavorite* fav = inst; fav && fav->shown() && fav->showIdx <= 0) {
        fav->defaultClass = fav->defaultClassSave = PlayerModels::kType;
        fav->initFavorite();
    }
    return r;
}

void UIFavorite::onDeleteModel() {
    const PlayerModels::Entry* e = PlayerModels::find(showIdx);
    if (!e) return;
    const int level = showIdx;
    eng::Ref<UIFavorite> self(this);
    const bool asked = GalleryHost::ask &&
                       GalleryHost::ask(Language::GetLang(3914), Language::GetLang(3915, {e->name}), Language::GetLang(3914),
                                        [self, level] {
                                            if (UIFavorite* fav = self.get()) fav->deleteModel(level);
                                        },
                                        Language::GetLang(3917));
    if (!asked) deleteModel(level);
}

bool UIFavorite::deleteModel(int level) {
    gameRoot* root = gameRoot::inst;
    NetLiving* p = player();
    if (!root || !p || !PlayerModels::remove(level, *root, p->userData)) return false;
    root->saveData();
    if (showIdx == level) onVoxUIClose(true);
    defaultClass = defaultClassSave = PlayerModels::kType;
    if (shown()) initFavorite();
    return true;
}

bool UIFavorite::renaming() const { return renameField && renameField->gameObject()->activeSelf(); }

void UIFavorite::onRenameModel() {
    eng::ui::InputField* f = renameField.get();
    const PlayerModels::Entry* e = PlayerModels::find(showIdx);
    if (!f || !e) return;
    if (renaming()) {
        renameModel(showIdx, f->text());
        return;
    }
    setShown(tModelName, false);
    f->gameObject()->setActive(true);
    f->setText(e->name);
    f->focus();
    showRenameButton(true);
}

// The pencil button reads "OK" (text centred, no pencil) while the field is open.
void UIFavorite::showRenameButton(bool confirming) {
    setText(txtRename, Language::GetLang(confirming ? 3916 : 3918));
    eng::GameObject* button = btnVoxShowRename ? btnVoxShowRename->gameObject() : nullptr;
    if (eng::GameObject* pencil = button ? eng::ui::findPart(button, "pencil") : nullptr) pencil->setActive(!confirming);
    if (auto* rt = txtRename ? eng::ui::RectTransform::of(txtRename->gameObject()) : nullptr) {
        if (!renameTextX_) renameTextX_ = rt->anchoredPosition().x;
        rt->setAnchoredPosition({confirming ? 0.0f : *renameTextX_, rt->anchoredPosition().y});
    }
}

void UIFavorite::closeRename() {
    if (eng::ui::InputField* f = renameField.get()) f->gameObject()->setActive(false);  // gives the keyboard back
    setShown(tModelName, true);
    showRenameButton(false);
}

bool UIFavorite::renameModel(int level, const std::string& name) {
    gameRoot* root = gameRoot::inst;
    const bool empty = PlayerModels::typedName(name).empty();
    const bool done = root && !empty && PlayerModels::rename(level, name, *root);
    closeRename();
    if (!done) {
        Fun::Msg(Language::GetLang(empty ? 3919 : 3913));
        return false;
    }
    const PlayerModels::Entry* e = PlayerModels::find(level);
    if (e && showIdx == level) setText(tModelName, e->name);
    for (const auto& ref : oneNowList)
        if (UIFavoriteOne* one = ref.get(); one && e && one->idx == level) setText(one->tModelName, e->name);
    return true;
}

void UIFavorite::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIFavorite", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIFavorite>();
    });
}
