// Scrolling the gallery: 150 tiles of one class, the list moved by one row each frame so a
// whole row leaves the view and is refilled (names, grades, badges, a picture load queued),
// then the screen laid out for drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Prefab.h"
#include "engine/ui/UiDrawList.h"
#include "game/gallery/UIFavorite.h"
#include "app/ScreensScene.h"
#include "game/screens/UIMain.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {

// Measures the cost of one scrolled gallery frame without a window or a renderer. Gallery sets up
// a scene, a gameRoot with 150 made-up levels and a player with a record for each, then builds the
// screens and opens the favourites list on them. The benchmark moves the list's content, lets the
// list refill its rows and builds the draw list, reusing one fixture for the whole run. The
// fixture works through process-wide state (current scene, gameRoot::inst, paths), so only one may
// exist at a time.
struct Gallery {
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>("bench");
    std::unique_ptr<gameRoot> root = std::make_unique<gameRoot>();
    UIFavorite* fav = nullptr;
    float rowStep = 0.0f;

    // The order matters: the scene is current before any object is created, and the tables and
    // player data are filled before InitUIFavorite receives the player.
    Gallery() {
        eng::Log::setEcho(false);
        eng::Scene::setCurrent(scene.get());
        eng::Paths::setResourcesFolder(std::string(VP_SOURCE_DIR) + "/assets");
        const std::string dir = (std::filesystem::temp_directory_path() / "vp_bench_gallery").string();
        std::filesystem::create_directories(dir);
        eng::Paths::setDataFolder(dir);
        gameRoot::inst = root.get();
        std::vector<int> ids;
        for (int i = 1; i <= 150; ++i) {
            levelXML row;
            row.id = i;
            row.type = 1;
            row.scene = "m" + std::to_string(i);
            row.modelname = "Model " + std::to_string(i);
            row.showlevel = i;
            row.showid = 10000 * i;
            row.nMaxSorce = 1000;
            root->levelXMLDict.add(i, row);
            ids.push_back(i);
        }
        root->levelTypeDict.add(1, ids);
        root->HeroPlayer = std::make_unique<NetLiving>();
        NetLiving& p = *root->HeroPlayer;
        // A borrowed pointer back to the root that owns this player.
        p.configTables = root.get();
        p.userData.nowLv = 99;
        for (int i = 1; i <= 150; ++i) p.userData.scoreDicts[i] = LevelData{500 + i, 30, 0, 0};

        eng::GameObject* canvas = eng::GameObject::create("uiCanvas");
        canvas->addComponent<eng::ui::Canvas>();
        canvas->addComponent<eng::ui::RectTransform>();
        buildScreens(canvas);
        fav = UIFavorite::inst;
        fav->InitUIFavorite(&p);
        eng::ui::UiDrawList list;
        // Lays the screen out once here, so the first layout is not charged to the timed loop.
        eng::ui::Layout::build(&list, 1080, 1920);
        rowStep = 524.0f;  // a row and its spacing
    }
    ~Gallery() {
        // The scene goes first, while the player its screens were given still exists. Left to the
        // members' own destruction, root would go before scene, as it is declared later.
        scene.reset();
        eng::Scene::setCurrent(nullptr);
        root.reset();
        gameRoot::inst = nullptr;
        eng::ui::Prefab::clearCache();
    }
};

void BM_GalleryScrollFrame(benchmark::State& st) {
    Gallery g;
    eng::ui::UiDrawList list;
    auto* content = eng::ui::RectTransform::of(g.fav->scrollContent.get());
    const int rows = g.fav->listView->itemCount();
    int i = 0;
    for (auto _ : st) {
        // Down one row, and back to the top after the last.
        const int r = i++ % (rows - 4);
        content->setAnchoredPosition({content->anchoredPosition().x, g.rowStep * static_cast<float>(r)});
        // Must follow the move and precede the layout, so that the draw list is built from the
        // refilled rows.
        g.fav->listView->updateShown();
        eng::ui::Layout::build(&list, 1080, 1920);
        benchmark::DoNotOptimize(list);
    }
    st.counters["rows"] = rows;
    st.counters["rowObjects"] = g.fav->listView->createdCount();
}
BENCHMARK(BM_GalleryScrollFrame);

}  // namespace
