// One busy level frame, headless: two turning rings with several enemies each, rapid fire at
// 20 shots a second and about 40 bullets in flight, each swept against the rings every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/level/Cbullet.h"
#include "game/shell/LevelPool.h"
#include "game/level/LevelScene.h"
#include "game/level/MVVoxModel.h"
#include "game/level/VoxModelSource.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

namespace {

// The constructor does the untimed work: it writes a model file, builds the level and steps it
// until it is under load, so a caller only has to time frame(). It sets process-wide state
// (current scene, gameRoot::inst, data folders), so only one instance may exist at a time. Members
// are destroyed in reverse order, hero and root before the scene.
struct BusyLevel {
    eng::Scene scene{"bench"};
    std::unique_ptr<gameRoot> root = std::make_unique<gameRoot>();
    NetLiving hero;
    MVVoxModel* model = nullptr;
    std::string dir;

    BusyLevel() {
        // The warm-up loops below stop at fixed values of eng::Time::now, 5 and 30. The benchmark
        // library may call the function several times while it settles on an iteration count, and
        // time carried over would cut those loops short.
        eng::Time::reset();
        eng::Log::setEcho(false);
        eng::Scene::setCurrent(&scene);
        dir = (std::filesystem::temp_directory_path() / "vp_bench_level").string();
        std::filesystem::create_directories(dir + "/vox");
        eng::Paths::setDataFolder(dir);
        eng::Paths::setPrivateFolder(dir + "/home");
        // A model that is never finished during the run (2,704 cubes).
        MVGrid3 g(13, 16, 13);
        // Colours run from 1 to 6, never the empty value 0, so each cell is a cube: 13 * 16 * 13 =
        // 2,704.
        for (int x = 0; x < 13; ++x)
            for (int y = 0; y < 16; ++y)
                for (int z = 0; z < 13; ++z) g.at(x, y, z) = static_cast<uint8_t>(1 + (x + y + z) % 6);
        VoxModelSource::Palette pal{};
        for (int i = 0; i < 256; ++i) pal[i] = {static_cast<uint8_t>(i), 90, 200, 255};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // begin() gets a row whose scene has the same name.
        std::ofstream(dir + "/vox/busy.vox", std::ios::binary) << VoxModelSource::WriteVOX(g, pal);

        gameRoot::inst = root.get();
        enemyXML busy;
        busy.id = 9;
        busy.n1List = {{4, 8, 1, 0}, {16, 20, 2, 0}, {28, 32, 3, 0}, {40, 44, 4, 0}, {52, 56, 5, 0}};
        busy.speed1List = {40, 10, 40, 10};
        busy.dis1List = {90, 180, 270, 360};
        busy.n2List = {{0, 5, 1, 0}, {24, 29, 2, 0}, {48, 53, 3, 0}};
        busy.speed2List = {-30, -30};
        busy.dis2List = {-180, -360};
        // The key has to agree with row.npc below.
        root->enemyXMLDict.add(9, busy);

        eng::GameObject::create("pools")->addComponent<CEffectPools>();
        eng::GameObject* game = createGameAnchors();
        root->findAnchors();
        eng::GameObject* ground = root->gameGroundRoot.get();
        root->effectContainer = eng::GameObject::create("_effectContainer");
        buildLevelScene(game);
        model = game->transform.find("VoxModel")->gameObject()->getComponent<MVVoxModel>();
        root->voxModel = model;

        hero.configTables = root.get();
        hero.userData.initData();
        hero.userCom.initUserCom(&hero, root.get());
        hero.playerRoot = eng::GameObject::create("player");
        model->InitVox(&hero);
        eng::GameObject* p = LevelPool::take(TemplateList::inst->taiziPerfab, &ground->transform);
        p->transform.localPosition = glm::vec3(0, 0, 20);
        model->plat = p->getComponent<CPlatform>();
        // Read after the local offset is set, so the model lands where the platform ends up.
        model->transform().setPosition(p->transform.position());

        levelXML row;
        row.id = 1;
        row.scene = "busy";
        row.npc = 9;
        row.longtime = 100000;
        row.scale = 0.3f;
        // Slow bullets, so that about 40 are in flight at 20 shots a second.
        model->bulletspd = 0.08f;
        hero.InGameing = hero.inGameingRealy = true;
        model->begin(5, 1, row);
        while (model->finished != LevelState::Running && eng::Time::now < 5) frame();
        hero.skillShooted = true;
        hero.skillShootBeginTime = eng::Time::now;
        // Far beyond the clock values of a run, so the shooting window stays open. The loop below
        // ends at 40 bullets, or at time 30 if there are never that many.
        hero.skillShootEndTime = 1e12;
        while (Cbullet::bulletNowCount < 40 && eng::Time::now < 30) frame();
    }
    // The body runs before the members go, so the global pointers are cleared while scene and root
    // still exist. The error_code overload keeps a failed delete from throwing out of the
    // destructor.
    ~BusyLevel() {
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
        gameRoot::inst = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void frame() {
        eng::Engine::frame(1.0f / 60.0f);
        eng::Engine::endFrame();
    }
};

void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevel level;
    long long bullets = 0, frames = 0;
    for (auto _ : state) {
        BusyLevel::frame();
        bullets += Cbullet::bulletNowCount;
        ++frames;
    }
    state.counters["bulletsInFlight"] = frames ? static_cast<double>(bullets) / static_cast<double>(frames) : 0.0;
    // For t seconds of CPU time a frame, the share of 1/60 s in percent is t * 60 * 100 = t *
    // 6000. kIsRate divides iterations / 6000 by the time and kInvert turns that over, so 1 ms a
    // frame shows as 6.
    state.counters["shareOf60fpsFrame%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["finished"] = code(level.model->finished);
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
