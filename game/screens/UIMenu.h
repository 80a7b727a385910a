#pragma once
// The result screen: the win panel (scores, time, grade, the level's models, next or chests)
// and the dead panel (how far the model got, the revive countdown, retry and home). It also
// keeps the three key images current while a level is played.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelCodes.h"

class NetLiving;

class UIMenu : public eng::Component {
public:
    // Win panel.
    eng::Ref<eng::GameObject> tfmTopWin, tfmWin;
    eng::Ref<eng::ui::Text> txtLevel, txtScore, txtBest, txtTime, txtKuaiShu, txtModelName, txtModelDesc;
    eng::Ref<eng::ui::Image> mPingJi, btnHomeImage;
    eng::Ref<eng::ui::Button> btnHome, btnRetry, btnBeginNext, btnBox, btnZuo, btnYou;
    eng::Ref<eng::ui::Text> txtRetry, txtNext, txtBtnBox;
    eng::Ref<eng::GameObject> leftImage, rightImage;
    // Dead panel.
    eng::Ref<eng::GameObject> tfmDead;
    eng::Ref<eng::ui::Button> btnRetry2, btnHome2, btnRelife;
    eng::Ref<eng::ui::Text> txtRetry2, txtNowLevel, txtCompleted, txtRelife;
    eng::Ref<eng::ui::Text> txtReason;     // one line on why the level was lost
    eng::Ref<eng::ui::Image> reasonIcon;  // its picture, behind the revive button
    eng::Ref<eng::ui::Image> imgJindu;
    // Keys.
    std::array<eng::Ref<eng::ui::Image>, 3> keyImg;
    std::array<eng::Ref<eng::GameObject>, 3> keyEff;
    std::array<eng::Ref<eng::ui::Image>, 3> keyBar;  // the fill of the bar under each key

    eng::Ref<NetLiving> hero;
    int lastLv = 0;
    bool showrelife = false;
    double relifeTime = 0.0;
    float showHomeRetryTime = 0.0f;
    glm::vec3 rot{0.0f};
    int rotStat = 0;

    void create();
    // The button captions; again once the text table has loaded (the scene is built before it).
    void SetCaptions();
    void tabletCard(float s);
    void InitUIMenu(LevelEndReason stat, int levelId, int modelIndex);
    void updateKey(int s, int k);
    void bulletUpdateKey();
    void onRelifeAdBack(int result);
    void resetTimeLife();
    void OnClickNextEnd(int type);
    void onClose();
    void onPaihang();

    void onRelife();
    void onRetry(eng::GameObject* pressed);
    void onHome();
    eng::Seq earlyCloseWord();
    void presentIsland(bool afterPopups);
    void onNext();
    void onBrowse(int step);

    void awake() override;
    void update() override;

    static void RegisterPrefab();

private:
    bool bound_ = false;
};
