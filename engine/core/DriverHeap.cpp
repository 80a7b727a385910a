/*
 * Measures heap growth by sampling the process heap when the outermost Scope opens and closes; a
 * Pause opened inside subtracts its own growth from the same running total.
 */
#include "engine/core/DriverHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::driverHeap {

namespace {
long long g_bytes = 0;
int g_depth = 0;
}  // namespace

long long inUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();  // a few microseconds: once per scope
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

Scope::Scope() {
    if (g_depth++ == 0) before_ = inUse();
}

Scope::~Scope() {
    --g_depth;
    // Frees count too, so one scope's share can be negative.
    if (before_ >= 0) g_bytes += inUse() - before_;
}

Pause::Pause() {
    if (g_depth > 0) before_ = inUse();
}

Pause::~Pause() {
    if (before_ >= 0) g_bytes -= inUse() - before_;
}

long long bytes() { return g_bytes; }

}  // namespace eng::driverHeap
