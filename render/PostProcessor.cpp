/*
 * Draws full-screen shader passes between pooled offscreen targets. A frame goes through
 * BeginCamera, scene drawing interleaved with RunPasses, and FinishCamera, which copies target 0
 * to the window; in between, passes call back in for temporaries, global textures and blits.
 * Handles are indices into targets_, with 0 reserved for the camera, so searches for temporaries
 * start at 1. Shader bodies sit in a process-wide list that Init compiles; once it has marked its
 * object active, AddPostShader compiles additions at once.
 */
#include "render/PostProcessor.h"

#include "engine/core/Log.h"
#include "render/GL.h"
#include "render/PostShaders.h"

namespace render {

namespace {
// Makes one oversized triangle from the vertex index alone. Indices 0, 1 and 2 give p = (0,0),
// (2,0) and (0,2), so clip positions (-1,-1), (3,-1) and (-1,3); the part inside the viewport has
// uv from 0 to 1, with no seam across the picture.
const char* kFullScreenVertex = R"(
out vec2 uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Goes in front of each fragment body, so a body that declares these names again does not compile.
const char* kPrelude = R"(
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
out vec4 fragColor;
)";
const char* kCopy = "void main() { fragColor = texture(_MainTex, uv); }\n";

// The list is a function-local static, built on first use, so shaders can be added during static
// initialisation in whatever order the files run.
std::vector<std::pair<std::string, std::string>>& Sources() {
    static std::vector<std::pair<std::string, std::string>> s;
    return s;
}
// Not owned. While it is set, AddPostShader makes GL calls and therefore needs the context
// current.
PostProcessor* g_active = nullptr;
}  // namespace

void AddPostShader(const std::string& name, const std::string& body) {
    bool found = false;
    for (auto& [n, b] : Sources())
        if (n == name) {
            b = body;
            found = true;
        }
    if (!found) Sources().emplace_back(name, body);
    // A failed compile is only logged. A program built earlier under this name stays registered,
    // because CompileShader replaces it only after a successful build.
    if (g_active) {
        std::string err;
        if (!g_active->CompileShader(name, body, err)) engine::Log::Error(err);
    }
}

const std::vector<std::pair<std::string, std::string>>& PostShaderSources() {
    return Sources();
}

PostProcessor::PostProcessor() {
    // Space for the camera target and 15 temporaries before the vector moves. References into
    // targets_ must not be held across GetTemporaryTarget, which can grow it.
    targets_.reserve(16);
}

PostProcessor::~PostProcessor() {
    if (g_active == this) g_active = nullptr;
    // Shaders stay registered by name but lose their programs.
    for (auto& p : programs_) engine::ShaderRegistry::Register(p->Name(), 1, nullptr);
    if (!GLLoaded()) return;
    for (Target& t : targets_) {
        gl.DeleteFramebuffers(1, &t.fbo);
        gl.DeleteTextures(1, &t.texture);
        if (t.depth) gl.DeleteRenderbuffers(1, &t.depth);
    }
    // If Init failed before creating it, this name is 0, which GL ignores on deletion.
    gl.DeleteVertexArrays(1, &emptyVao_);
}

bool PostProcessor::Init(bool gles, std::string& error) {
    gles_ = gles;
    // The one shader whose failure fails Init, as FinishCamera needs it to bring the picture to
    // the window.
    if (!copy_.Build("copy", kFullScreenVertex, std::string(kPrelude) + kCopy, gles, error)) return false;
    // Core profile GL refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    gl.GenVertexArrays(1, &emptyVao_);
    // Reserves slot 0 for the camera; its GL objects are created by the first BeginCamera.
    targets_.emplace_back();
    g_active = this;
    bool ok = true;
    for (const auto& [name, body] : Sources()) {
        std::string err;
        if (!CompileShader(name, body, err)) {
            engine::Log::Error(err);
            ok = false;
        }
    }
    (void)ok;  // a broken effect shader leaves the game without that effect, never without a picture
    return true;
}

bool PostProcessor::CompileShader(const std::string& name, const std::string& body, std::string& error) {
    auto p = std::make_unique<ShaderProgram>();
    if (!p->Build(name, kFullScreenVertex, std::string(kPrelude) + body, gles_, error)) return false;
    // Taken before p is moved into the list, since the registry needs the raw address. The program
    // itself stays put on the heap when the vector grows.
    ShaderProgram* raw = p.get();
    for (auto& old : programs_)
        if (old->Name() == name) {
            // The old program is destroyed here, so the registration on the next line must follow
            // before anything draws with this name.
            old = std::move(p);
            engine::ShaderRegistry::Register(name, 1, raw);
            return true;
        }
    programs_.push_back(std::move(p));
    engine::ShaderRegistry::Register(name, 1, raw);
    return true;
}

bool PostProcessor::Ensure(Target& t, int w, int h, bool withDepth) {
    if (t.fbo && t.width == w && t.height == h) return true;
    if (!t.fbo) {
        gl.GenFramebuffers(1, &t.fbo);
        gl.GenTextures(1, &t.texture);
    }
    // A resize keeps the framebuffer and texture names and replaces only the storage, so handles
    // stay valid but the old contents are lost.
    t.width = w;
    t.height = h;
    gl.BindTexture(GL_TEXTURE_2D, t.texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Samples beyond the border, as a blur takes them, repeat the edge texel instead of wrapping
    // to the opposite side.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Leaves this framebuffer bound, so callers must bind their own target before they draw.
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (withDepth) {
        if (!t.depth) gl.GenRenderbuffers(1, &t.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("post-processing: an offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                           " is not complete");
        return false;
    }
    return true;
}

void PostProcessor::BeginCamera(int w, int h) {
    Ensure(targets_[0], w, h, true);
    BindCameraTarget();
}

void PostProcessor::BindCameraTarget() {
    gl.BindFramebuffer(GL_FRAMEBUFFER, targets_[0].fbo);
    gl.Viewport(0, 0, targets_[0].width, targets_[0].height);
}

void PostProcessor::RunPasses(const std::vector<engine::RenderPass*>& passes, engine::RenderContext& ctx, int after,
                              int upTo) {
    bool ran = false;
    for (engine::RenderPass* p : passes) {
        int e = static_cast<int>(p->renderPassEvent);
        // The lower bound is exclusive and the upper inclusive, so consecutive calls that share a
        // boundary run a pass on it once, in the earlier call.
        if (e <= after || e > upTo) continue;
        p->Execute(ctx);
        ran = true;
    }
    // Passes may leave another framebuffer and viewport bound; scene drawing that follows has to
    // land in the camera target again.
    if (ran) BindCameraTarget();
}

void PostProcessor::FinishCamera(int ww, int wh) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, ww, wh);
    Draw(copy_, targets_[0].texture, targets_[0].width, targets_[0].height, nullptr);
    for (size_t i = 1; i < targets_.size(); ++i) targets_[i].inUse = false;
    // The temporaries just went back to the pool, so a name kept from this frame could show some
    // other pass's picture in the next.
    globals_.clear();
}

engine::RenderTargetHandle PostProcessor::GetTemporaryTarget(const std::string&, int w, int h, bool) {
    // Same format either way: RGBA8 renders everywhere ES 3.0 does.
    w = std::max(1, w);
    // Repeated halving reaches zero, as 1 / 2 = 0 in integers, and a texture of size 0 could not
    // be drawn to.
    h = std::max(1, h);
    // A free target of the exact size comes first, as it needs no new storage; then any free one
    // is resized, and only then does the pool grow.
    for (size_t i = 1; i < targets_.size(); ++i)
        if (!targets_[i].inUse && targets_[i].width == w && targets_[i].height == h) {
            targets_[i].inUse = true;
            return {static_cast<int>(i)};
        }
    for (size_t i = 1; i < targets_.size(); ++i)
        if (!targets_[i].inUse) {
            Ensure(targets_[i], w, h, false);
            targets_[i].inUse = true;
            return {static_cast<int>(i)};
        }
    targets_.emplace_back();
    Ensure(targets_.back(), w, h, false);
    targets_.back().inUse = true;
    return {static_cast<int>(targets_.size() - 1)};
}

void PostProcessor::ReleaseTemporaryTarget(engine::RenderTargetHandle t) {
    // Handle 0, the camera target, and out-of-range handles are ignored, and releasing twice
    // changes nothing.
    if (t.id > 0 && t.id < static_cast<int>(targets_.size())) targets_[static_cast<size_t>(t.id)].inUse = false;
}

void PostProcessor::SetGlobalTexture(const std::string& name, engine::RenderTargetHandle t) {
    for (auto& [n, id] : globals_)
        if (n == name) {
            id = t.id;
            return;
        }
    globals_.emplace_back(name, t.id);
}

void PostProcessor::Blit(engine::RenderTargetHandle src, engine::RenderTargetHandle dst, const engine::Material* m,
                         int) {
    const int n = static_cast<int>(targets_.size());
    if (src.id < 0 || src.id >= n || dst.id < 0 || dst.id >= n) {
        engine::Log::Error("post-processing: blit between unknown targets " + std::to_string(src.id) + " and " +
                           std::to_string(dst.id));
        return;
    }
    const ShaderProgram* program = &copy_;
    if (m) {
        const engine::Shader* s = m->GetShader();
        // Looked up at each blit, so a recompiled shader takes effect without touching the
        // material.
        if (!s || !s->backendHandle) return;  // a shader without a program draws nothing
        program = static_cast<const ShaderProgram*>(s->backendHandle);
    }
    if (src.id == dst.id) {  // GL cannot read the target it draws into: go through a copy
        engine::RenderTargetHandle tmp = GetTemporaryTarget("_BlitCopy", targets_[static_cast<size_t>(src.id)].width,
                                                            targets_[static_cast<size_t>(src.id)].height, false);
        // A plain copy, which also counts as a blit. The temporary is not released here and stays
        // in use until FinishCamera.
        Blit(src, tmp);
        src = tmp;
    }
    // Taken only after the possible GetTemporaryTarget above, which may move the vector's
    // elements.
    const Target& s = targets_[static_cast<size_t>(src.id)];
    const Target& d = targets_[static_cast<size_t>(dst.id)];
    gl.BindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    gl.Viewport(0, 0, d.width, d.height);
    Draw(*program, s.texture, s.width, s.height, m);
    ++blits_;
}

// Draws into whatever framebuffer and viewport the caller has bound. The states switched off here
// are not restored, so later drawing must enable what it needs itself.
void PostProcessor::Draw(const ShaderProgram& p, unsigned tex, int w, int h, const engine::Material* m) {
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_SCISSOR_TEST);
    p.Use();
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, tex);
    p.SetSampler("_MainTex", 0);
    // The location is -1 when the shader does not use the uniform. A 400x200 source gives (0.0025,
    // 0.005, 400, 200).
    int loc = p.Uniform("_MainTex_TexelSize");
    if (loc >= 0)
        gl.Uniform4f(loc, 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h), static_cast<float>(w),
                     static_cast<float>(h));
    if (m) {
        // Unit 0 holds _MainTex. A global takes a unit only if the shader really uses its name, so
        // unused ones cost nothing.
        int unit = 1;
        for (const auto& [name, id] : globals_) {
            if (name == "_MainTex" || id < 0 || id >= static_cast<int>(targets_.size())) continue;
            int l = p.Uniform(name);
            if (l < 0) continue;
            gl.ActiveTexture(GL_TEXTURE0 + unit);
            gl.BindTexture(GL_TEXTURE_2D, targets_[static_cast<size_t>(id)].texture);
            gl.Uniform1i(l, unit++);
        }
        gl.ActiveTexture(GL_TEXTURE0);
        // Uniform values persist in the program between draws, so a property that one material
        // sets and the next one lacks keeps its earlier value.
        for (const auto& [name, v] : m->Floats())
            if (int l = p.Uniform(name); l >= 0) gl.Uniform1f(l, v);
        for (const auto& [name, v] : m->Ints())
            if (int l = p.Uniform(name); l >= 0) gl.Uniform1i(l, v);
        for (const auto& [name, v] : m->Vectors())
            if (int l = p.Uniform(name); l >= 0) gl.Uniform4f(l, v.x, v.y, v.z, v.w);
    }
    gl.BindVertexArray(emptyVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    gl.BindVertexArray(0);
}

}  // namespace render
