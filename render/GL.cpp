/*
 * Fills the shared table gl through SDL and remembers whether every entry was found. A GL context
 * must be current before LoadGL runs.
 */
#include "render/GL.h"

#include <SDL.h>

namespace render {

GLFunctions gl;

namespace {
bool g_loaded = false;
}

bool LoadGL(std::string& error) {
    std::string missing;
#define MAROVA_GL_LOAD(name)                                                                   \
    gl.name = reinterpret_cast<decltype(gl.name)>(SDL_GL_GetProcAddress("gl" #name));         \
    if (!gl.name) missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    // Loading goes on after a miss, so error names every absent function at once.
    MAROVA_GL_FUNCTIONS(MAROVA_GL_LOAD)
#undef MAROVA_GL_LOAD
    g_loaded = missing.empty();
    if (!g_loaded) error = "OpenGL functions missing: " + missing;
    return g_loaded;
}

bool GLLoaded() { return g_loaded; }

}  // namespace render
