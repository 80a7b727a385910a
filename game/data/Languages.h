#pragma once
// The languages the game ships, from Languages.def (the one list the tools read too).
#include <string>
#include <vector>

struct GameLanguage {
    const char* code;  // folder name under Lang/, xml/ and images/lang/
    const char* name;  // in its own language, for the settings
};

const std::vector<GameLanguage>& gameLanguages();
bool isGameLanguage(const std::string& code);
