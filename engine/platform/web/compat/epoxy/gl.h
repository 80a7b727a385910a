// libepoxy's GL header for the browser: WebGL 2 is OpenGL ES 3.0 with every entry point linked
// directly, so there is nothing to resolve.
// A stand-in header only; it must not define anything of its own.
#pragma once
#include <GLES3/gl3.h>

static inline bool epoxy_is_desktop_gl(void) { return false; }
static inline int epoxy_gl_version(void) { return 30; }
static inline bool epoxy_has_gl_extension(const char*) { return false; }
