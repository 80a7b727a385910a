#pragma once
// A compiled GLSL program with cached uniform locations, shared by the GL backend's passes.
// Needs a current context; the version line for desktop GL 3.3 or GLES 3.0 is prepended.
// Owns compiling and uniform lookups; which uniforms a pass sets is the pass's.
#include <epoxy/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng::gl {

inline GLuint compileShader(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error(std::string("shader compile failed: ") + log);
    }
    return s;
}

struct Program {
    GLuint id = 0;
    std::vector<std::pair<std::string, GLint>> cache;
    void build(const char* vs, const char* fs) {
        const std::string head = epoxy_is_desktop_gl() ? "#version 330 core\n"
                                                       : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
        GLuint v = compileShader(GL_VERTEX_SHADER, head + vs), f = compileShader(GL_FRAGMENT_SHADER, head + fs);
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048];
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Log::error(std::string("shader link failed: ") + log);
        }
        glDeleteShader(v);
        glDeleteShader(f);
    }
    GLint loc(const char* name) {
        for (auto& [n, l] : cache)
            if (n == name) return l;
        const GLint l = glGetUniformLocation(id, name);
        cache.emplace_back(name, l);
        return l;
    }
};

}  // namespace eng::gl
