#pragma once
// The render pipeline as data the window back end executes: renderer features (named, switchable)
// own render passes placed at points of the frame; a shader registry answers shaders by name; materials
// carry the properties passes set. Headless runs keep the same objects and never draw.
// Pipeline JSON: {"features": [{"type": "SomeFeature", "name": "...", "active": true, ...}]}
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/System.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class VolumeStack;

// Points in the frame a pass can run at (ordered by value).
enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

// A colour target known to the back end (0 is the camera's own target).
struct RenderTargetHandle {
    int id = 0;
};

struct Shader {
    std::string name;
    int passCount = 1;
    void* backendHandle = nullptr;  // the back end's compiled program
};

class ShaderRegistry {
public:
    // Adds or replaces a shader; the pointer stays valid until Clear.
    static Shader* Register(const std::string& name, int passCount = 1, void* backendHandle = nullptr);
    // Null when missing (callers report it, see FindShaderOnce).
    static const Shader* Find(std::string_view name);
    static void Clear();
};

// Shader plus the properties a pass sets before drawing with it.
class Material {
public:
    explicit Material(const Shader* shader) : shader_(shader) {}
    const Shader* GetShader() const { return shader_; }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    void SetColor(const std::string& name, Color c) { vectors_[name] = {c.r, c.g, c.b, c.a}; }
    float GetFloat(std::string_view name, float def = 0) const;
    int GetInt(std::string_view name, int def = 0) const;
    Vector4 GetVector(std::string_view name, Vector4 def = Vector4(0)) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, int, std::less<>>& Ints() const { return ints_; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }

private:
    const Shader* shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

// Drawing operations the back end provides to passes.
class RenderCommands {
public:
    virtual ~RenderCommands() = default;
    virtual RenderTargetHandle GetTemporaryTarget(const std::string& name, int width, int height, bool hdr) = 0;
    virtual void ReleaseTemporaryTarget(RenderTargetHandle target) = 0;
    virtual void SetGlobalTexture(const std::string& name, RenderTargetHandle target) = 0;
    // Copies source into destination, through material's pass when a material is given.
    virtual void Blit(RenderTargetHandle source, RenderTargetHandle destination, const Material* material = nullptr,
                      int pass = 0) = 0;
};

// What a pass sees of the camera being rendered.
struct RenderContext {
    Camera* camera = nullptr;
    RenderTargetHandle cameraColorTarget;
    int pixelWidth = 0, pixelHeight = 0;
    bool postProcessing = true;
    VolumeStack* volumes = nullptr;
    RenderCommands* commands = nullptr;  // null headless: passes then skip their drawing
};

class RenderPass {
public:
    RenderPass(std::string name, RenderPassEvent evt) : renderPassEvent(evt), name_(std::move(name)) {}
    virtual ~RenderPass() = default;
    const std::string& Name() const { return name_; }
    RenderPassEvent renderPassEvent;
    virtual void Setup(RenderTargetHandle target) { target_ = target; }
    RenderTargetHandle Target() const { return target_; }
    virtual void Execute(RenderContext& ctx) {}

private:
    std::string name_;
    RenderTargetHandle target_;
};

// The passes queued for one camera this frame.
class RenderPassQueue {
public:
    void Clear() { passes_.clear(); }
    void Enqueue(RenderPass* pass) {
        if (pass) passes_.push_back(pass);
    }
    // By event, keeping queue order among equal events.
    void Sort();
    const std::vector<RenderPass*>& Passes() const { return passes_; }

private:
    std::vector<RenderPass*> passes_;
};

class RendererFeature {
public:
    virtual ~RendererFeature() = default;
    virtual const char* TypeName() const = 0;
    std::string name;
    bool isActive = true;

    // Once, when the pipeline takes the feature: make passes here.
    virtual void Create() {}
    // Each camera render: queue passes (by default every pass made with AddPass, targeting the camera).
    virtual void AddRenderPasses(RenderPassQueue& queue, RenderContext& ctx);
    virtual void Read(const json::Value& v, const std::string& source) {}

    template <class P, class... Args> P* AddPass(Args&&... args) {
        auto p = std::make_unique<P>(std::forward<Args>(args)...);
        P* raw = p.get();
        passes_.push_back(std::move(p));
        return raw;
    }
    const std::vector<std::unique_ptr<RenderPass>>& Passes() const { return passes_; }
    // The shader, or null after logging "Shader not found." (once for this feature).
    const Shader* FindShaderOnce(std::string_view shaderName);

private:
    std::vector<std::unique_ptr<RenderPass>> passes_;
    bool reportedMissingShader_ = false;
};

#define MAROVA_RENDERER_FEATURE(T)               \
public:                                          \
    static constexpr const char* kTypeName = #T; \
    const char* TypeName() const override { return kTypeName; }

class RendererFeatureRegistry {
public:
    using Factory = std::function<std::unique_ptr<RendererFeature>()>;
    template <class T> static void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& name, Factory f);
    static std::unique_ptr<RendererFeature> Create(const std::string& name, const std::string& source);
};

// The features of the running pipeline (a world system so content and the back end share one).
class RenderPipeline final : public System {
public:
    RendererFeature* AddFeature(std::unique_ptr<RendererFeature> feature);
    // Adds the features listed in the JSON; false when any entry was bad (the good ones stay).
    bool Load(const json::Value& v, const std::string& source);
    RendererFeature* FindFeature(std::string_view name) const;
    template <class T> T* GetFeature() const {
        for (auto& f : features_)
            if (auto* t = dynamic_cast<T*>(f.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<RendererFeature>>& Features() const { return features_; }
    // Fills queue with the active features' passes for one camera, sorted by event.
    void CollectPasses(RenderContext& ctx, RenderPassQueue& queue) const;
    static RenderPipeline* Instance();

private:
    std::vector<std::unique_ptr<RendererFeature>> features_;
};

}  // namespace engine
