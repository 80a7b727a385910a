#pragma once
// One skill button of the HUD: the skill's colour and icon, its cooldown (seconds and a radial
// fill), the ready effect and the uses text.
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/storeXML.h"

class NetLiving;

class OneSkillCon : public eng::Component {
public:
    bool bound_ = false;
    eng::Ref<NetLiving> hero;
    storeXML storexml;
    int nNowNum = 0;
    bool bEffect = false;
    double fStartTime = 0.0;

    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::ui::Image> background, icon, skillFill, lockImage;
    eng::Ref<eng::ui::Text> tCdText, tCsNum, priceText;
    eng::Ref<eng::GameObject> oListBody, hongdian;
    // The ready flash: a particle system when the scene gives one, else a plain picture.
    eng::Ref<eng::GameObject> partsys;

    void OnShowData(NetLiving* player, const storeXML& row, int type);
    void OnUpdateData();
    void OnPlayEffect();
    void OnUserSkill();
    // Spends a charge (or buys one) and starts the skill.
    void useSkill();

    void update() override;

private:
    void bind();
    void playReady(bool on);
};
