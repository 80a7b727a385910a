#pragma once
// The scene's templates that the rest of the game spawns from. Templates are registered as
// factories by id ("bullet", "boxBoom", "freeze0" ...) before the scene is built; the list
// picks them up when it is created.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/fx/GameTemplate.h"

class TemplateList : public eng::Component {
public:
    static inline TemplateList* inst = nullptr;

    std::shared_ptr<GameTemplate> tishi;
    std::shared_ptr<GameTemplate> targetBoom;
    std::vector<std::shared_ptr<GameTemplate>> freeze{2};
    std::shared_ptr<GameTemplate> skillBoomPerfab;
    std::shared_ptr<GameTemplate> skillBoomByWallPerfab;
    std::shared_ptr<GameTemplate> skillTimeFlyPerfab;
    std::shared_ptr<GameTemplate> shooterVoxelPerfab;
    std::shared_ptr<GameTemplate> shooterDefaultPerfab;
    std::shared_ptr<GameTemplate> taiziPerfab;
    std::shared_ptr<GameTemplate> bullet;
    std::shared_ptr<GameTemplate> bullet2;
    std::shared_ptr<GameTemplate> boxBoom;
    std::shared_ptr<GameTemplate> deadBoom;
    std::shared_ptr<GameTemplate> victoryTextEffect;
    std::shared_ptr<GameTemplate> victoryEffect;
    // The island and chest screens' templates, by id.
    std::map<std::string, std::shared_ptr<GameTemplate>> named;

    // Factories by template id, shared by every scene built afterwards.
    static void Register(const std::string& id, GameTemplate::Factory factory);
    static void Unregister(const std::string& id);

    void awake() override;
    void onDestroy() override;

    // Sets the template for an id (a named field, "freeze0"/"freeze1", or `named`).
    void set(const std::string& id, std::shared_ptr<GameTemplate> tpl);
    std::shared_ptr<GameTemplate> get(const std::string& id) const;

private:
    std::shared_ptr<GameTemplate>* field(const std::string& id);
    static std::map<std::string, GameTemplate::Factory>& registry();
};
