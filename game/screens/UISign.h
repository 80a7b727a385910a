#pragma once
// The daily sign-in: one reward a day along a seven-day cycle whose amounts grow with each pass
// (the n-th cycle pays n times the base), plus a diamond bonus for a video, also once a day.
#include <array>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class UISignOne;

class UISign : public eng::Component {
public:
    eng::Ref<NetLiving> hero;
    eng::Ref<eng::GameObject> body;
    eng::Ref<eng::ui::Text> txtTitle, txtGet, txtGeted1, txtGeted2, btnAdText;
    eng::Ref<eng::ui::Button> btnGet, btnAd, btnClose;
    eng::Ref<eng::GameObject> getTransfrom1, getTransfrom2;
    std::array<eng::Ref<UISignOne>, 7> signDays;

    // The cycle rules. `taken` is the count of day rewards taken so far; `takenToday` whether
    // today's is among them.
    struct Cycle {
        int k;       // rewards taken before today
        int m;       // cycle number: the amounts' multiplier
        int marked;  // cells marked taken (0..7)
    };
    static Cycle CycleOf(int taken, bool takenToday);

    void create();
    void SetCaptions();
    void InitSign(NetLiving* player);
    void onGet();
    void onAd();
    void onSignAd(int result);
    void onClose();

    bool dayOpen() const;
    bool adOpen() const;

    static void RegisterPrefab();

private:
    void showDay(bool open);
    void showAd(bool open);
    bool bound_ = false;
};
