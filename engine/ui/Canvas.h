#pragma once
// Canvas: the root of a UI tree (or a nested batch with its own sorting order). A screen-space
// canvas sizes its own RectTransform to the screen divided by its scale factor and scales its
// Transform by that factor, so everything under it has world positions in screen pixels.
// The scale factor can follow a reference resolution (forms authored at 1080x1920 or 1280x720),
// matching width or height as a canvas scaler does: scale = 2^lerp(log2(w/refW), log2(h/refH), match).
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class Camera;
class World;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
    MAROVA_COMPONENT(Canvas)
public:
    ~Canvas() override;

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    // Kept as data for camera canvases; the overlay path is used for them until the camera
    // projection is wired in.
    Camera* worldCamera = nullptr;
    float planeDistance = 100;

    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // A root canvas always sorts by its own order; a nested one only with overrideSorting.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The order this canvas draws with: its own, or the parent canvas's when it does not override.
    int EffectiveSortingOrder() const;

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode m) { scaleMode_ = m; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    // Used as is in ConstantPixelSize mode.
    void SetScaleFactor(float s) { constantScale_ = s > 0 ? s : 1; }
    // Canvas units to screen pixels (the root canvas's factor for nested canvases).
    float ScaleFactor() const;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    Canvas* ParentCanvas() const;
    // A root screen-space canvas lays out its own rectangle from the screen.
    bool DrivesOwnRect() const;
    // Order of registration, used to break ties between canvases of equal sorting order.
    unsigned Sequence() const { return sequence_; }

    // Enabled canvases of a world in registration order.
    static void GetActiveCanvases(const World& world, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    friend class RectTransform;
    void DriveRootRect(RectTransform* rt);
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{1280, 720};
    float match_ = 0;
    float constantScale_ = 1;
    unsigned sequence_ = 0;
};

// Named in content next to a Canvas: hands its scaling settings to the canvas.
class CanvasScaler : public Component {
    MAROVA_COMPONENT(CanvasScaler)
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;
    void Apply();
    void Awake() override { Apply(); }
    void Read(const json::Value& value, LoadContext& ctx) override;
};

// Named in content on canvases that take pointer input. Every screen-space canvas takes raycasts
// here, so it only carries the flag below as data.
class GraphicRaycaster : public Component {
    MAROVA_COMPONENT(GraphicRaycaster)
public:
    bool ignoreReversedGraphics = true;
    void Read(const json::Value& v, LoadContext&) override {
        ignoreReversedGraphics = json::GetBool(v, "ignoreReversedGraphics", ignoreReversedGraphics);
    }
};

}  // namespace engine
