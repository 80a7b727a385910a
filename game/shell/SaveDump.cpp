/*
 * Parses the saved-form JSON back into an ordered value; text that fails to parse gives a
 * discarded value, not an exception.
 */
#include "game/shell/SaveDump.h"

#include "game/data/UserDataJson.h"
#include "game/shell/NetLiving.h"
#include "game/shell/gameRoot.h"

nlohmann::ordered_json userDataDump() {
    if (!gameRoot::inst || !gameRoot::inst->HeroPlayer) return nullptr;
    return nlohmann::ordered_json::parse(UserDataJson::toJson(gameRoot::inst->HeroPlayer->userData), nullptr, false);
}
