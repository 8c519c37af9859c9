#pragma once
// Draws the scene graph through one camera: every active MeshRenderer with a MeshFilter (one
// instanced draw per run of equal mesh and texture), lit by one directional light; the sea's
// moving-water look; swaying plants (material "VertexSwing", fed by the renderer's property block);
// transparent objects back to front after the opaque ones; particle systems as
// camera-facing billboards and LineRenderers as camera-facing ribbons.
// The world is left-handed with +z forward and the camera's projection already maps it to GL's
// clip space (its NDC is left-handed too), so nothing flips; front faces wind clockwise on screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "render/MeshCache.h"
#include "render/ShaderProgram.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace render {

class TextureCache;

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    bool Init(bool gles, TextureCache& textures, std::string& error);

    // Collects what camera sees this frame (time drives the water).
    void Prepare(engine::World& world, const engine::Camera& camera, float time);
    void DrawOpaque();
    void DrawTransparent();

    struct Stats {
        int drawCalls = 0;
        int objects = 0;  // mesh renderers drawn
        int culled = 0;   // outside the view
        int particles = 0;
    };
    const Stats& LastStats() const { return stats_; }
    // The light used when the scene has no enabled Light: from above and a little behind.
    static engine::Vector3 DefaultLightDirection();

private:
    struct Item {
        float instance[MeshCache::kInstanceFloats];
        const GpuMesh* mesh;
        unsigned texture;
        bool water;
        bool swing;             // the swaying-vertex shader, fed by the renderer's property block
        float swingValues[8];   // root xyz, time delay, swing direction xyz, strength
        bool mirrored;  // negative scale turns the winding around
        float depth;
        int order;  // visit order, so equal depths keep the scene's order
    };
    struct UnlitVertex {
        float x, y, z, u, v;
        std::uint8_t r, g, b, a;
    };
    void Visit(engine::GameObject* go);
    void DrawItems(std::vector<Item>& items, bool transparent);
    void DrawUnlit();
    void PushQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Color ca,
                  engine::Color cb, bool round);

    TextureCache* textures_ = nullptr;
    std::unique_ptr<MeshCache> meshes_;
    ShaderProgram lit_, water_, swing_, unlitShader_;
    unsigned instanceBuffer_ = 0, unlitVao_ = 0, unlitVbo_ = 0;
    size_t instanceCapacity_ = 0, unlitCapacity_ = 0;

    // This frame.
    engine::Matrix4x4 viewProj_{1}, view_{1};
    engine::Vector4 planes_[6];
    engine::Vector3 cameraPos_{0}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    std::uint32_t cullingMask_ = 0xffffffffu;
    engine::Vector3 lightDir_{0, -1, 0};
    engine::Vector3 lightColor_{1};
    engine::Vector3 ambient_{0.4f};
    bool lightFound_ = false;
    float time_ = 0;
    std::vector<Item> opaque_, transparent_;
    std::vector<float> staging_;
    std::vector<UnlitVertex> unlit_;
    Stats stats_;
    int framesSinceCollect_ = 0;
};

}  // namespace render
