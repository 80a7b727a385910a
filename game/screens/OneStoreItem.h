#pragma once
// One store row: a skill with its icon, owned count, quantity chooser and price, bought
// through the yes/no pop-up. A store id without a table row shows an empty slot.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/storeXML.h"

class NetLiving;
class UIStore;
class ButtonEvent;

class OneStoreItem : public eng::Component {
public:
    std::optional<storeXML> xStoreXml;
    eng::Ref<NetLiving> hero;
    eng::Ref<UIStore> mUiStore;

    eng::Ref<eng::GameObject> oBody, oLuckObj;
    eng::Ref<eng::ui::Image> bgimg, djbg, djicon;
    eng::Ref<eng::ui::Text> djname, djDesc, tNumText, tZsNum, tGmNum, tNowNum, tLuckText, tJqTxt, tBuyText;
    eng::Ref<eng::ui::Button> bBuyBut, bOneItem;
    eng::Ref<ButtonEvent> AddButEvent, SubButEvent;

    void OnSetData(NetLiving* player, const storeXML* row, UIStore* store);
    void OnAddItem();
    void OnSubItem();
    // The click of the row or of buy: asks in the yes/no pop-up.
    void OnBuyItem();
    // OK of the pop-up: empty when bought, else the warning the pop-up shows.
    std::string OnBuyOk(const std::any& param);

    int quantity() const;
    bool canBuy() const;
    // Whether + would add one more the diamonds cover (shown greyed when not).
    bool canAddOne() const;
    void update() override;

private:
    void bind();
    void writeQuantity(int q);
    bool bound_ = false;
};
