#include "app/WindowApp.h"

#include <cstdio>

namespace vp {
int runWindowed(const Options&) {
    std::fprintf(stderr, "voxpaint: the window backend is not built yet; use --headless\n");
    return 1;
}
}  // namespace vp
