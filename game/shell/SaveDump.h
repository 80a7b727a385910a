#pragma once
// The "userData" section of the headless dump: the player record as saved (null before the
// player exists). The app registers it with its script runner.
#include <nlohmann/json.hpp>

nlohmann::ordered_json userDataDump();
