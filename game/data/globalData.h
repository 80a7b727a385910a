#pragma once
// Game-wide constants. Only `lang` changes at run time (the logo scene sets it).
#include <string>

struct globalData {
    static inline std::string lang = "en";
    static inline bool adShow = true;
    static inline bool shopShow = true;
    static constexpr int MaxWall = 72;
    static constexpr int MaxLevel = 99;
    static constexpr int hideGameLevel = 10000;
    static constexpr float SkillAddTime = 20.0f;
    static constexpr float SkillShootTime = 10.0f;
    static constexpr int reliveMax = 100;
    static constexpr int CanvasHeight = 1920;
    static constexpr int shootSoundPitchMax = 64;
    static constexpr float shootSoundPitchParm = 0.02f;
    static constexpr int m_nDayLookVideo = 10;

    // The game's language for a system language: Chinese gives "zh", in a traditional region or
    // script "zh-Hant"; others ours by their primary subtag ("pt" any region: "pt-BR"); else "en".
    static std::string langForSystem(const std::string& systemLanguage);
};
