/*
 * Draws a World through one camera in two stages. Prepare walks the scene graph once and fills
 * three lists: opaque meshes, transparent meshes, and world-space triangles for particles and
 * lines. DrawOpaque and DrawTransparent then upload those lists and issue the GL calls, in that
 * order, so blended surfaces are tested against finished opaque depth. Init must have succeeded
 * first, because it creates the mesh cache, shaders and buffers the rest relies on. The mesh lists
 * last until the next Prepare, but drawing the unlit triangles empties theirs.
 */
#include "render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/mesh/Light.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/World.h"
#include "render/GL.h"
#include "render/TextureCache.h"

namespace render {

namespace {
// Locations 3 to 10 take one instance in the order Visit writes it: four matrix columns, three
// normal-matrix columns padded to vec4, then the colour. In the SWING variant the offset grows
// with distance from the root: with strength 1 and reach 2, a vertex moves at most 0.3 times the
// swing direction, and one at the root stays put.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iN0;
layout(location = 8) in vec4 iN1;
layout(location = 9) in vec4 iN2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
#ifdef SWING
// Plants and flags: each vertex sways along the swing direction, more the farther it is from the
// root, with a per-object phase delay.
uniform vec4 _RootPosition;
uniform float _TimeDelay;
uniform vec4 _SwingDir;
uniform float _Strength;
uniform float uTime;
#endif
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
#ifdef SWING
    float reach = length(w.xyz - _RootPosition.xyz);
    float phase = uTime * 2.2 + _TimeDelay * 0.785;
    w.xyz += _SwingDir.xyz * (sin(phase) * _Strength * 0.15 * reach);
#endif
    vWorld = w.xyz;
    vNormal = mat3(iN0.xyz, iN1.xyz, iN2.xyz) * aNormal;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProj * w;
}
)";

// uLightDir is the way the light travels, so it is negated before the dot product with the normal.
// In the WATER variant a surface seen head-on has fresnel 0 and keeps its own colour, while one
// seen edge-on is mixed 55% towards the sky tint. Both variants leave alpha untouched by the
// lighting.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor * texture(uTex, vUv);
#ifdef WATER
    // Slow crossing waves bend the normal; the rim takes the sky's tint.
    vec3 p = vWorld * 1.7;
    float t = uTime;
    vec3 wobble = vec3(sin(p.y * 2.1 + t * 1.3) + sin(p.z * 3.7 - t * 0.9),
                       sin(p.z * 2.3 + t * 1.1) + sin(p.x * 3.1 + t * 1.7),
                       sin(p.x * 2.7 - t * 1.2) + sin(p.y * 3.3 + t * 0.8));
    n = normalize(n + 0.08 * wobble);
    vec3 v = normalize(uCameraPos - vWorld);
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    float diff = max(dot(n, -uLightDir), 0.0);
    vec3 h = normalize(v - uLightDir);
    float highlight = pow(max(dot(n, h), 0.0), 48.0) * 0.45;
    vec3 c = base.rgb * (uAmbient + uLightColor * diff);
    c = mix(c, vec3(0.72, 0.88, 1.0), fresnel * 0.55) + uLightColor * highlight;
    fragColor = vec4(c, base.a);
#else
    float diff = max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diff), base.a);
#endif
}
)";

// There is no model matrix here: Visit has already put these positions in world space.
const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Alpha is full up to 0.3 from the centre, half at 0.4 and zero from 0.5 on, so the corners of a
// billboard, about 0.71 away, never show.
const char* kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // Billboards fade to a soft disc; lines carry the centre uv and stay solid.
    float d = length(vUv - vec2(0.5));
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 0.5, d)));
}
)";

// Clamping comes before the cast because a larger value would wrap: 1.2 would round to 306 and be
// stored as 50. Rounding sends 0.5 to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Blends alpha along with the colour and does not clamp t; the line code passes values from 0 to
// 1.
engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A point is inside the view when -w <= x <= w in clip space, and likewise for y and z. Each half
// of that is a plane: w + x >= 0 becomes r3 + r0, the left one. The order is left, right, bottom,
// top, near, far, with normals pointing inwards.
void ExtractPlanes(const engine::Matrix4x4& m, engine::Vector4* planes) {
    // Rows of the clip matrix (glm is column-major).
    auto row = [&](int r) { return engine::Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    engine::Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // Dividing all four components by the normal's length turns the plane equation into a distance
    // in world units, which the sphere test in Visit compares with a radius.
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(engine::Vector3(planes[i]));
}
}  // namespace

WorldRenderer::WorldRenderer() = default;

// The mesh cache goes first, as it was built on the instance buffer deleted below. Without loaded
// GL functions there is nothing to call; names still at zero are ignored by GL's delete functions.
WorldRenderer::~WorldRenderer() {
    meshes_.reset();
    if (!GLLoaded()) return;
    gl.DeleteBuffers(1, &instanceBuffer_);
    gl.DeleteBuffers(1, &unlitVbo_);
    gl.DeleteVertexArrays(1, &unlitVao_);
}

// This is a direction of travel, the same convention as a Light's forward axis, so either can go
// into lightDir_.
engine::Vector3 WorldRenderer::DefaultLightDirection() {
    return glm::normalize(engine::Vector3(-0.3f, -1.0f, 0.45f));
}

// Stops at the first shader that fails to build, before the mesh cache and buffers exist, so after
// false neither Prepare nor the draw calls may be used.
bool WorldRenderer::Init(bool gles, TextureCache& textures, std::string& error) {
    textures_ = &textures;
    if (!lit_.Build("lit", kLitVertex, kLitFragment, gles, error)) return false;
    // The define put in front of the shared source switches on its #ifdef WATER part; the swing
    // program does the same with the vertex source.
    if (!water_.Build("water", kLitVertex, std::string("#define WATER 1\n") + kLitFragment, gles, error)) return false;
    if (!unlitShader_.Build("unlit", kUnlitVertex, kUnlitFragment, gles, error)) return false;
    if (!swing_.Build("swing", std::string("#define SWING 1\n") + kLitVertex, kLitFragment, gles, error)) return false;
    // A sampler setting belongs to its program and stays, so once is enough. Unit 0 matches the
    // texture unit DrawItems activates.
    for (ShaderProgram* p : {&lit_, &water_, &swing_}) {
        p->Use();
        p->SetSampler("uTex", 0);
    }
    gl.GenBuffers(1, &instanceBuffer_);
    // The cache receives the buffer's name by value of this member, so the name has to be
    // generated first.
    meshes_ = std::make_unique<MeshCache>(instanceBuffer_);
    gl.GenVertexArrays(1, &unlitVao_);
    gl.BindVertexArray(unlitVao_);
    gl.GenBuffers(1, &unlitVbo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    gl.EnableVertexAttribArray(0);
    // The offsets follow UnlitVertex: position takes bytes 0 to 11, uv 12 to 19, colour 20 to 23.
    // The normalised flag on the colour turns 255 into 1.0. Changing the struct means changing
    // these numbers.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), reinterpret_cast<void*>(12));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UnlitVertex), reinterpret_cast<void*>(20));
    gl.BindVertexArray(0);
    // Clearing a vector keeps its capacity, so once the lists have reached their working size,
    // later frames fill them without allocating.
    opaque_.reserve(1024);
    transparent_.reserve(256);
    staging_.reserve(1024 * MeshCache::kInstanceFloats);
    unlit_.reserve(4096);
    return true;
}

void WorldRenderer::Prepare(engine::World& world, const engine::Camera& camera, float time) {
    stats_ = {};
    time_ = time;
    opaque_.clear();
    transparent_.clear();
    unlit_.clear();
    view_ = camera.WorldToCameraMatrix();
    viewProj_ = camera.ProjectionMatrix() * view_;
    // The planes, camera axes and culling mask must all be set before the walk, because Visit
    // reads them for each object.
    ExtractPlanes(viewProj_, planes_);
    const engine::Transform* ct = camera.GetTransform();
    cameraPos_ = ct->Position();
    engine::Quaternion rot = glm::normalize(ct->Rotation());
    cameraRight_ = engine::math::Rotate(rot, engine::Vector3(1, 0, 0));
    cameraUp_ = engine::math::Rotate(rot, engine::Vector3(0, 1, 0));
    cullingMask_ = camera.cullingMask;
    lightFound_ = false;
    // These defaults are restored every frame, so removing or disabling the last Light brings them
    // back. Visit replaces all three values when it meets one.
    lightDir_ = DefaultLightDirection();
    lightColor_ = engine::Vector3(1.0f, 0.97f, 0.92f);
    ambient_ = engine::Vector3(0.38f, 0.42f, 0.5f);
    for (engine::GameObject* root : world.Roots()) Visit(root);
    // Opaque: grouped by look and mesh so equal meshes share one instanced draw.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // The keys are the fields DrawItems compares to extend a run, with those that choose the
        // shader first, so the opaque pass switches program at most twice after its first. Items
        // with meshes A, B, A and one texture become A, A, B: two draws instead of three.
        if (a.swing != b.swing) return a.swing < b.swing;
        if (a.water != b.water) return a.water < b.water;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.mesh < b.mesh;
    });
    // Back to front (std::sort: stable_sort would take a buffer from the heap every frame).
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
    // Runs on every 600th Prepare, about ten seconds at 60 frames a second, after this frame's
    // meshes have been requested from the cache.
    if (++framesSinceCollect_ >= 600) {
        framesSinceCollect_ = 0;
        meshes_->Collect();
    }
}

void WorldRenderer::Visit(engine::GameObject* go) {
    // Returning before the recursion hides the whole subtree of an inactive object.
    if (!go->ActiveSelf()) return;
    engine::MeshRenderer* mr = nullptr;
    engine::MeshFilter* mf = nullptr;
    for (const auto& cp : go->Components()) {
        engine::Component* c = cp.get();
        // A disabled or dying component counts as absent, so switching off just the MeshFilter
        // also hides the mesh.
        if (c->IsDestroyPending() || !c->Enabled()) continue;
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c)) {
            // A mesh needs both parts and they may come in either order, so they are only
            // remembered here and combined after the loop. With several of a kind the last one
            // counts.
            mr = r;
        } else if (auto* f = dynamic_cast<engine::MeshFilter*>(c)) {
            mf = f;
        } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
            const int n = ps->ParticleCount();
            if (n == 0) continue;
            // Particles simulated in local space still need the object's matrix; the others
            // already hold world positions.
            const bool local = ps->simulationSpace == engine::ParticleSimulationSpace::Local;
            const engine::Matrix4x4& m = go->GetTransform()->LocalToWorldMatrix();
            const engine::Particle* p = ps->Particles();
            for (int i = 0; i < n; ++i) {
                engine::Vector3 pos = local ? engine::Vector3(m * engine::Vector4(p[i].position, 1)) : p[i].position;
                // Size is the full edge length, so each axis reaches half of it from the centre:
                // size 2 gives corners at plus and minus 1. Using the camera's own axes keeps the
                // quad parallel to the screen.
                engine::Vector3 r = cameraRight_ * (p[i].size * 0.5f), u = cameraUp_ * (p[i].size * 0.5f);
                PushQuad(pos - r - u, pos - r + u, pos + r + u, pos + r - u, p[i].color, p[i].color, true);
            }
            stats_.particles += n;
        } else if (auto* lr = dynamic_cast<engine::LineRenderer*>(c)) {
            const int n = lr->PositionCount();
            const engine::Matrix4x4& m = go->GetTransform()->LocalToWorldMatrix();
            auto world = [&](int i) {
                engine::Vector3 q = lr->positions[static_cast<size_t>(i)];
                return lr->useWorldSpace ? q : engine::Vector3(m * engine::Vector4(q, 1));
            };
            // Fewer than two points give no segment, which also keeps n - 1 below from being zero.
            for (int i = 0; i + 1 < n; ++i) {
                engine::Vector3 a = world(i), b = world(i + 1);
                engine::Vector3 dir = b - a;
                // The cross product is perpendicular to both the segment and the line from its
                // midpoint to the camera, which turns the ribbon's flat side to the viewer.
                engine::Vector3 side = glm::cross(dir, cameraPos_ - (a + b) * 0.5f);
                float len = glm::length(side);
                // A segment of no length, or one pointing straight at the camera, has no sideways
                // direction, and normalising it would divide by zero.
                if (len < 1e-8f) continue;
                side /= len;
                // Width and colour advance by point index, not by distance. With five points and
                // widths from 1 to 2, the second segment starts at t = 0.25, so 1.25 wide, or
                // 0.625 to each side.
                float ta = static_cast<float>(i) / static_cast<float>(n - 1);
                float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
                float wa = engine::math::Lerp(lr->startWidth, lr->endWidth, ta) * 0.5f;
                float wb = engine::math::Lerp(lr->startWidth, lr->endWidth, tb) * 0.5f;
                engine::Color ca = LerpColor(lr->startColor, lr->endColor, ta);
                engine::Color cb = LerpColor(lr->startColor, lr->endColor, tb);
                PushQuad(a - side * wa, a + side * wa, b + side * wb, b - side * wb, ca, cb, false);
            }
        } else if (auto* light = dynamic_cast<engine::Light*>(c)) {
            // The first enabled Light in visit order wins and later ones are ignored. It also
            // lights objects visited before it, since the values are read only when drawing.
            if (!lightFound_) {
                lightFound_ = true;
                lightDir_ = glm::normalize(go->GetTransform()->Forward());
                engine::Color lc = light->color;
                lightColor_ = engine::Vector3(lc.r, lc.g, lc.b) * light->intensity;
                ambient_ = engine::Vector3(light->ambient.r, light->ambient.g, light->ambient.b);
            }
        }
    }
    // The & 31 keeps the shift within the 32 bits of the mask, where it is defined.
    if (mr && mf && (cullingMask_ & (1u << (go->Layer() & 31)))) {
        const GpuMesh* mesh = meshes_->Get(mf->GetMesh());
        if (mesh) {
            const engine::Matrix4x4& m = go->GetTransform()->LocalToWorldMatrix();
            engine::Vector3 centre(m * engine::Vector4(mesh->center, 1));
            // The largest axis scale is used so the sphere still encloses an unevenly stretched
            // mesh: radius 1 under scale (1, 3, 2) becomes 3.
            float scale = std::max({glm::length(engine::Vector3(m[0])), glm::length(engine::Vector3(m[1])),
                                    glm::length(engine::Vector3(m[2]))});
            float radius = mesh->radius * scale;
            bool visible = true;
            // The object is dropped only when its sphere lies wholly behind one plane. With radius
            // 2, a centre 1.5 outside gives -1.5 >= -2 and is kept.
            for (int i = 0; i < 6 && visible; ++i)
                visible = glm::dot(engine::Vector3(planes_[i]), centre) + planes_[i].w >= -radius;
            if (!visible) {
                ++stats_.culled;
            } else {
                Item it;
                std::memcpy(it.instance, &m[0][0], 16 * sizeof(float));
                // The inverse transpose keeps normals perpendicular to unevenly scaled surfaces: a
                // scale of 2 along x halves the normal's x. The fragment shader restores the
                // length.
                glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
                for (int k = 0; k < 3; ++k) {
                    it.instance[16 + k * 4 + 0] = nm[k][0];
                    it.instance[16 + k * 4 + 1] = nm[k][1];
                    it.instance[16 + k * 4 + 2] = nm[k][2];
                    it.instance[16 + k * 4 + 3] = 0;
                }
                it.instance[28] = mr->color.r;
                it.instance[29] = mr->color.g;
                it.instance[30] = mr->color.b;
                it.instance[31] = mr->color.a;
                it.mesh = mesh;
                it.texture = textures_->Get(mr->texture).id;
                it.water = mr->IsWater();
                it.swing = mr->IsVertexSwing();
                // Filled only for swaying items, and DrawItems reads them only for those.
                if (it.swing) {
                    const engine::MaterialPropertyBlock& b = mr->PropertyBlock();
                    const engine::Vector4 root = b.GetVector("_RootPosition"), dir = b.GetVector("_SwingDir");
                    const float values[8] = {root.x, root.y, root.z, b.GetFloat("_TimeDelay"),
                                             dir.x,  dir.y,  dir.z,  b.GetFloat("_Strength")};
                    std::memcpy(it.swingValues, values, sizeof(values));
                }
                // An odd number of negative axes flips the winding: scale (-1, 1, 1) has
                // determinant -1, while (-1, -1, 1) has 1 and needs no change.
                it.mirrored = glm::determinant(glm::mat3(m)) < 0;
                // View space looks along +z, so a larger value is farther away and is drawn
                // earlier in the transparent pass.
                it.depth = (view_ * engine::Vector4(centre, 1)).z;
                // Each added item raises the combined size by one, so the number is unique across
                // both lists: after three opaque and two transparent items the next gets 5.
                it.order = static_cast<int>(opaque_.size() + transparent_.size());
                (mr->transparent ? transparent_ : opaque_).push_back(it);
            }
        }
    }
    for (engine::Transform* ch : go->GetTransform()->Children()) Visit(ch->GetGameObject());
}

// Corners go around the quad and become triangles a b c and a c d. Without round, every vertex
// gets uv 0.5, 0.5, so the fragment shader sees distance 0 and the quad stays solid to its edges.
void WorldRenderer::PushQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                             engine::Color ca, engine::Color cb, bool round) {
    auto v = [&](engine::Vector3 p, float u, float w, engine::Color col) {
        unlit_.push_back(
            {p.x, p.y, p.z, round ? u : 0.5f, round ? w : 0.5f, Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a)});
    };
    // a, b on the first end (colour ca), c, d on the second (cb).
    v(a, 0, 0, ca);
    v(b, 0, 1, ca);
    v(c, 1, 1, cb);
    v(a, 0, 0, ca);
    v(c, 1, 1, cb);
    v(d, 1, 0, cb);
}

// Uploads all instances at once, then draws each run of neighbouring items that share mesh,
// texture and state. Only neighbours are merged, so the back-to-front order of transparent items
// survives.
void WorldRenderer::DrawItems(std::vector<Item>& items, bool transparent) {
    if (items.empty()) return;
    staging_.clear();
    for (const Item& it : items) staging_.insert(staging_.end(), it.instance, it.instance + MeshCache::kInstanceFloats);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = staging_.size() * sizeof(float);
    // At least doubling makes reallocation rare: from 1000 bytes, a need of 1200 gives 2000 and a
    // need of 5000 gives 5000. The buffer keeps its name, so it can simply be refilled.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);
    if (transparent) {
        gl.Enable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
        // cut holes in each other.
        gl.DepthMask(GL_FALSE);
    } else {
        gl.Disable(GL_BLEND);
        gl.DepthMask(GL_TRUE);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    const ShaderProgram* current = nullptr;
    const GLsizei stride = MeshCache::kInstanceFloats * sizeof(float);
    size_t i = 0;
    while (i < items.size()) {
        const Item& first = items[i];
        size_t j = i + 1;
        // Swaying objects each take their own values: one draw apiece.
        while (!first.swing && j < items.size() && items[j].mesh == first.mesh && items[j].texture == first.texture &&
               items[j].water == first.water && items[j].mirrored == first.mirrored && !items[j].swing)
            ++j;
        gl.FrontFace(first.mirrored ? GL_CCW : GL_CW);
        // Swing is tested first, so an item flagged as both swing and water is drawn by the swing
        // shader.
        const ShaderProgram* p = first.swing ? &swing_ : first.water ? &water_ : &lit_;
        // Uniform values stay with their program, so those shared by the frame are set only on a
        // switch. Starting from null guarantees that the first run sets them.
        if (p != current) {
            current = p;
            p->Use();
            gl.UniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
            gl.Uniform3f(p->Uniform("uLightDir"), lightDir_.x, lightDir_.y, lightDir_.z);
            gl.Uniform3f(p->Uniform("uLightColor"), lightColor_.x, lightColor_.y, lightColor_.z);
            gl.Uniform3f(p->Uniform("uAmbient"), ambient_.x, ambient_.y, ambient_.z);
            gl.Uniform3f(p->Uniform("uCameraPos"), cameraPos_.x, cameraPos_.y, cameraPos_.z);
            gl.Uniform1f(p->Uniform("uTime"), time_);
        }
        // These differ per object, so they are set even when the program stays the same.
        if (first.swing) {
            const float* v = first.swingValues;
            gl.Uniform4f(p->Uniform("_RootPosition"), v[0], v[1], v[2], 0);
            gl.Uniform1f(p->Uniform("_TimeDelay"), v[3]);
            gl.Uniform4f(p->Uniform("_SwingDir"), v[4], v[5], v[6], 0);
            gl.Uniform1f(p->Uniform("_Strength"), v[7]);
        }
        gl.BindTexture(GL_TEXTURE_2D, first.texture);
        gl.BindVertexArray(first.mesh->vao);
        // glVertexAttribPointer records whichever array buffer is bound at the time, so this
        // binding must come before the loop.
        gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // ES 3.0 has no base instance: point the instance attributes at this run instead.
        const size_t base = i * static_cast<size_t>(stride);
        // Eight vec4s of 16 bytes cover locations 3 to 10; the colour, k = 7, starts at byte 112
        // of its instance. The vertex array remembers these offsets, so they are set again for
        // every run.
        for (int k = 0; k < 8; ++k)
            gl.VertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * 16));
        gl.DrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(j - i));
        ++stats_.drawCalls;
        stats_.objects += static_cast<int>(j - i);
        i = j;
    }
    gl.BindVertexArray(0);
    // Depth writes go back on because a later depth clear obeys the mask too, and the winding is
    // reset in case the last run was mirrored.
    gl.DepthMask(GL_TRUE);
    gl.FrontFace(GL_CW);
}

void WorldRenderer::DrawOpaque() {
    DrawItems(opaque_, false);
}

// Particles and lines come last, so they blend over the transparent meshes.
void WorldRenderer::DrawTransparent() {
    DrawItems(transparent_, true);
    DrawUnlit();
}

void WorldRenderer::DrawUnlit() {
    if (unlit_.empty()) return;
    gl.BindVertexArray(unlitVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    const size_t bytes = unlit_.size() * sizeof(UnlitVertex);
    if (bytes > unlitCapacity_) {
        unlitCapacity_ = std::max(bytes, unlitCapacity_ * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), unlit_.data());
    unlitShader_.Use();
    gl.UniformMatrix4fv(unlitShader_.Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
    // Ribbon and billboard corners may wind either way on screen, so culling would drop some of
    // them.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlit_.size()));
    ++stats_.drawCalls;
    unlit_.clear();
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

}  // namespace render
