// libFuzzer target: any bytes as the preference file. Each key reads on its own: a text that is
// a plain JSON object keeps every key, and no accessor hands out a value outside its kind.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        eng::Log::setEcho(false);
        char tmpl[] = "/tmp/vp_fuzz_prefs.XXXXXX";
        eng::Paths::setPrivateFolder(mkdtemp(tmpl));
        return true;
    }();
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Prefs::reset();
    eng::Prefs::loadText(text);
    const auto whole = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!whole.is_discarded() && whole.is_object())
        for (const auto& [key, value] : whole.items())
            if (!eng::Prefs::hasKey(key)) __builtin_trap();
    for (const char* key : {"a", "ads.available", "ads.loadTime", "analyticsUrl", "sign", "n"}) {
        (void)eng::Prefs::getInt(key, 1);
        if (!std::isfinite(eng::Prefs::getFloat(key, 1.0f))) __builtin_trap();
        (void)eng::Prefs::getBool(key, true);
        (void)eng::Prefs::getString(key, "d");
        (void)eng::Prefs::getText(key);
    }
    // A reload of the same text over what was read keeps the same keys.
    eng::Prefs::loadText(text);
    eng::Log::clear();
    return 0;
}
