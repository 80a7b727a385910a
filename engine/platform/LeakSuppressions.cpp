// What the sanitizer build's leak checker is not to report. Mesa's drivers, X11, D-Bus and SDL
// keep allocations past exit that the checker cannot see them free; those are not our leaks.
// The build links this in everywhere (it is looked up by name, never called by us); it must
// list only libraries outside this project.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libdbus-1.so\n"
           "leak:libX11.so\nleak:libSDL2\n";
}
