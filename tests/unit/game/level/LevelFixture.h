#pragma once
// The level part of the main scene over small tables: a game root with hand-made enemy rows,
// the effect pool, the level scene, one platform 20 units in front of the launcher, a player,
// and models written into a scratch data folder. Fixed 1/60 s frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/unit/game/level/VoxBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "game/fx/CEffectPools.h"
#include "game/fx/TemplateList.h"
#include "game/level/CEnemy.h"
#include "game/level/CEnemyObject.h"
#include "game/shell/CGame.h"
#include "game/shell/CPlatform.h"
#include "game/level/Cbullet.h"
#include "game/shell/LevelPool.h"
#include "game/level/LevelScene.h"
#include "game/level/MVVoxModel.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"
#include "tests/unit/FrameStepper.h"

namespace leveltest {

// A ring row: groups "first,end,tag,0" and the two lists.
inline void ring(std::vector<enemyXML::Group>& n, std::vector<float>& speed, std::vector<float>& dis,
                 std::vector<enemyXML::Group> groups, std::vector<float> s, std::vector<float> d) {
    n = std::move(groups);
    speed = std::move(s);
    dis = std::move(d);
}

// Slot 36 lies on the line of fire (the launcher side of a ring at yaw 0).
constexpr int kFireSlot = 36;

struct LevelTest : ::testing::Test, FrameStepper {
    eng::Scene scene{"level"};
    std::unique_ptr<gameRoot> root;
    NetLiving hero;
    MVVoxModel* model = nullptr;
    CEnemy* enemy = nullptr;
    CPlatform* plat = nullptr;
    std::string dataDir;

    void SetUp() override {
        eng::Time::reset();
        eng::Log::clear();
        Cbullet::bulletNowCount = 0;
        eng::Scene::setCurrent(&scene);
        dataDir = (std::filesystem::temp_directory_path() / ("vp_level_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dataDir + "/vox");
        eng::Paths::setDataFolder(dataDir);
        eng::Paths::setPrivateFolder(dataDir + "/home");

        root = std::make_unique<gameRoot>();
        gameRoot::inst = root.get();
        addEnemyRows();

        eng::GameObject::create("pools")->addComponent<CEffectPools>();
        eng::GameObject* game = createGameAnchors();
        root->findAnchors();
        eng::GameObject* ground = root->gameGroundRoot.get();
        root->effectContainer = eng::GameObject::create("_effectContainer");
        buildLevelScene(game);

        model = game->transform.find("VoxModel")->gameObject()->getComponent<MVVoxModel>();
        root->voxModel = model;
        enemy = model->enemy.get();

        hero.configTables = root.get();
        hero.userData.initData();
        hero.userCom.initUserCom(&hero, root.get());
        hero.playerRoot = eng::GameObject::create("player");
        hero.playerRoot->addComponent<CGame>()->InitGame(&hero);
        model->InitVox(&hero);

        eng::GameObject* p = LevelPool::take(TemplateList::inst->taiziPerfab, &ground->transform);
        p->transform.localPosition = glm::vec3(0, 0, 20);
        plat = p->getComponent<CPlatform>();
        model->plat = plat;
        model->transform().setPosition(p->transform.position());
    }

    void TearDown() override {
        eng::Scheduler::clear();
        eng::Scene::setCurrent(nullptr);
        gameRoot::inst = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Enemy rows: 1 none; 2 a wall across the line of fire on ring 1, turning 1 degree a second;
    // 3 a bonus zone (of a group on ring 2) on the line of fire and a wall behind it on ring 1;
    // 4 three enemies on ring 1 and one on ring 2, all away from the line of fire.
    void addEnemyRows() {
        enemyXML none;
        none.id = 1;
        root->enemyXMLDict.add(1, none);
        enemyXML wall;
        wall.id = 2;
        ring(wall.n1List, wall.speed1List, wall.dis1List, {{34, 39, 1, 0}}, {1, 1}, {180, 360});
        root->enemyXMLDict.add(2, wall);
        enemyXML bonus;
        bonus.id = 3;
        ring(bonus.n2List, bonus.speed2List, bonus.dis2List, {{37, 41, 1, 0}}, {1, 1}, {180, 360});
        root->enemyXMLDict.add(3, bonus);
        enemyXML many;
        many.id = 4;
        ring(many.n1List, many.speed1List, many.dis1List, {{2, 6, 1, 0}, {14, 18, 2, 0}, {60, 64, 3, 0}}, {1, 1},
             {180, 360});
        ring(many.n2List, many.speed2List, many.dis2List, {{8, 12, 1, 0}}, {-1, -1}, {-180, -360});
        root->enemyXMLDict.add(4, many);
    }

    // A box model nx x ny x nz (game axes) in one colour.
    void writeModel(const std::string& name, int nx, int ny, int nz) {
        std::vector<voxtest::V> vs;
        for (int x = 0; x < nx; ++x)
            for (int y = 0; y < nz; ++y)
                for (int z = 0; z < ny; ++z) vs.push_back({x, y, z, 1 + (x + y + z) % 8});
        writeFile(name, voxtest::file(voxtest::sizeChunk(nx, nz, ny) + voxtest::xyziChunk(vs)));
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(dataDir + "/vox/" + name + ".vox", std::ios::binary) << bytes;
    }

    static levelXML row(int id, const std::string& scene, int npc, int longtime = 60, float scale = 0.3f) {
        levelXML l;
        l.id = id;
        l.scene = scene;
        l.npc = npc;
        l.longtime = longtime;
        l.scale = scale;
        l.nMaxSorce = 10000;
        return l;
    }

    // Begins a single level (as the gallery does) and runs until its model is built.
    void play(const std::string& scene, int npc, int longtime = 60) {
        levelXML l = row(1, scene, npc, longtime);
        root->levelXMLDict.add(1, l);
        hero.checkLock(1);
        // What a single-level start sets on the player; the controller is begun directly.
        hero.userData.mission = 0;
        hero.nLv = 0;
        hero.mLv = 1;
        hero.InGameing = true;
        model->begin(5, 1, l);
        hero.inGameingRealy = true;
        runUntil([&] { return model->finished == LevelState::Running; }, 2.0);
    }

    std::vector<Cbullet*> bullets() const {
        return model->shooter->getComponentsInChildren<Cbullet>();
    }
};

}  // namespace leveltest
