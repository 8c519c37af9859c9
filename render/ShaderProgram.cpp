/*
 * Compiles and links vertex and fragment bodies into a GL program and remembers its uniform
 * locations. Build swaps the new program in only after a successful link, so a failed rebuild
 * leaves the earlier program and its locations in place. Uniform values go to the program in use,
 * so call Use before SetSampler.
 */
#include "render/ShaderProgram.h"

#include "render/GL.h"

namespace render {

namespace {
// Returns 0 on failure, which GL does not use as a shader name, with the compiler's log cut to fit
// the buffer.
unsigned Compile(GLenum type, const std::string& src, std::string& log) {
    unsigned s = gl.CreateShader(type);
    const char* text = src.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        gl.GetShaderInfoLog(s, sizeof buf, &n, buf);
        log.assign(buf, static_cast<size_t>(n));
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && GLLoaded()) gl.DeleteProgram(program_);
}

std::string ShaderProgram::Compose(std::string_view body, bool fragment, bool gles) {
    // GLSL wants the version line first, so bodies must not bring their own. ES fragment shaders
    // have no default float precision, hence the extra lines.
    std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    (void)fragment;
    s.append(body);
    return s;
}

bool ShaderProgram::Build(const std::string& name, std::string_view vertexBody, std::string_view fragmentBody,
                          bool gles, std::string& error) {
    name_ = name;
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, Compose(vertexBody, false, gles), log);
    if (!vs) {
        error = name + ": vertex shader: " + log;
        return false;
    }
    unsigned fs = Compile(GL_FRAGMENT_SHADER, Compose(fragmentBody, true, gles), log);
    if (!fs) {
        gl.DeleteShader(vs);
        error = name + ": fragment shader: " + log;
        return false;
    }
    unsigned p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.LinkProgram(p);
    // The shaders stay alive while attached, so deleting them now just ties their lifetime to the
    // program's.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        gl.GetProgramInfoLog(p, sizeof buf, &n, buf);
        error = name + ": link: " + std::string(buf, static_cast<size_t>(n));
        gl.DeleteProgram(p);
        return false;
    }
    if (program_) gl.DeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program and may differ in the new one.
    locations_.clear();
    return true;
}

void ShaderProgram::Use() const {
    gl.UseProgram(program_);
}

int ShaderProgram::Uniform(std::string_view name) const {
    for (const Location& l : locations_)
        if (l.name == name) return l.location;
    std::string n(name);
    int loc = gl.GetUniformLocation(program_, n.c_str());
    // Misses are stored as -1 too, so an absent uniform asks the driver only once per build.
    locations_.push_back({std::move(n), loc});
    return loc;
}

void ShaderProgram::SetSampler(std::string_view name, int unit) const {
    int loc = Uniform(name);
    if (loc >= 0) gl.Uniform1i(loc, unit);
}

}  // namespace render
