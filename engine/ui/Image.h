#pragma once
// Sprite (a region of a texture) and Image (a graphic that shows one: whole, nine-sliced, or
// partly filled for bars and radial timers).
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string texture;          // asset path of the texture
    Rect rect;                    // pixels inside the texture
    Vector2 pivot{0.5f, 0.5f};    // fraction of rect
    Vector4 border{0, 0, 0, 0};   // slicing insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 100;
    Vector2 PixelSize() const { return {rect.width, rect.height}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // Turns a sprite name or path (as written in templates) into a sprite. The resource layer sets
    // it; without one, a sprite that only knows its texture path is made.
    using Resolver = std::function<std::shared_ptr<const Sprite>(const std::string& nameOrPath)>;
    static void SetResolver(Resolver r);
    static std::shared_ptr<const Sprite> Resolve(const std::string& nameOrPath);
};

class Image : public Graphic, public ILayoutElement {
    MAROVA_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0, Right 1,
    // Top 2, Left 3.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    // Sizes the rectangle to the sprite's pixels (scaled by its pixels-per-unit against 100).
    void SetNativeSize();
    // Where the sprite is drawn in the rectangle's local space: the whole rectangle, or with
    // preserveAspect (Simple and Filled) the largest part of it with the sprite's shape,
    // placed by the pivot.
    Rect DrawingRect() const;

    float PreferredSize(int axis) const override;
    void Read(const json::Value& value, LoadContext& ctx) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

// Clips its children (raycasts, and drawing in the back end) to this object's graphic rectangle.
class Mask : public Component {
    MAROVA_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    void Read(const json::Value& v, LoadContext&) override { showMaskGraphic = json::GetBool(v, "showMaskGraphic", true); }
};

// Clips its children to this object's rectangle, without needing a graphic.
class RectMask2D : public Component {
    MAROVA_COMPONENT(RectMask2D)
};

}  // namespace engine
