#pragma once
// The store: skills for diamonds, one row each, and a video that pays diamonds a few times a
// day. The daily refill of those videos lives here; the skin and free-diamond screens and the
// lobby's red dot share it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class OneStoreItem;
class UserData;
struct DateTime;

class UIStore : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    bool bound_ = false;
    int m_nOpenType = 0;
    int nIsBuyItem = 0;
    int nOpenStat = 0;  // 0 still, 1 popping in, 2 popping out
    glm::vec3 vStartScale{0.0f}, vEndScale{0.0f};
    float dur = 0.0f;
    float movetime = 0.2f;
    eng::Ref<eng::ui::Button> oNowSelectTab;

    eng::Ref<eng::GameObject> oBody, oList, CloneOneItem, oDaoJuPanel;
    eng::Ref<eng::ui::Text> tTitle, tDaoJuTab, tTopText, tGkspText, tZsNum, tCsNum;
    eng::Ref<eng::ui::Button> bClose, bDaoJuTab, bGkspbtn;
    std::vector<eng::Ref<eng::ui::Button>> tabButtons;
    std::vector<eng::Ref<eng::GameObject>> tabPanels;

    // Refills the free videos when the record's last refill was on another calendar day.
    // True when it refilled.
    static bool RefillLookVideo(UserData& ud, const DateTime& now);

    void OnStart();
    void OnShowStore(NetLiving* player, int page);
    void onClose();
    void OnCheckLookVideoNum();
    void OnLookVideoBack(int result);
    void OnSetBuyStat(int stat) { nIsBuyItem = stat; }
    void OnShowDaoJuTab();
    void OnSelectTab(eng::ui::Button* tab);
    void onLookVideo();
    void OnCloseEnd();

    bool isShown() const { return gameObject()->activeSelf(); }
    // The rows in id order (1..4).
    std::vector<OneStoreItem*> rows() const;

    void update() override;

    static void RegisterPrefab();

private:
    NetLiving* player() const;
};
