/*
 * Passes the sway values to the renderers of the direct children. Read only stores the strength;
 * SetMaterialProperties is what applies it, so a new value has no visible effect until that runs.
 */
#include "game/effects/VertexSwingAnimation.h"

#include "engine/mesh/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/random/Random.h"

namespace Marova {

// Built on first use and kept until the program ends. Every instance overwrites the same values,
// so nothing may rely on its contents between calls.
engine::MaterialPropertyBlock& VertexSwingAnimation::SharedBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

void VertexSwingAnimation::Read(const engine::json::Value& v, engine::LoadContext&) {
    m_strength = engine::json::GetFloat(v, "m_strength", m_strength);
}

void VertexSwingAnimation::SetMaterialProperties() {
    engine::Transform* t = GetTransform();
    if (!t) return;
    engine::MaterialPropertyBlock& block = SharedBlock();
    const engine::Vector3 root = t->Position();
    const engine::Vector3 right = t->Right();
    // Normalising a zero vector would divide by zero, so an axis without length falls back to
    // world x.
    const engine::Vector3 dir = glm::length(right) > 0 ? glm::normalize(right) : engine::Vector3(1, 0, 0);
    // One delay for the whole call: the children sway together, unlike other objects' children.
    const int delay = framework::Random::Range(0, 9);
    for (engine::Transform* child : t->Children()) {
        auto* renderer = child->GetGameObject()->GetComponent<engine::MeshRenderer>();
        // Children without a MeshRenderer are skipped, and their own children are not searched.
        if (!renderer) continue;
        block.SetVector(RootPosition, engine::Vector4(root, 0));
        block.SetFloat(TimeDelay, static_cast<float>(delay));
        block.SetVector(SwingDir, engine::Vector4(dir, 0));
        block.SetFloat(Strength, m_strength);
        renderer->SetPropertyBlock(block);
    }
}

}  // namespace Marova
