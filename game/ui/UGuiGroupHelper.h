#pragma once
// Sits on a UI group's root: one canvas per group sorting at depth x 10000, so whole groups stay
// in front of each other whatever their forms do with their own canvases.
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
}
namespace framework {
class UIGroup;
class UIManager;
}  // namespace framework

namespace Marova {

class UGuiGroupHelper : public engine::Component {
    MAROVA_COMPONENT(UGuiGroupHelper)
public:
    static constexpr int DepthFactor = 10000;

    int Depth() const { return m_Depth; }
    void SetDepth(int depth);

    void Awake() override;
    void Start() override;

    // Puts a helper (with the screen scaling the forms are laid out for: 1280x720, match 0.5) on
    // the root of every group of the form manager that lacks one, at the group's depth.
    static void AttachToGroups(framework::UIManager& ui);
    // The same for one group; returns its helper. Forms call it when they are created, so groups
    // made after the boot get one too.
    static UGuiGroupHelper* Attach(framework::UIGroup& group);

private:
    void EnsureCanvas();
    int m_Depth = 0;
    engine::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace Marova
