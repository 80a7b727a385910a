#pragma once
// The gallery: class tabs over a recycling list of model tiles (two per row) of the levels the
// player has passed, and the model view where one model turns on a platform with its score,
// time, cube count, description and grade, with next, previous and play again.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/gallery/FavoriteSortData.h"
#include "game/level/PlayerModels.h"

class NetLiving;
class MVVoxModel;
class FavoriteToggleChange;
class UIFavoriteOne;
class ScaleAndRotate;

class UIFavorite : public eng::Component {
public:
    static inline UIFavorite* inst = nullptr;

    eng::Ref<eng::ui::ListView> listView;
    eng::Ref<eng::GameObject> uiClassDefault;
    eng::Ref<eng::GameObject> scrollViewVRect, scrollContent;
    eng::Ref<eng::GameObject> favListTfm;
    eng::Ref<MVVoxModel> voxModel;
    eng::Ref<eng::GameObject> tfmVox, tfmVoxMask;
    eng::Ref<eng::ui::Button> btnVoxShowClose, btnVoxShowRetry, btnVoxShowNext, btnVoxShowPrevious;
    eng::Ref<eng::GameObject> leftImage, rightImage;
    eng::Ref<eng::ui::Text> txtTitle, txtNone, txtLast, txtNext, txtRetry, btnVoxShowScore, tModelName, tTextTime,
        tTextKuaiShu, tModelDesc;
    eng::Ref<eng::ui::Image> mPingJi;
    std::shared_ptr<eng::Material> matGray;
    // "My models": the bar under the list (add button, what is kept) and the view's delete.
    eng::Ref<eng::GameObject> myModelsBar;
    eng::Ref<eng::ui::Button> btnAddModel, btnVoxShowDelete;
    eng::Ref<eng::ui::Text> txtAddModel, txtMyModelsInfo, txtDelete;
    // Renaming: the pencil button opens the field over the name, and confirms it while open.
    eng::Ref<eng::ui::Button> btnVoxShowRename;
    eng::Ref<eng::ui::Text> txtRename;
    eng::Ref<eng::ui::InputField> renameField;

    std::map<int, eng::Ref<FavoriteToggleChange>> favoriteClassDict;
    std::map<int, std::vector<FavoriteSortData>> favTypeDataList;
    std::vector<int> allShowData;
    std::vector<int> szNowTabList;
    int mListItemTotalCount = 0;
    std::vector<eng::Ref<UIFavoriteOne>> oneNowList;
    std::vector<eng::Ref<UIFavoriteOne>> listLoading;
    bool isloading = false;
    int nowType = -1;
    int defaultClass = 1;
    int defaultClassSave = 1;
    // The newest model won when the screen last opened (0 for none): a newer one opens its class.
    int newestSeen = 0;
    float cubesX_ = 0.0f;
    bool cubesPlaced_ = false;
    float defaultClassTop = 0.0f;
    int showIdx = -1;
    int rotStat = 0;
    glm::vec3 rot{0.0f};
    int adIdx = 0;
    bool inited = false;
    bool initGrid = false;

    // Whether the player has passed the mission that lists a level of this display mission.
    static bool listed(int showlevel, int nowLv);

    void InitUIFavorite(NetLiving* net);
    void onCloseCheck();
    void onClose();
    void showFavoriteTypeList(int type);
    eng::GameObject* OnGetItemByIndex(eng::ui::ListView& list, int index);
    void showOne(int idx);
    void doOne(int idx);
    void onVoxUIRetry();
    void onVoxUIClose(bool byButton = true);
    void onVoxShowNext();
    void onVoxShowPrevious();
    void unLock(int idx);
    void unLockBack(bool ad);
    void ClearNewTypeIcon(int type);
    // A tab's toggle changed (while the screen is filled).
    void onTabChanged(FavoriteToggleChange& tab, bool on);
    bool shown() const;

    // Adds a player's .vox file (a dropped file, the chooser's or a script's) and tells the
    // player what became of it; the record changes only when the model is added.
    static PlayerModels::AddResult AddModelFile(const std::string& path);
    static PlayerModels::AddResult AddModel(const std::string& fileName, std::string_view bytes);
    // The add button: the file chooser, or where there is none the hint to drop a file.
    void onAddModel();
    // The view's delete button: asks, then deletes the shown model of "My models".
    void onDeleteModel();
    bool deleteModel(int level);
    // The pencil button: opens the name field on the shown model, or confirms it when open.
    void onRenameModel();
    // A typed name for a model; an empty one is refused with a message and the old name stays.
    bool renameModel(int level, const std::string& name);
    bool renaming() const;
    void closeRename();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    static void RegisterPrefab();

private:
    void bind();
    void initFavorite();
    eng::Seq loadPictures();
    MVVoxModel* showcase();
    void showMyModelsBar(bool on);
    void showRenameButton(bool confirming);
    std::optional<float> renameTextX_;
    static void showRefusal(PlayerModels::AddError e);
    bool listPlaced_ = false;
    float listSize_ = 0.0f, listPos_ = 0.0f;
    bool bound_ = false;
};
