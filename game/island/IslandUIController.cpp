// The island screen's panels and lists (see IslandUIController.h). It asks the controller for
// changes; it must not edit the board itself.
#include "game/island/IslandUIController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/Sprites.h"
#include "game/data/Fun.h"
#include "game/data/Language.h"
#include "game/guide/CGuideClip.h"
#include "game/island/BottomRedidentOperationPanel.h"
#include "game/island/CandidateModelToggle.h"
#include "game/island/ChildModelOperationPanel.h"
#include "game/island/FingerGestureController.h"
#include "game/island/IslandController.h"
#include "game/island/ModelOperationPanel.h"
#include "game/screens/UIMain.h"
#include "game/shell/GameEvents.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "game/services/CaptureStillImage.h"

namespace {
using eng::ui::objOf;
using eng::ui::partOf;
// Column pitch of the candidate list. listPosSet() turns a column number into a scroll offset with
// it and layoutEntries() places columns by it, so both must keep using the same value.
constexpr float kEntryWidth = 210.0f;
// Anchored y of the list's sliding area when open and when closed. slideArea() tweens between
// them, and ResetUI() jumps straight to the hidden one.
constexpr float kAreaShownY = 300.0f, kAreaHiddenY = -600.0f;

// Takes the controller's hero first and the game root's player when there is no controller or it
// holds no hero. Can return null, so callers check.
NetLiving* player() {
    if (IslandController* c = IslandController::Instance; c && c->hero) return c->hero.get();
    return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}
// Tells whether the model may be picked from the list. islandList holds models the player has but
// has not placed: PlacingVoxelModel::OccupyArea() takes an index out of it on first placement, so
// placed models are not available here.
bool available(int idx) {
    NetLiving* h = player();
    if (!h) return false;
    const auto& l = h->userCom.islandList;
    return std::find(l.begin(), l.end(), idx) != l.end();
}
bool placed(int idx) {
    NetLiving* h = player();
    return h && h->userData.islandDict.contains(idx);
}
// Connects a named button to a controller method. A button missing from the tree is skipped
// without an error.
void wire(eng::GameObject* root, const char* name, void (IslandController::*handler)()) {
    if (auto b = partOf<eng::ui::Button>(root, name))
        b->addListener([handler] {
            // The controller is looked up at click time, not when wiring, so the buttons can be
            // wired before it exists and a click after it has gone does nothing.
            if (IslandController* c = IslandController::Instance) (c->*handler)();
        });
}
}  // namespace

void IslandUIController::bind() {
    // A second pass would add the listeners again and one click would run its handler twice.
    if (bound_) return;
    bound_ = true;
    Instance = this;
    eng::GameObject* root = gameObject();
    modelSelectingPanel = objOf(root, "modelSelectingPanel");
    // The panel's first child is taken as the area that slides, so the prefab must keep it in
    // front of its siblings.
    if (modelSelectingPanel && !modelSelectingPanel->children().empty()) {
        eng::GameObject* area = modelSelectingPanel->children().front().get();
        modelSelectingOperationArea = eng::ui::RectTransform::of(area);
        modelSelectingOperationAreaMask = objOf(area, "OperationAreaMask");
    }
    modelOperationPanel = partOf<ModelOperationPanel>(root, "ModelOperationPanel");
    bottomRedidentOperationPanel = partOf<BottomRedidentOperationPanel>(root, "BottomRedidentOperationPanel");
    modelSelectingScrollRect = partOf<eng::ui::ScrollRect>(root, "modelSelectingScrollRect");
    modelSelectingScrollRectContent = partOf<eng::ui::ToggleGroup>(root, "listContent");
    entryTemplate = objOf(root, "candidateEntry");
    listTitleText = partOf<eng::ui::Text>(root, "listTitleText");
    txtGetDiamond = partOf<eng::ui::Text>(root, "txtGetDiamond");
    islandDiamondNum = partOf<eng::ui::Text>(root, "islandDiamondNum");
    if (eng::GameObject* g = eng::ui::findPart(root, "getDimage")) getDimageRect = eng::ui::RectTransform::of(g);
    matGray = eng::ui::greyMaterial();

    wire(root, "btnAddModel", &IslandController::OnAddModelButtonClick);
    wire(root, "btnGetDiamond", &IslandController::OnAddDiamondButtonClick);
    wire(root, "btnHelp", &IslandController::OnHelpClick);
    wire(root, "btnCam", &IslandController::OnCamClick);
    // The child panels carry buttons of the same names, and a lookup by name yields a single
    // button. Searching child by child reaches the copy in each editing state's panel.
    if (ModelOperationPanel* p = modelOperationPanel.get())
        for (auto& ch : p->gameObject()->children()) {
            wire(ch.get(), "btnPlace", &IslandController::OnPlaceButtonClick);
            wire(ch.get(), "RotateButton", &IslandController::OnRotateButtonClick);
            wire(ch.get(), "btnCancel", &IslandController::OnCancelButtonClick);
            wire(ch.get(), "btnMove", &IslandController::OnTranslateButtonClick);
            wire(ch.get(), "btnDelete", &IslandController::OnDeleteButtonClick);
        }
    // Closing the list without a choice.
    if (auto b = partOf<eng::ui::Button>(root, "btnListClose"))
        b->addListener([this] {
            if (FingerGestureController* g = FingerGestureController::inst) g->SetGestureEnableState(true);
            ModelSelectingPanelExit();
        });
}

void IslandUIController::awake() {
    Instance = this;
    // A model the player obtains while the island is open joins the candidate list at once.
    GameEvents::islandModelGained.connect(this, [this](const IslandModelGained& e) {
        // The check keeps a screen that has been replaced from acting on the event.
        if (Instance == this) OpenOne(e.idx);
    });
}

void IslandUIController::start() {
    candidateModelToggleCreatedState = false;
    // Panel state 1 is the resting one with the resident panel shown. State 2 is left through
    // HideModelOperationPanel() and state 3 through the end of the list's slide, and both come
    // back to 1.
    SwitchPanelState(0, 1);
    SetBottomResidentOperationPanelActiveState(true);
    if (listTitleText) listTitleText->setText(Language::GetLang(1501));
    // The island's return button leaves through the controller (it reports the visit's end).
    if (eng::GameObject* back = eng::ui::findPart(gameObject(), "btnCommReturn"))
        eng::ui::EventTriggerListener::Get(back)->onClick = [](eng::GameObject*) {
            if (IslandController* c = IslandController::Instance) c->OnReturn();
        };
}

void IslandUIController::onDestroy() {
    // A newer screen may already have put itself in Instance; clearing it without the check would
    // cut that one off.
    if (Instance == this) Instance = nullptr;
}

void IslandUIController::SetBottomResidentOperationPanelActiveState(bool on) {
    if (bottomRedidentOperationPanel) bottomRedidentOperationPanel->gameObject()->setActive(on);
}

void IslandUIController::SetAddModelEnableState(bool on) {
    if (auto b = partOf<eng::ui::Button>(gameObject(), "btnAddModel")) b->setInteractable(on);
}

void IslandUIController::ShowModelOperationPanel(int stateIndex) {
    if (modelOperationPanel) modelOperationPanel->ActivateModelOperationPanel(stateIndex);
}

// Closes the model buttons. With switchPanelStateEnable false the panel state is left as it is,
// for the caller to change.
void IslandUIController::HideModelOperationPanel(bool switchPanelStateEnable) {
    if (modelOperationPanel && modelOperationPanel->GetModelOperationPanelEnableState())
        modelOperationPanel->InactivateModelOperationPanel();
    // Goes back to the resident panel only from state 2 entered from 1 or 3. The switch sets the
    // last state to 2, so a repeated call finds nothing to do.
    if (switchPanelStateEnable && currentPanelState == 2 && (lastPanelState == 1 || lastPanelState == 3)) {
        SetBottomResidentOperationPanelActiveState(true);
        SwitchPanelState(2, 1);
    }
}

void IslandUIController::UpdateModelOperationPanelInteractableState(bool on) {
    if (modelOperationPanel) modelOperationPanel->SetModelOperationPanelInteractableState(on);
}

void IslandUIController::UpdateRotateOperationEnableState(bool on) {
    if (modelOperationPanel) modelOperationPanel->SetRotateOperationEnableState(on);
}

bool IslandUIController::GetCurrentModelOperationPanelEnableState() const {
    return modelOperationPanel && modelOperationPanel->GetModelOperationPanelEnableState();
}

// The object carrying the toggle group is also the scrolled content, so its transform gives the
// scroll position. Null when the list was not found or has gone.
eng::ui::RectTransform* IslandUIController::listContent() const {
    return modelSelectingScrollRectContent ? eng::ui::RectTransform::of(modelSelectingScrollRectContent->gameObject())
                                           : nullptr;
}

// Slides the list's area to y and, with exitAfter, closes the panel at the end. The panel has to
// stay active until then, or the way out would not be seen.
eng::Seq IslandUIController::slideArea(float y, bool exitAfter) {
    eng::ui::RectTransform* area = modelSelectingOperationArea.get();
    if (!area) co_return;
    sliding_ = true;
    if (modelSelectingOperationAreaMask) modelSelectingOperationAreaMask->setActive(true);
    eng::tween::Tweens::anchorPos(area, glm::vec2(area->anchoredPosition().x, y), 0.3f)->setEase(eng::tween::Ease::OutSine);
    // Same length as the tween above; change the two together, or the mask and the panel switch
    // off before or after the area arrives.
    co_await eng::WaitSeconds(0.3);
    sliding_ = false;
    if (modelSelectingOperationAreaMask) modelSelectingOperationAreaMask->setActive(false);
    if (!exitAfter) co_return;
    if (modelSelectingPanel) modelSelectingPanel->setActive(false);
    // The state is read after the wait because it may have moved on during the slide, for example
    // when a chosen model puts the screen into another state. Then the resident panel stays as
    // that state left it.
    if (currentPanelState == 3 && lastPanelState == 1) {
        SetBottomResidentOperationPanelActiveState(true);
        SwitchPanelState(3, 1);
    }
}

// Opens the list. The first opening builds the entries over many frames; once they are complete,
// later openings reuse them and only set the scroll position, which listPosSet() must have
// computed before.
void IslandUIController::ModelSelectingPanelAppear() {
    if (modelSelectingPanel) modelSelectingPanel->setActive(true);
    startSequence(slideArea(kAreaShownY, false));
    listPosSet();
    if (candidateModelToggleCreatedState) {
        if (eng::ui::RectTransform* c = listContent()) c->setAnchoredPosition(aPosition2D);
    } else {
        startSequence(buildEntries());
    }
    CGuideClip::report(GuideEvent::ModelListShown);
}

void IslandUIController::ModelSelectingPanelExit() {
    if (FingerGestureController* g = FingerGestureController::inst) g->SetGestureEnableState(true);
    // Nothing slides when the panel is already closed, so calling this twice in a row after the
    // slide is harmless to the panel state.
    if (modelSelectingPanel && modelSelectingPanel->activeSelf()) startSequence(slideArea(kAreaHiddenY, true));
}

// Works out the scroll offset that brings the column of the first available model to the left
// edge. Placed models are not counted, as their entries are hidden. With five unplaced but
// unavailable models ahead, count is 5, the column is 5 / 2 = 2 and the offset is -420. Without an
// available model the list starts at 0.
void IslandUIController::listPosSet() {
    const ConfigTables* t = gameRoot::inst;
    aPosition2D = glm::vec2(0.0f);
    if (!t) return;
    int count = 0;
    for (int id : t->islandKeys) {
        if (placed(id)) continue;
        if (available(id)) {
            aPosition2D = glm::vec2(-static_cast<float>(count / 2) * kEntryWidth, 0.0f);
            return;
        }
        ++count;
    }
}

// Builds the entries one after another, waiting for each picture, so the list fills while it is
// already on screen. Anything that may be destroyed during a wait has to be looked up again after
// it.
eng::Seq IslandUIController::buildEntries() {
    modelList.clear();
    const ConfigTables* t = gameRoot::inst;
    if (!t || !entryTemplate || !listContent()) co_return;
    // A copy, because the loop runs across waits and must not depend on the table's own vector
    // staying put.
    const std::vector<int> keys = t->islandKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Looked up again after every wait: the list may have gone meanwhile.
        eng::GameObject* tpl = entryTemplate.get();
        eng::ui::RectTransform* content = listContent();
        if (!tpl || !content) co_return;
        const int id = keys[i];
        const islandXML* entry = t->islandXMLDict.tryGet(id);
        if (!entry) continue;
        eng::GameObject* go = eng::ui::Prefab::clone(tpl, &content->transform());
        if (!go) continue;
        go->name = "candidate_" + std::to_string(id);
        go->setActive(true);
        eng::Ref<eng::ui::Toggle> toggle(go->getComponent<eng::ui::Toggle>());
        if (toggle && modelSelectingScrollRectContent) toggle->setGroup(modelSelectingScrollRectContent.get());
        auto* entryC = go->addComponent<CandidateModelToggle>();
        entryC->idx = id;
        // The position in the table, counting placed models and skipped ids too, so it is not the
        // position on screen.
        entryC->toggleIndex = static_cast<int>(i);
        entryC->modelScreenShot = eng::ui::partOf<eng::ui::RawImage>(go, "modelScreenShot");
        if (auto name = eng::ui::partOf<eng::ui::Text>(go, "entryName")) name->setText(entry->name);
        // The entry shows three times the table's diamond value: 5 in the table reads "+15".
        if (auto d = eng::ui::partOf<eng::ui::Text>(go, "entryDiamond")) d->setText("+" + std::to_string(entry->diamond * 3));
        // A placed model still gets its entry, merely hidden, so that disableShowList() can bring
        // it back without a rebuild.
        if (placed(id)) {
            go->setActive(false);
        } else if (!available(id)) {
            entryC->gray = true;
            if (entryC->modelScreenShot) entryC->modelScreenShot->material = matGray;
        }
        // Entered before the picture is awaited, so OpenOne() and disableShowList() already reach
        // this entry while its picture loads.
        modelList[id] = entryC;
        layoutEntries();
        const std::string url = eng::Paths::dataUrl() + "/pic/" + entry->model + ".png";
        eng::FetchResult r;
        co_await CaptureStillImage::LoadPicture(url, CaptureStillImage::ShownSize(entryC->modelScreenShot.get()), r);
        // One missing picture must not stop the rest of the list, so it is logged and the loop
        // moves on to the next model.
        if (!r.ok) {
            eng::Log::warning(r.error + "," + entry->model);
            continue;
        }
        // Fetched from modelList again: the entry may have been destroyed during the download, and
        // entryC is a plain pointer that would not show it.
        if (CandidateModelToggle* e = modelList[id].get()) {
            if (e->modelScreenShot) {
                e->modelScreenShot->texture = eng::ui::makePlaceholderTexture();
                eng::ui::loadImageInto(*e->modelScreenShot->texture, r.bytes);
            }
            if (toggle)
                toggle->onValueChanged.push_back([this, id, ref = toggle](bool on) {
                    if (!on) return;
                    // Puts the toggle back to off without another notification, so it works like a
                    // push button and the same entry can be chosen again the next time the list
                    // opens.
                    if (ref) ref->setIsOnWithoutNotify(false);
                    OnCandidateModelToggleSelected(id);
                });
        }
        co_await eng::NextFrame();
        // Keeps the list at its opening position while it grows. Until the build ends this also
        // undoes scrolling by the player.
        if (eng::ui::RectTransform* c = listContent()) c->setAnchoredPosition(aPosition2D);
    }
    if (modelSelectingScrollRectContent) {
        // A toggle group normally keeps one toggle on. The list needs none selected, so this has
        // to be allowed before they are all turned off.
        modelSelectingScrollRectContent->allowSwitchOff = true;
        modelSelectingScrollRectContent->setAllTogglesOff(false);
    }
    layoutEntries();
    // Set last, after the final layout: from here on ModelSelectingPanelAppear() scrolls the
    // finished list instead of building it. start() clears it for a new screen.
    candidateModelToggleCreatedState = true;
}

// The shown entries two to a column, 210 units apart, in table order: a placed model's entry
// leaves no hole. The content spans every column so the list scrolls to its end.
void IslandUIController::layoutEntries() {
    const ConfigTables* t = gameRoot::inst;
    eng::ui::RectTransform* content = listContent();
    if (!t || !content) return;
    int shown = 0;
    for (int id : t->islandKeys) {
        // During the build, models further down the table have no entry yet. They are passed over
        // like hidden ones and take their place in a later call.
        auto it = modelList.find(id);
        CandidateModelToggle* e = it == modelList.end() ? nullptr : it->second.get();
        if (!e || !e->gameObject()->activeSelf()) continue;
        // Even positions go to the upper row, odd ones to the lower, centred in their column. The
        // fourth shown entry has shown = 3: column 1, x = 210 + 105 = 315, y = -315.
        if (auto* rt = eng::ui::RectTransform::of(e->gameObject()))
            rt->setAnchoredPosition({kEntryWidth * static_cast<float>(shown / 2) + kEntryWidth * 0.5f,
                                     shown % 2 == 0 ? -105.0f : -315.0f});
        ++shown;
    }
    // Rounds up so a half-filled column counts: five entries give (5 + 1) / 2 = 3 columns and a
    // width of 630. The height stays as the prefab set it.
    content->setSize({kEntryWidth * static_cast<float>((shown + 1) / 2), content->size().y});
}

// Passes the choice to the controller and closes the list. A refused choice leaves the list open.
void IslandUIController::OnCandidateModelToggleSelected(int idx) {
    // Grey entries still react to a click; this check is what turns them down. It reads the
    // player's data at that moment, not the entry's gray flag.
    if (!available(idx)) return;
    if (IslandController* c = IslandController::Instance; c && c->loading) return;
    if (IslandController* c = IslandController::Instance) c->CreatNewVoxelModel(idx);
    ModelSelectingPanelExit();
}

// Changes the look alone; whether the model can be chosen still comes from available(). A model
// without an entry needs nothing here, as buildEntries() reads its state when it gets there.
void IslandUIController::OpenOne(int idx) {
    auto it = modelList.find(idx);
    if (it == modelList.end() || !it->second) return;
    it->second->gray = false;
    if (it->second->modelScreenShot) it->second->modelScreenShot->material = nullptr;
}

// Shows the entry for show = true and hides it for false, then closes or opens the gap. The entry
// is kept, not destroyed. Before the list is built there is nothing to do, since buildEntries()
// hides placed models itself.
void IslandUIController::disableShowList(int idx, bool show) {
    auto it = modelList.find(idx);
    if (it == modelList.end() || !it->second) return;
    it->second->gameObject()->setActive(show);
    layoutEntries();
}

// Puts the screen into its resting state at once, without slides, whatever was open.
void IslandUIController::ResetUI() {
    SwitchPanelState(0, 1);
    SetBottomResidentOperationPanelActiveState(true);
    // Moved as well as hidden, so the next opening slides up from below rather than from where the
    // area last stood.
    if (modelSelectingOperationArea) modelSelectingOperationArea->setAnchoredPosition({0.0f, kAreaHiddenY});
    if (modelSelectingPanel) modelSelectingPanel->setActive(false);
    if (bottomRedidentOperationPanel) {
        auto& b = bottomRedidentOperationPanel->childButtonArray;
        if (!b.empty() && b.front()) b.front()->gameObject()->setActive(true);
    }
    if (modelOperationPanel) {
        modelOperationPanel->resetPanel();
        modelOperationPanel->modelOperationPanelEnableState = false;
    }
    if (IslandController* c = IslandController::Instance) c->ModelFreeOperationEnd();
}

// Starts the marker's flight from fromv3 to tov3. It just notes the time and clears diamgone;
// update() does the moving and ends it.
void IslandUIController::showTxtDiamond() {
    showtxttime = eng::Time::now;
    diamgone = false;
    if (getDimageRect) getDimageRect->gameObject()->setActive(true);
}

// Puts the marker back at its starting point, visible and at rest: the look while income waits to
// be collected.
void IslandUIController::txtDiamondReset() {
    diamgone = true;
    if (getDimageRect) {
        getDimageRect->setAnchoredPosition(glm::vec2(fromv3));
        getDimageRect->gameObject()->setActive(true);
    }
}

// The flight's end state without the flight: marker at its target and hidden.
void IslandUIController::txtDiamondToPlace() {
    diamgone = true;
    if (getDimageRect) {
        getDimageRect->setAnchoredPosition(glm::vec2(tov3));
        getDimageRect->gameObject()->setActive(false);
    }
}

void IslandUIController::initNextDay() {
    const DateTime now = Fun::Now();
    int y, mo, d, h, mi, s;
    int64_t f;
    // Goes a day ahead and keeps just the date, so the calendar handles month and year ends: from
    // 31 January 15:00 this gives 1 February 15:00, cut to 1 February 00:00.
    now.AddSeconds(86400).ToCivil(y, mo, d, h, mi, s, f);
    nextDay = DateTime::FromCivil(y, mo, d, 0, 0, 0, 0, DateTime::Kind::Local);
}

int IslandUIController::secondsToNextDay() const {
    // Rounded down, not towards zero: half a second past midnight is -0.5 and becomes -1, so the
    // turn is noticed at once. A plain cast would give 0 for another second.
    return static_cast<int>(std::floor(nextDay.SecondsSince(Fun::Now())));
}

// Returns the countdown text, but is more than a getter: the call that finds midnight passed also
// starts the new day's work.
std::string IslandUIController::GetNextTime() {
    int seconds = secondsToNextDay();
    // A clock set back keeps counting to its own next midnight, not to the one it left.
    if (seconds > 86400) {
        initNextDay();
        seconds = secondsToNextDay();
    }
    if (seconds < 0) {
        // Aimed at the next midnight first, so the following calls count down again and the work
        // below runs once per turn.
        initNextDay();
        // The calendar decides whether the day is new; the markers show what waits.
        if (gameRoot* root = gameRoot::inst) root->checkNewDay();
        NetLiving* h = player();
        // Read after checkNewDay(), which may have computed the new income. Without income no
        // marker is shown.
        if (h && h->userData.lastislandDiamond > 0) {
            if (UIMain* hud = UIMain::inst) {
                if (hud->newIslandInDiamond) hud->newIslandInDiamond->setActive(true);
                hud->IslandGetChange(true);
            }
            if (IslandController* c = IslandController::Instance) c->ShowDiamond();
            txtDiamondReset();
        }
        // This one call shows zero, although nextDay already lies a day ahead; the next call shows
        // the new count.
        seconds = 0;
    }
    return Fun::showHMS(seconds);
}

void IslandUIController::update() {
    if (!diamgone && getDimageRect) {
        // showtxtspd is flights per second, so at 10 the marker takes 0.1 s. After 0.05 s, t is
        // 0.5 and x is halfway between 385.08 and -287, about 49.
        const float t = std::clamp(static_cast<float>(eng::Time::now - showtxttime) * showtxtspd, 0.0f, 1.0f);
        const glm::vec3 p = glm::mix(fromv3, tov3, t);
        // Near enough counts as arrived: the marker is put exactly on the target, hidden, and
        // diamgone stops this branch from running again.
        if (glm::distance(p, tov3) < 0.01f) {
            getDimageRect->setAnchoredPosition(glm::vec2(tov3));
            getDimageRect->gameObject()->setActive(false);
            diamgone = true;
        } else {
            getDimageRect->setAnchoredPosition(glm::vec2(p));
        }
    }
    // The text is rewritten only when the amount differs. shownDiamonds_ starts at -1, so a
    // balance of 0 is written too.
    if (NetLiving* h = player(); h && islandDiamondNum && h->userData.diamond != shownDiamonds_) {
        shownDiamonds_ = h->userData.diamond;
        islandDiamondNum->setText(std::to_string(shownDiamonds_));
    }
    // Refreshes the countdown about once a second instead of on each frame.
    if (eng::Time::now >= nextshow) {
        nextshow = eng::Time::now + 1.0;
        NetLiving* h = player();
        // The game's own midnight check may have computed the income first: the turn still
        // shows (00:00:00 and the markers) rather than leaving the last count standing.
        const bool turned = secondsToNextDay() < 0;
        if (h && txtGetDiamond && (h->userData.lastislandDiamond <= 0 || turned))
            txtGetDiamond->setText(Language::GetLang(1522, {GetNextTime()}));
    }
}

// Makes the component names usable in prefabs. Work that needs the finished tree goes into
// ctx.deferred, and the Ref is tested there because the object may have gone by then.
void IslandUIController::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("IslandUIController", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<IslandUIController> c(go->addComponent<IslandUIController>());
        ctx.deferred.push_back([c] {
            if (c) c->bind();
        });
    });
    eng::ui::Prefab::registerComponent("ModelOperationPanel", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
        eng::Ref<ModelOperationPanel> p(go->addComponent<ModelOperationPanel>());
        // Deferred because the child panels come later in the tree than their parent and do not
        // exist yet when this component is added.
        ctx.deferred.push_back([p] {
            if (p) p->awake();
        });
    });
    eng::ui::Prefab::registerComponent("ChildModelOperationPanel", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<ChildModelOperationPanel>();
    });
    eng::ui::Prefab::registerComponent("BottomRedidentOperationPanel",
                                       [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext& ctx) {
                                           eng::Ref<BottomRedidentOperationPanel> p(go->addComponent<BottomRedidentOperationPanel>());
                                           ctx.deferred.push_back([p] {
                                               if (p) {
                                                   // Emptied first, so buttons noted earlier cannot
                                                   // remain beside what this awake() collects.
                                                   p->childButtonArray.clear();
                                                   p->awake();
                                               }
                                           });
                                       });
}
