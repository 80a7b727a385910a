// libFuzzer target: any bytes as the remote-settings file. The update is applied through the
// game's remote configuration and the sign-in list is parsed; the stored values stay in range.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RemoteSettings.h"
#include "game/data/AnddroidParm.h"
#include "game/data/RemoteConfig.h"
#include "game/data/globalData.h"

namespace {
struct Setup {
    std::unique_ptr<eng::GameObject> go;
    RemoteConfig* remote = nullptr;
    AnddroidParm* parm = nullptr;
    Setup() {
        eng::Log::setEcho(false);
        char tmpl[] = "/tmp/vp_fuzz_remote.XXXXXX";
        eng::Paths::setPrivateFolder(mkdtemp(tmpl));
        go.reset(eng::GameObject::create("RemoteConfig"));
        parm = go->addComponent<AnddroidParm>();
        remote = go->addComponent<RemoteConfig>();
        remote->InitRemote();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup s;
    eng::Log::clear();
    if (FILE* f = std::fopen(eng::RemoteSettings::filePath().c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    eng::RemoteSettings::pollNow();
    const int lv = AnddroidParm::adsRewardLevel(), num = AnddroidParm::lvupRewardNum();
    if (lv < 0 || lv > globalData::MaxLevel + 1 || num < 0 || num > RemoteConfig::kMaxLvupRewardNum) __builtin_trap();
    const auto& sign = s.parm->GetSignData();
    if (sign.size() < 8) __builtin_trap();  // the sign-in screen reads entries 0 to 7
    for (const auto& e : sign)
        if (e.second < 0 || e.second > AnddroidParm::kMaxSignAmount) __builtin_trap();
    return 0;
}
