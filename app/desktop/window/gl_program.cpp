// Turns GLSL source text into a linked program: each stage is compiled on its own, then both are
// attached and linked, and a failure at either step becomes an exception. A GL context must be
// current.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/gl_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <stdexcept>
#include <string>

namespace wg {

namespace {

unsigned compile(GLenum type, const char* source, const char* what) {
    unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string(what) + " shader does not compile: " + log);
    }
    return s;
}

}  // namespace

unsigned linkProgram(const char* vertex, const char* fragment, const char* what) {
    unsigned v = compile(GL_VERTEX_SHADER, vertex, what);
    unsigned f = 0;
    try {
        f = compile(GL_FRAGMENT_SHADER, fragment, what);
    } catch (...) {
        // The vertex shader already exists when the fragment one fails, so it is deleted here
        // before the exception goes on.
        glDeleteShader(v);
        throw;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion and goes when the program does, so the
    // caller owns just the program.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string(what) + " shader program does not link: " + log);
    }
    return p;
}

}  // namespace wg
