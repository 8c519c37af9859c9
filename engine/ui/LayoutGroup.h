#pragma once
// Automatic layout: horizontal, vertical and grid layout groups that place (and optionally size)
// their active children, LayoutElement overrides, and ContentSizeFitter, which sizes an object to
// its content. Layout runs at once through LayoutRebuilder::ForceRebuildLayoutImmediate, and by
// itself after LateUpdate of any frame in which a group's children, their sizes or the group's
// own rectangle or settings changed (UILayoutSystem).
// Children are placed from the group's top-left corner: x to the right, y downwards.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

class LayoutElement : public Component {
    MAROVA_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    // Negative values leave the size to the object's other layout elements.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    void Read(const json::Value& value, LoadContext& ctx) override;
};

namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);
float GetFlexibleSize(const RectTransform* rt, int axis);
}  // namespace LayoutUtility

class LayoutGroup : public Component, public ILayoutElement {
public:
    ~LayoutGroup() override;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (against the current rectangle).
    virtual void SetLayout() = 0;
    // Hash of everything the layout depends on; a change asks for a rebuild.
    virtual std::uint64_t Signature() const;

    void OnEnable() override;
    void OnDisable() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

    std::uint64_t lastSignature = 0;

protected:
    // Active children with a RectTransform that do not ignore layout (reused buffer).
    const std::vector<RectTransform*>& LayoutChildren() const;
    // Sets a child's rectangle: pos measured from the group's top-left, y downwards.
    void SetChildRect(RectTransform* child, int axis, float pos, float size, bool setSize) const;

private:
    mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void SetLayout() override;
    float PreferredSize(int axis) const override;
    float MinSize(int axis) const override;
    std::uint64_t Signature() const override;
    void Read(const json::Value& value, LoadContext& ctx) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
    float TotalSize(int axis, bool preferred) const;
    void LayoutAxis(int axis);
    int mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    MAROVA_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    MAROVA_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
    MAROVA_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows used for n children in the current rectangle.
    void CellCounts(int n, int& columns, int& rows) const;
    void SetLayout() override;
    float PreferredSize(int axis) const override;
    std::uint64_t Signature() const override;
    void Read(const json::Value& value, LoadContext& ctx) override;
};

class ContentSizeFitter : public Component {
    MAROVA_COMPONENT(ContentSizeFitter)
public:
    ~ContentSizeFitter() override;
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
    std::uint64_t Signature() const;
    std::uint64_t lastSignature = 0;
    void OnEnable() override;
    void OnDisable() override;
    void Read(const json::Value& value, LoadContext& ctx) override;
};

class LayoutRebuilder {
public:
    // Lays out rect and everything under it now: fitters, then groups, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every group and fitter of the world whose inputs changed since their last layout.
    static void RebuildChanged(World& world);
};

}  // namespace engine
