#include "engine/render/OffscreenContext.h"

#include <epoxy/egl.h>

#include "engine/core/DriverHeap.h"

namespace eng {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string* error) {
    driverHeap::Scope driver;
    auto fail = [&](const char* why) -> std::unique_ptr<OffscreenContext> {
        if (error) *error = why;
        return nullptr;
    };
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // Ask only through entry points the client library offers: a missing one aborts in epoxy.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
            dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        else if (epoxy_egl_version(EGL_NO_DISPLAY) >= 15)
            dpy = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (dpy == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed");

    const EGLint cfgAttr[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT | EGL_OPENGL_ES3_BIT,
                              EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // Surfaceless contexts need no config; one is taken when offered, for drivers that want it.
    eglChooseConfig(dpy, cfgAttr, &cfg, 1, &n);
    if (n < 1) cfg = EGL_NO_CONFIG_KHR;

    EGLContext ctx = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_API)) {
        const EGLint attr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, attr);
    }
    if (ctx == EGL_NO_CONTEXT && eglBindAPI(EGL_OPENGL_ES_API)) {
        const EGLint attr[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, attr);
    }
    if (ctx == EGL_NO_CONTEXT) {
        eglTerminate(dpy);
        return fail("no GL 3.3 / GLES 3 context");
    }
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return fail("eglMakeCurrent failed");
    }
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->display_ = dpy;
    c->context_ = ctx;
    return c;
}

void OffscreenContext::makeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised: terminating it unloads the driver, and a later context
    // (another picture run) initialises it again cheaply.
}

}  // namespace eng
