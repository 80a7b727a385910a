#include "engine/platform/LaunchScreen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The loader notes when the loading screen's logo was on the page (VP_TIMING.logo).
// clang-format off
EM_JS(double, vp_js_logo_shown_ms, (), {
    const t = window.VP_TIMING;
    return t && t.logo >= 0 ? Math.max(0, performance.now() - t.logo) : 0;
});
// clang-format on
#endif

namespace eng::LaunchScreen {

double logoSeconds() {
#ifdef __EMSCRIPTEN__
    return vp_js_logo_shown_ms() / 1000.0;
#else
    return 0.0;
#endif
}

}  // namespace eng::LaunchScreen
