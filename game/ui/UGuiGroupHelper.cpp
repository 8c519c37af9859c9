/*
 * Keeps a UI group's root canvas at a sorting order derived from the group's depth. Attach is the
 * usual way in: it prepares the root, adds the helper and sets the depth, while Start applies the
 * stored depth again and stretches the root over its parent.
 */
#include "game/ui/UGuiGroupHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/uiform/UIManager.h"

namespace Marova {

// The canvas is found or made on first use, so SetDepth works whether or not Awake has run.
void UGuiGroupHelper::EnsureCanvas() {
    if (m_CachedCanvas) return;
    engine::GameObject* go = GetGameObject();
    m_CachedCanvas = go->GetComponent<engine::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = go->AddComponent<engine::Canvas>();
    if (!go->GetComponent<engine::GraphicRaycaster>()) go->AddComponent<engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Awake() { EnsureCanvas(); }

void UGuiGroupHelper::SetDepth(int depth) {
    EnsureCanvas();
    m_Depth = depth;
    m_CachedCanvas->SetOverrideSorting(true);
    // Depth 3 sorts at 30000, which leaves a span of 10000 below the next group.
    m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
}

void UGuiGroupHelper::Start() {
    SetDepth(m_Depth);
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) rect = GetGameObject()->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
}

UGuiGroupHelper* UGuiGroupHelper::Attach(framework::UIGroup& group) {
    engine::GameObject* root = group.Root();
    if (!root) return nullptr;
    // Repeated calls are harmless: an existing helper is returned as it is, with its depth and
    // scaling untouched.
    if (auto* helper = root->GetComponent<UGuiGroupHelper>()) return helper;
    if (!root->GetComponent<engine::RectTransform>()) root->AddComponent<engine::RectTransform>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    canvas->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1280, 720});
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* helper = root->AddComponent<UGuiGroupHelper>();
    helper->SetDepth(group.Depth());
    return helper;
}

void UGuiGroupHelper::AttachToGroups(framework::UIManager& ui) {
    for (const auto& group : ui.UIGroups()) Attach(*group);
}

}  // namespace Marova
