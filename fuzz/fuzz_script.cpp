// libFuzzer target: any text as a script, run with the runner's own commands on a game clock
// that advances every tick. A line runs, waits a bounded time or fails; nothing hangs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool setup = [] {
        eng::Log::setEcho(false);
        // "dump" and "log" write where the script says: keep them in a scratch folder.
        char tmpl[] = "/tmp/vp_fuzz_script.XXXXXX";
        return chdir(mkdtemp(tmpl)) == 0;
    }();
    if (!setup) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('/') != std::string::npos) return 0;  // no paths out of the scratch folder
    eng::Log::clear();
    vp::ScriptRunner run;
    run.loadText(text);
    // Large waits are the script's own; a few hundred ticks cover every command's parsing.
    for (int i = 0; i < 300 && run.tick(); ++i) {
        eng::Time::advance(1.0f / 60.0f);
    }
    return 0;
}
