#pragma once
// Our own small OpenGL function table (the ES 3.0 set, found inside desktop GL 3.3 core), loaded through
// SDL once a context exists. Only render/ includes this header.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1  // declarations only, for the types of the table's members
#endif
#include <SDL_opengl.h>

#include <string>

namespace render {

#define MAROVA_GL_FUNCTIONS(X)                                                                               \
    X(Viewport) X(ClearColor) X(Clear) X(Enable) X(Disable) X(BlendFunc) X(BlendFuncSeparate) X(DepthMask)  \
    X(DepthFunc) X(CullFace) X(FrontFace) X(Scissor) X(ReadPixels) X(PixelStorei) X(GenTextures)            \
    X(DeleteTextures) X(BindTexture) X(TexImage2D) X(TexSubImage2D) X(TexParameteri) X(DrawArrays)          \
    X(DrawElements) X(GetError) X(GetString) X(GetIntegerv) X(ColorMask) X(CreateShader) X(ShaderSource)    \
    X(CompileShader) X(GetShaderiv) X(GetShaderInfoLog) X(DeleteShader) X(CreateProgram) X(AttachShader)    \
    X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(DeleteProgram) X(UseProgram) X(GetUniformLocation) \
    X(Uniform1i) X(Uniform1f) X(Uniform2f) X(Uniform3f) X(Uniform4f) X(UniformMatrix4fv) X(ActiveTexture)   \
    X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData) X(BufferSubData) X(EnableVertexAttribArray)  \
    X(VertexAttribPointer) X(GenVertexArrays) X(BindVertexArray) X(DeleteVertexArrays) X(VertexAttribDivisor) \
    X(DrawElementsInstanced) X(GenFramebuffers) X(BindFramebuffer) X(FramebufferTexture2D)                   \
    X(CheckFramebufferStatus) X(DeleteFramebuffers) X(GenRenderbuffers) X(BindRenderbuffer)                 \
    X(RenderbufferStorage) X(FramebufferRenderbuffer) X(DeleteRenderbuffers) X(GenerateMipmap) X(Finish)

struct GLFunctions {
#define MAROVA_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    MAROVA_GL_FUNCTIONS(MAROVA_GL_MEMBER)
#undef MAROVA_GL_MEMBER
};

// The table of the current context (filled by LoadGL).
extern GLFunctions gl;

// Loads every function; false with the names that are missing.
bool LoadGL(std::string& error);
bool GLLoaded();

}  // namespace render
