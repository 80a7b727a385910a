#pragma once
// The skin screen: the launcher's looks as pages of six cells on a snapping pager, a 3-D
// preview of the selected skin on its own camera, use and buy, and the free-diamond video.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class NetLiving;
class OneSkinCon;
class UIScrollViewTest;
class UIIconAD;
class MVVoxModel;
class skinXML;

class UISkinCon : public eng::Component {
public:
    // The preview stage's layer: only the preview camera draws it.
    static constexpr int kPreviewLayer = 12;

    eng::Ref<NetLiving> hero;
    bool mbool = false;
    eng::Ref<OneSkinCon> nowSelectSkin;
    glm::vec3 vVoxelScale{260.0f, 260.0f, 260.0f};
    std::vector<std::shared_ptr<eng::Material>> DefaultGray;

    eng::Ref<eng::ui::Text> tTitle, tCaption, tBuyText, tLuckDesc, tUseText, tDiamondNum;
    eng::Ref<eng::ui::Button> bClose, bLeft, bRight, bUseBut, bBuyBut, mianfeizsBut;
    eng::Ref<eng::GameObject> bCloneGroupItem, bContentList, uiBackdrop;
    eng::Ref<UIScrollViewTest> uiScrollView;
    eng::Ref<eng::ui::RawImage> modelRawImage;
    eng::Ref<eng::ui::Text> tFreeTop, tFreeCaption, tZsNum, tHdNum;
    eng::Ref<eng::GameObject> freeHong;
    eng::Ref<UIIconAD> freeAdIcon;
    // The 3-D previews: the selected skin's model and the default launcher.
    eng::Ref<eng::GameObject> gVoxModel, gPaoTai, previewStage;
    eng::Ref<eng::Animator> ant, antpt;
    eng::Ref<MVVoxModel> mvvox;
    std::shared_ptr<eng::RenderTexture> previewTexture;

    void OnShowSkin(NetLiving* player);
    void onClose();
    void UpdateDiamondNum();
    // The layout for screens wider than 0.6 of their height, applied when the parts are built.
    void wideLayout();
    // A tablet's (a canvas 1400 units wide or more): the preview on the left, the skins in two
    // columns of three on the right, at full size.
    void tabletLayout();
    // A page of skins turned to: its in-use skin, or its first, is the one previewed.
    void onPage(int page);
    float pageWidth = 1040.0f;
    // Where a page's cells go when the layout moves them (a page is copied from the prefab's).
    std::vector<glm::vec2> cellPositions;
    glm::vec2 pageSize{0.0f};
    void OnLookVideoBack(int result);
    std::shared_ptr<eng::Material> GetCrayGray() const { return DefaultGray.empty() ? nullptr : DefaultGray[0]; }
    void SetSelectSkin(OneSkinCon* cell, const skinXML& row);
    void onUse();
    void onBuy();
    void onFree();

    bool isShown() const { return gameObject()->activeSelf(); }
    // Every cell made so far, by skin id (hidden ones included).
    std::vector<OneSkinCon*> cells() const;

    void onDestroy() override;

    static void RegisterPrefab();

private:
    void buildParts();
    void buildPreview();
    void refreshFree();
    bool previewShowsModel_ = false;
};
