#pragma once
// One tile of the gallery: the model's picture, name, grade and badges; a level-locked level
// shows its unlock badge until a video unlocks it.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class levelXML;

class UIFavoriteOne : public eng::Component {
public:
    int idx = 0;
    int type = 0;
    const levelXML* xml = nullptr;  // a row of the loaded level table, which lives for the run
    eng::Ref<eng::ui::RawImage> imgHead;
    eng::Ref<eng::ui::Text> tModelName;
    eng::Ref<eng::GameObject> newIcon;
    eng::Ref<eng::ui::Image> tPingJi;
    eng::Ref<eng::ui::Button> buttonClick;
    eng::Ref<eng::ui::Image> buttonImage;
    int locklevel = 0;
    int hidebuy = 0;
    eng::Ref<eng::ui::Text> hidTxt, hidZuanshiTxt;
    // The picture has been read for this level (tiles are reused by the list).
    int pictureOf = 0;

    void InitFavoriteOne(bool havenew);
    void onClick();
    void doIt();
    void SetHongDian();
    void IconDisable();
    void bind();

    static void RegisterPrefab();

private:
    bool bound_ = false;
    int hidTxtSize_ = 0;  // the locked name's size as laid out
};
