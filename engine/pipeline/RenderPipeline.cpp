/*
 * Turns a list of renderer features into a sorted queue of passes for each camera. Load creates
 * each feature by type name through the factory registry, reads its settings and hands it to
 * AddFeature, which owns it and calls Create; CollectPasses then gathers the active features'
 * passes. Shaders and factories live in process-wide tables, while features belong to one
 * pipeline. Queues hold plain pointers, so they must not outlive the features whose passes they
 * list.
 */
#include "engine/pipeline/RenderPipeline.h"

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/core/StableSort.h"

namespace engine {

namespace {
struct ShaderTable {
    std::deque<Shader> shaders;  // stable addresses
};
// Built on first call, so registration from another file's static initialiser finds a constructed
// table.
ShaderTable& Shaders() {
    static ShaderTable t;
    return t;
}
std::map<std::string, RendererFeatureRegistry::Factory, std::less<>>& FeatureFactories() {
    static std::map<std::string, RendererFeatureRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

Shader* ShaderRegistry::Register(const std::string& name, int passCount, void* backendHandle) {
    for (Shader& s : Shaders().shaders)
        if (s.name == name) {
            // Updated in place, so materials already holding this pointer see the new pass count
            // and handle.
            s.passCount = passCount;
            s.backendHandle = backendHandle;
            return &s;
        }
    // A deque keeps references to its elements valid on push_back, which a vector would not.
    Shaders().shaders.push_back(Shader{name, passCount, backendHandle});
    return &Shaders().shaders.back();
}

const Shader* ShaderRegistry::Find(std::string_view name) {
    for (const Shader& s : Shaders().shaders)
        if (s.name == name) return &s;
    return nullptr;
}

void ShaderRegistry::Clear() { Shaders().shaders.clear(); }

float Material::GetFloat(std::string_view name, float def) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? def : it->second;
}
int Material::GetInt(std::string_view name, int def) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? def : it->second;
}
Vector4 Material::GetVector(std::string_view name, Vector4 def) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? def : it->second;
}

void RenderPassQueue::Sort() {
    // Stability matters for equal events: passes A at 550, B at 250 and C at 550 become B, A, C,
    // so feature order decides between A and C.
    StableSortSmall(passes_.begin(), passes_.end(), [](const RenderPass* a, const RenderPass* b) {
        return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
    });
}

void RendererFeature::AddRenderPasses(RenderPassQueue& queue, RenderContext& ctx) {
    for (auto& p : passes_) {
        // The target is set anew on each call because the same pass objects serve every camera
        // this feature is collected for.
        p->Setup(ctx.cameraColorTarget);
        queue.Enqueue(p.get());
    }
}

const Shader* RendererFeature::FindShaderOnce(std::string_view shaderName) {
    const Shader* s = ShaderRegistry::Find(shaderName);
    // The flag belongs to the feature, not to the shader name, so a second missing name is not
    // logged either.
    if (!s && !reportedMissingShader_) {
        reportedMissingShader_ = true;
        Log::Error("Shader not found.");
    }
    return s;
}

void RendererFeatureRegistry::Register(const std::string& name, Factory f) { FeatureFactories()[name] = std::move(f); }

std::unique_ptr<RendererFeature> RendererFeatureRegistry::Create(const std::string& name, const std::string& source) {
    auto it = FeatureFactories().find(name);
    if (it == FeatureFactories().end()) {
        Log::Error(source + ": no renderer feature type named '" + name + "' is registered");
        return nullptr;
    }
    return it->second();
}

RendererFeature* RenderPipeline::AddFeature(std::unique_ptr<RendererFeature> feature) {
    if (!feature) return nullptr;
    // Taken before the move below, which leaves the unique_ptr empty.
    RendererFeature* raw = feature.get();
    if (raw->name.empty()) raw->name = raw->TypeName();
    features_.push_back(std::move(feature));
    raw->Create();
    return raw;
}

bool RenderPipeline::Load(const json::Value& v, const std::string& source) {
    const json::Value* list = v.IsObject() ? json::Member(v, "features") : nullptr;
    if (!list || !list->IsArray()) {
        Log::Error(source + ": render pipeline: expected {\"features\": [...]}");
        return false;
    }
    bool ok = true;
    for (const auto& fv : list->GetArray()) {
        auto f = RendererFeatureRegistry::Create(json::GetString(fv, "type"), source);
        if (!f) {
            // A bad entry makes the result false but does not stop the loop, so later features
            // still load.
            ok = false;
            continue;
        }
        f->name = json::GetString(fv, "name", f->TypeName());
        f->isActive = json::GetBool(fv, "active", true);
        f->Read(fv, source);  // settings first: Create builds passes from them
        AddFeature(std::move(f));
    }
    return ok;
}

RendererFeature* RenderPipeline::FindFeature(std::string_view name) const {
    // Names are not required to be unique; the first feature added wins.
    for (auto& f : features_)
        if (f->name == name) return f.get();
    return nullptr;
}

void RenderPipeline::CollectPasses(RenderContext& ctx, RenderPassQueue& queue) const {
    // Clearing first lets one queue be reused from camera to camera without carrying passes over.
    queue.Clear();
    for (auto& f : features_)
        if (f->isActive) f->AddRenderPasses(queue, ctx);
    queue.Sort();
}

RenderPipeline* RenderPipeline::Instance() {
    World* w = World::Current();
    return w ? w->GetSystem<RenderPipeline>() : nullptr;
}

}  // namespace engine
