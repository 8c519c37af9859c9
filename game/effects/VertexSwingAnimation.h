#pragma once
// Feeds the swaying-vertex shader of this object's direct children (plants, flags): their root
// position, a phase delay shared by this call's children, the swing direction (this object's x
// axis) and the strength, through one property block shared by every instance. Applied when the
// object starts and whenever its values change (SetStrength / OnValidate).
// Scene values: {"m_strength": 0.5}
#include "engine/scene/Component.h"

namespace engine {
class MaterialPropertyBlock;
}

namespace Marova {

class VertexSwingAnimation : public engine::Component {
    MAROVA_COMPONENT(VertexSwingAnimation)
public:
    static constexpr const char* RootPosition = "_RootPosition";
    static constexpr const char* TimeDelay = "_TimeDelay";
    static constexpr const char* SwingDir = "_SwingDir";
    static constexpr const char* Strength = "_Strength";

    float m_strength = 0.5f;

    void Start() override { SetMaterialProperties(); }
    void OnValidate() { SetMaterialProperties(); }
    void SetStrength(float strength) {
        m_strength = strength;
        OnValidate();
    }
    void Read(const engine::json::Value& v, engine::LoadContext& ctx) override;

    // The block every instance fills before applying it to a renderer.
    static engine::MaterialPropertyBlock& SharedBlock();

private:
    void SetMaterialProperties();
};

}  // namespace Marova
