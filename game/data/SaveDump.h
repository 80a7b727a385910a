#pragma once
// The "userData" section of the headless dump: the player record as saved (null before the
// player exists). registerSaveDump is inline so only the app, which has the script runner,
// refers to it.
#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"

nlohmann::ordered_json userDataDump();

inline void registerSaveDump() { vp::ScriptRunner::registerDumpSection("userData", &userDataDump); }
