/*
 * Turns sprite names or inline template data into shared sprites and works out where an image
 * draws them. Names go through one process-wide resolver, which has to be set before templates are
 * read if it is to supply their sprites. Read fills in the sprite and settings; DrawingRect and
 * SetNativeSize later combine the sprite's pixel size with the RectTransform.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Sprite::Resolver& GlobalResolver() {
    static Sprite::Resolver r;
    return r;
}
}  // namespace

void Sprite::SetResolver(Resolver r) { GlobalResolver() = std::move(r); }

// An empty name gives null. With no resolver set, the text serves as both name and texture path.
std::shared_ptr<const Sprite> Sprite::Resolve(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (auto& r = GlobalResolver()) return r(nameOrPath);
    auto s = std::make_shared<Sprite>();
    s->name = nameOrPath;
    s->texture = nameOrPath;
    return s;
}

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

float Image::PreferredSize(int axis) const {
    if (!sprite_) return 0;
    // A pixelsPerUnit of zero or less counts as 100. A 64-pixel side at 200 pixels per unit gives
    // 64 * 0.5 = 32.
    float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
    return sprite_->PixelSize()[axis] * (100.0f / ppu);
}

Rect Image::DrawingRect() const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    if (!preserveAspect || !sprite_ || (type != Type::Simple && type != Type::Filled)) return r;
    Vector2 px = sprite_->PixelSize();
    if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = px.x / px.y, rectRatio = r.width / r.height;
    Vector2 pivot = rt->Pivot();
    // The side that limits the sprite is kept and the other shrinks. A 2:1 sprite in a 100 x 100
    // rectangle gets height 50, and a pivot of 0.5 moves y by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!sprite_ || !rt) return;
    // The anchors must meet in one point first, so that the size delta is the whole size and not
    // an addition to the anchored span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({PreferredSize(0), PreferredSize(1)});
}

void Image::Read(const json::Value& v, LoadContext& ctx) {
    Graphic::Read(v, ctx);
    if (auto* s = json::Member(v, "sprite")) {
        if (s->IsString()) {
            sprite_ = Sprite::Resolve(s->GetString());
        } else if (s->IsObject()) {
            auto sp = std::make_shared<Sprite>();
            sp->name = json::GetString(*s, "name");
            sp->texture = json::GetString(*s, "texture");
            Vector4 r = json::GetVec4(*s, "rect", Vector4(0));
            sp->rect = {r.x, r.y, r.z, r.w};
            sp->pivot = json::GetVec2(*s, "pivot", sp->pivot);
            sp->border = json::GetVec4(*s, "border", sp->border);
            sp->pixelsPerUnit = json::GetFloat(*s, "pixelsPerUnit", sp->pixelsPerUnit);
            sprite_ = std::move(sp);
        }
    }
    // Both name tables follow the order of their enums, because the index found is cast straight
    // to the enum value.
    static const char* kTypes[] = {"Simple", "Sliced", "Tiled", "Filled"};
    static const char* kMethods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    std::string t = json::GetString(v, "imageType");
    for (int i = 0; i < 4; ++i)
        if (t == kTypes[i]) type = static_cast<Type>(i);
    std::string m = json::GetString(v, "fillMethod");
    for (int i = 0; i < 5; ++i)
        if (m == kMethods[i]) fillMethod = static_cast<FillMethod>(i);
    // An unknown name leaves type as it was, so a mismatch here means that no table entry fitted.
    if (!t.empty() && t != kTypes[static_cast<int>(type)])
        Log::Error(ctx.SourceName() + ": Image imageType '" + t + "' is not Simple, Sliced, Tiled or Filled");
    fillOrigin = json::GetInt(v, "fillOrigin", fillOrigin);
    fillClockwise = json::GetBool(v, "fillClockwise", fillClockwise);
    fillCenter = json::GetBool(v, "fillCenter", fillCenter);
    preserveAspect = json::GetBool(v, "preserveAspect", preserveAspect);
    SetFillAmount(json::GetFloat(v, "fillAmount", fillAmount_));
}

}  // namespace engine
