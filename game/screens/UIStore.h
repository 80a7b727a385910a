#pragma once
// The store: skills for diamonds, one row for each skill of the table, and a video that pays
// diamonds a few times a day (the player's rules: NetLiving's free videos and skills).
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
    int nOpenStat = 0;  // 0 still, 1 popping in, 2 popping out (ScreenPop)
    eng::Ref<eng::ui::Button> oNowSelectTab;

    eng::Ref<eng::GameObject> oBody, oList, CloneOneItem, oDaoJuPanel;
    eng::Ref<eng::ui::Text> tTitle, tDaoJuTab, tTopText, tGkspText, tZsNum, tCsNum;
    eng::Ref<eng::ui::Button> bClose, bDaoJuTab, bGkspbtn;
    std::vector<eng::Ref<eng::ui::Button>> tabButtons;
    std::vector<eng::Ref<eng::GameObject>> tabPanels;

    // The player's daily refill of the free videos (NetLiving::RefillLookVideo).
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
    // A pop is over: the list back at its top, and after a pop-out the visit's end.
    void OnPopEnd();
    void OnCloseEnd();

    bool isShown() const { return gameObject()->activeSelf(); }
    // The rows in id order.
    std::vector<OneStoreItem*> rows() const;

    static void RegisterPrefab();

private:
    NetLiving* player() const;
};
