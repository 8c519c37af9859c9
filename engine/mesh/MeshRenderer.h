#pragma once
// MeshRenderer: how the window back end draws the sibling MeshFilter's mesh. Only data here.
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

// Named per-renderer shader values (a swaying plant's root and phase, say) that the back end hands
// to the renderer's shader next to its material. Setting a renderer's block copies the values.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
    float GetFloat(std::string_view name, float def = 0) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? def : it->second;
    }
    Vector4 GetVector(std::string_view name, Vector4 def = Vector4(0)) const {
        auto it = vectors_.find(name);
        return it == vectors_.end() ? def : it->second;
    }
    bool IsEmpty() const { return floats_.empty() && vectors_.empty(); }
    void Clear() {
        floats_.clear();
        vectors_.clear();
    }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

class MeshRenderer : public Component {
    MAROVA_COMPONENT(MeshRenderer)
public:
    Color color;
    std::string texture;  // asset path, empty for none
    bool transparent = false;
    bool castShadows = true;
    // Material name as authored; "Water" (or the water flag) selects the moving-water look.
    std::string material;
    bool water = false;
    bool IsWater() const { return water || material == "Water"; }
    // "VertexSwing" draws with the swaying-vertex shader fed by the property block.
    bool IsVertexSwing() const { return material == "VertexSwing"; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return properties_; }

    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    MaterialPropertyBlock properties_;
};

class ComponentRegistry;
void RegisterMeshComponents(ComponentRegistry& registry);

}  // namespace engine
