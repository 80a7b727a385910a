#pragma once
// The chest screen: nine closed chests opened with keys. The rewards of a set are drawn and put
// in their giving order when the set opens; the n-th chest opened gives the n-th reward, so the
// first three are always ordinary and the grand prize, previewed at the top, can only come later.
#include <array>
#include <functional>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class UIBoxOne;
class boxXML;
struct ConfigTables;

class UIBox : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    int diamondbuy = 100;
    // Keys a video or a purchase gives.
    static constexpr int kKeysGiven = 3;
    glm::vec2 leftpos{-215, -655}, centerpos{0, -655}, rightpos{215, -655};
    std::vector<eng::Ref<UIBoxOne>> boxList;
    std::vector<int> rBoxItem;
    int rollHightItem = -1;
    int isoverGetisland = 0;

    eng::Ref<eng::GameObject> body, image3d, boxOneDefault, zuigao, flyDiamonds;
    eng::Ref<eng::ui::Text> txtTitle, txtZuigao, txtZuigaoName, txtReadme, txtDiamond, txtAd, txtBuy, txtBuyKeys, txtNo, txtNext;
    eng::Ref<eng::ui::RawImage> imgZuigao;
    eng::Ref<eng::GameObject> diamondIcon;
    std::array<eng::Ref<eng::GameObject>, 3> keys;
    eng::Ref<eng::ui::Button> btnAd, btnBuy, btnNo, btnNext;

    // The rewards of one set: the id drawn for each of the nine chests (slot 3 is the high
    // slot), the giving order, and the set's grand prize (0 when every one has been won).
    struct Draw {
        std::vector<int> slots;
        std::vector<int> order;
        int high = -1;
        bool shortPool = false;
    };
    static Draw DrawSet(const ConfigTables& t, const std::vector<int>& keysHight, std::mt19937& rng);
    // The giving order of the drawn rewards (in slot order). `draw(n)` is a number in [0, n):
    // each step walks the candidates, summing weights, to the first whose sum exceeds it.
    struct Candidate {
        int id, weight;
        bool head;  // slots 0-2: given first
    };
    static std::vector<int> WeightedOrder(std::vector<Candidate> cand, const std::function<int(int)>& draw);
    // The draw's random source; scripts and tests seed it for a known set.
    static std::mt19937& Rng();

    void create();
    void SetCaptions();
    void InitBox(NetLiving* player);
    void onGetKeyAd(int result);
    // Ends the set; `pressed` is the button that closed it (none when closed from elsewhere).
    void onClose(eng::GameObject* pressed);
    void GetOne(UIBoxOne* one);
    void GetOne2(UIBoxOne* one);
    // Puts chest prize `id` into the record; returns the skin newly won, 0 otherwise.
    int PayPrize(int id);
    void onBuy();
    void onAd();
    // Three keys, the icons and the hint back.
    void giveKeys();
    bool isShown() const;
    int keysShown() const;

    // Loads a reward's picture (island models from pic/, the rest from boxpic/) into `img`.
    static eng::Seq LoadPicture(eng::Ref<eng::ui::RawImage> img, boxXML row);
    // Canvases at least this wide (a 3:4 tablet's is 1440) lay the screen out for the width.
    static constexpr float kTabletWidth = 1340.0f;
    void tabletLayout();
    // A prize that is an item (diamonds, skill charges) shows the icon the store and the daily
    // reward show for it; models (skins, island models) keep their picture: "" for those.
    static std::string PrizeIcon(const ConfigTables& t, const boxXML& row);
    // The words under an opened chest: the count of an item ("x1" too), a model's name.
    static std::string PrizeCaption(const boxXML& row);

    static void RegisterPrefab();

private:
    eng::Seq noThanksLater();
    void showKeys(int n);
    void flyDiamondsFrom(eng::GameObject* from);
    void refreshDiamond();
    bool bound_ = false;
};
