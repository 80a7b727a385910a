#pragma once
// The item-gain pop-up: shows gained diamonds, skill uses or a skin as pictures with counts.
// Tapping anywhere closes it, as its hint says. In a level it waits for the fire finger to lift.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

class AddItemEffectCon : public eng::Component {
public:
    using Entry = std::pair<std::string, std::string>;  // picture name, count text

    eng::Ref<eng::ui::Text> tMsg, tContinue;
    eng::Ref<eng::GameObject> oBG;
    eng::Ref<eng::GameObject> oOneItem;
    eng::Ref<eng::GameObject> oList;
    eng::Ref<eng::GameObject> oOverlay;
    std::vector<glm::vec3> szPosion1{{0.0f, 0.0f, 0.0f}};
    std::vector<glm::vec3> szPosion3{{0.0f, 200.0f, 0.0f}, {-150.0f, -50.0f, 0.0f}, {150.0f, -50.0f, 0.0f}};

    // The pop-up closed by a tap on its background (the island takes it for none of its own).
    static inline eng::Signal<> closedByTap;

    // Gives the player's rewards the screens' pop-up (`RewardPopup`).
    AddItemEffectCon();

    // kind 0: pictures from "images/comm/store/"; kind 1: skin pictures from the data folder.
    void OnStartEffect(const std::vector<Entry>& entries, int kind, bool show);
    void onBGClick();
    void update() override;
    // A gain waiting for the fire finger to lift.
    bool waiting() const { return !pending_.empty(); }
    // The pop-up is on screen (or about to be, once the finger lifts).
    bool showing() const { return waiting() || (oBG && oBG->activeInHierarchy()); }

    // Positions for any count: the fixed lists for one and three, rows of three otherwise.
    std::vector<glm::vec3> positionsFor(size_t n) const;

    static void RegisterPrefab();

private:
    void bind();
    void clearItems();
    eng::Seq loadPicture(eng::Ref<eng::GameObject> image, std::string url);
    static bool fireHeld();
    bool bound_ = false;
    std::vector<Entry> pending_;
    int pendingKind_ = 0;
};
