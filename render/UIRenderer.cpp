/*
 * Turns the frame's UI draw list into one vertex stream and a list of batches, then uploads the
 * stream once and issues one draw call per non-empty batch. For each item a Frame maps local
 * coordinates onto the item's corners, and the image and text paths cut the graphic into quads or
 * triangles in those local coordinates. Begin must choose the batch before geometry is added,
 * since the geometry helpers count their vertices into the last one. Depth testing is off, so list
 * order alone decides what covers what.
 */
#include "render/UIRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/GL.h"
#include "render/TextureCache.h"

namespace render {

namespace {
// The body has no #version line because the program's Build takes bare bodies for both GL
// flavours. The three locations must match the attribute pointers set in Init.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 1.0);
}
)";
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
constexpr float kTwoPi = 6.283185307179586f;

// Where a ray from c along angle a leaves the rectangle.
engine::Vector2 RayToRect(engine::Vector2 c, float a, const engine::Rect& r) {
    // Each side the ray heads towards gives a distance t, and the smallest is where it leaves.
    // From (50, 50) in a 100 by 100 square at angle 0 only the right side counts, so t is 50 and
    // the result (100, 50). Near-zero components are left out to avoid huge or undefined
    // quotients.
    engine::Vector2 d(std::cos(a), std::sin(a));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    // A centre on the border with the ray pointing outwards gives t = 0 and stays where it is.
    return c + d * std::max(0.0f, t);
}
}  // namespace

UIRenderer::~UIRenderer() {
    if (!GLLoaded()) return;
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteVertexArrays(1, &vao_);
}

bool UIRenderer::Init(bool gles, TextureCache& textures, std::string& error) {
    textures_ = &textures;
    // A failed build returns before any buffer exists, with the reason left in error.
    if (!program_.Build("ui", kVertex, kFragment, gles, error)) return false;
    // The sampler can only be set while the program is in use; unit 0 is the one Draw activates.
    program_.Use();
    program_.SetSampler("uTex", 0);
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.EnableVertexAttribArray(0);
    // The offsets follow Vertex: three position floats at 0, two texture floats at 12, four colour
    // bytes at 20. Each pointer call also records the bound buffer in the vertex array, so both
    // must be bound here. GL_TRUE on the colour maps 0..255 to 0..1 for the shader.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(20));
    gl.BindVertexArray(0);
    items_.reserve(512);
    vertices_.reserve(16384);
    batches_.reserve(256);
    return true;
}

// Continues the last batch when texture, space and clipping all match, otherwise opens a new one
// starting at the current end of the vertices. Only neighbours are merged, because joining batches
// further apart would change the drawing order.
void UIRenderer::Begin(unsigned texture, const engine::UIDrawItem& item) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        // The clip rectangles matter only when both sides are clipped.
        bool sameClip = b.clipped == item.clipped &&
                        (!b.clipped || (b.clip.x == item.clipRect.x && b.clip.y == item.clipRect.y &&
                                        b.clip.width == item.clipRect.width && b.clip.height == item.clipRect.height));
        if (b.texture == texture && b.worldSpace == item.worldSpace && sameClip) return;
        // A batch that received no vertices, for instance because its quads were empty, is
        // overwritten instead of kept.
        if (b.count == 0) {
            b = {texture, item.worldSpace, item.clipped, item.clipRect, vertices_.size(), 0};
            return;
        }
    }
    batches_.push_back({texture, item.worldSpace, item.clipped, item.clipRect, vertices_.size(), 0});
}

void UIRenderer::Quad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      engine::Color c) {
    // Empty or inverted rectangles add nothing; the sliced image relies on this for borders of
    // zero width.
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
    auto v = [&](float x, float y, float u, float w) {
        engine::Vector3 p = f.At(x, y);
        vertices_.push_back({p.x, p.y, p.z, u, w, r, g, b, a});
    };
    // Two triangles share the diagonal from (x0, y0) to (x1, y1). There is no index buffer, so
    // those two corners are stored twice.
    v(x0, y0, u0, v0);
    v(x0, y1, u0, v1);
    v(x1, y1, u1, v1);
    v(x0, y0, u0, v0);
    v(x1, y1, u1, v1);
    v(x1, y0, u1, v0);
    batches_.back().count += 6;
}

// Texture coordinates come from each point's relative position in area, so a partial fan shows the
// part of the image it covers. A point halfway across gets uv.x plus half of uv.width. The lower
// bound on the size prevents division by zero.
void UIRenderer::Tri(const Frame& f, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Rect& uv,
                     const engine::Rect& area, engine::Color col) {
    const std::uint8_t r = Byte(col.r), g = Byte(col.g), bl = Byte(col.b), al = Byte(col.a);
    auto v = [&](engine::Vector2 q) {
        engine::Vector3 p = f.At(q.x, q.y);
        float u = uv.x + (q.x - area.x) / std::max(area.width, 1e-6f) * uv.width;
        float w = uv.y + (q.y - area.y) / std::max(area.height, 1e-6f) * uv.height;
        vertices_.push_back({p.x, p.y, p.z, u, w, r, g, bl, al});
    };
    v(a);
    v(b);
    v(c);
    batches_.back().count += 3;
}

void UIRenderer::Draw(engine::World& world, int dw, int dh) {
    engine::UIDrawList::Collect(world, items_);
    vertices_.clear();
    batches_.clear();
    for (const engine::UIDrawItem& item : items_) {
        engine::Graphic* g = item.graphic;
        if (item.clipped && (item.clipRect.width <= 0 || item.clipRect.height <= 0)) continue;
        // A mask set to hide its graphic is not painted itself; clipping arrives separately
        // through each item's clipRect.
        if (auto* mask = g->GetComponent<engine::Mask>(); mask && mask->Enabled() && !mask->showMaskGraphic) continue;
        engine::RectTransform* rt = g->GetRectTransform();
        if (!rt) continue;
        Frame f;
        f.local = rt->GetRect();
        // Corner 0 is the local rectangle's origin, corner 3 lies along its x axis and corner 1
        // along y. A rectangle 200 units wide that spans 400 pixels gets an ax of length 2. A zero
        // size gives a zero axis instead of a division by zero.
        f.origin = item.corners[0];
        f.ax = f.local.width != 0 ? (item.corners[3] - item.corners[0]) / f.local.width : engine::Vector3(0);
        f.ay = f.local.height != 0 ? (item.corners[1] - item.corners[0]) / f.local.height : engine::Vector3(0);
        if (auto* image = dynamic_cast<engine::Image*>(g)) {
            DrawImage(item, *image, f);
        } else if (auto* text = dynamic_cast<engine::Text*>(g)) {
            DrawText(item, *text, f);
        }
    }
    // With nothing to draw, no GL state is touched.
    if (vertices_.empty()) return;

    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    // The buffer never shrinks and at least doubles when it grows, so a slowly growing UI does not
    // reallocate every frame. BufferData only reserves the space; the vertices follow below.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    gl.Viewport(0, 0, dw, dh);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.Enable(GL_BLEND);
    // Alpha uses GL_ONE as its source factor so that coverage adds up properly. Alpha 0.5 over an
    // opaque pixel gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75 and leave
    // the target partly transparent.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    gl.ActiveTexture(GL_TEXTURE0);
    const float sw = static_cast<float>(engine::Screen::Width()), sh = static_cast<float>(engine::Screen::Height());
    const engine::Matrix4x4 screen = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);
    // Without a main camera, world-space items fall back to the screen projection.
    engine::Matrix4x4 worldProj = screen;
    if (engine::Camera* cam = engine::Camera::Main()) worldProj = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    const int projLoc = program_.Uniform("uProj");
    // Clip rectangles are in Screen units while the scissor box is in drawable pixels. A drawable
    // 1600 wide with a Screen width of 800 gives kx = 2.
    const float kx = static_cast<float>(dw) / std::max(sw, 1.0f), ky = static_cast<float>(dh) / std::max(sh, 1.0f);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        gl.UniformMatrix4fv(projLoc, 1, GL_FALSE, b.worldSpace ? &worldProj[0][0] : &screen[0][0]);
        if (b.clipped) {
            gl.Enable(GL_SCISSOR_TEST);
            gl.Scissor(static_cast<int>(std::floor(b.clip.x * kx)), static_cast<int>(std::floor(b.clip.y * ky)),
                       static_cast<int>(std::ceil(b.clip.width * kx)), static_cast<int>(std::ceil(b.clip.height * ky)));
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
        gl.BindTexture(GL_TEXTURE_2D, b.texture);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    // Scissor and depth mask also limit glClear, so leaving them set would spoil the next frame's
    // clear of colour and depth.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

void UIRenderer::DrawImage(const engine::UIDrawItem& item, engine::Image& image, const Frame& f) {
    engine::Color c = image.color;
    c.a *= item.alpha;
    if (c.a <= 0) return;
    const auto& sprite = image.GetSprite();
    // Without a sprite the white texture leaves the vertex colour unchanged, so plain and textured
    // images share one shader.
    const GpuTexture& tex = sprite ? textures_->Get(sprite->texture) : textures_->White();
    engine::Rect uv{0, 0, 1, 1};
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && tex.id != textures_->White().id)
        uv = {sprite->rect.x / tex.width, sprite->rect.y / tex.height, sprite->rect.width / tex.width,
              sprite->rect.height / tex.height};
    // A region of a larger texture keeps half a texel inside, so filtering never reads its neighbours.
    if (uv.width < 1 || uv.height < 1) {
        // For a 32-texel region of a 256-texel texture the inset is 0.5 / 256 on each side,
        // leaving 31 texels between the outer sample points.
        const float hx = uv.width < 1 ? 0.5f / tex.width : 0, hy = uv.height < 1 ? 0.5f / tex.height : 0;
        uv = {uv.x + hx, uv.y + hy, uv.width - 2 * hx, uv.height - 2 * hy};
    }
    Begin(tex.id, item);
    engine::Rect d = image.DrawingRect();
    const float x0 = d.x, y0 = d.y, x1 = d.x + d.width, y1 = d.y + d.height;
    using T = engine::Image::Type;
    if (image.type == T::Sliced && sprite && sprite->HasBorder()) {
        // Border widths in the rectangle's units, shrunk together when the rectangle is too small.
        float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
        // At 100 pixels per unit a border texel is one local unit; at 200, a 12-texel border is 6
        // units wide.
        float k = 100.0f / ppu;
        engine::Vector4 b = sprite->border * k;
        // Left and right borders of 30 each in a rectangle 40 wide are scaled by 40 / 60 to 20
        // each, leaving no width for the middle column.
        float sx = b.x + b.z > d.width && b.x + b.z > 0 ? d.width / (b.x + b.z) : 1;
        float sy = b.y + b.w > d.height && b.y + b.w > 0 ? d.height / (b.y + b.w) : 1;
        float xs[4] = {x0, x0 + b.x * sx, x1 - b.z * sx, x1};
        float ys[4] = {y0, y0 + b.y * sy, y1 - b.w * sy, y1};
        // The texture cuts use the unscaled border, so a shrunk border still shows all its texels,
        // only smaller.
        float us[4] = {uv.x, uv.x + sprite->border.x / tex.width, uv.x + uv.width - sprite->border.z / tex.width,
                       uv.x + uv.width};
        float vs[4] = {uv.y, uv.y + sprite->border.y / tex.height, uv.y + uv.height - sprite->border.w / tex.height,
                       uv.y + uv.height};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !image.fillCenter) continue;
                Quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c);
            }
        return;
    }
    // A completely filled image is just the whole quad, as is a sliced one without borders.
    if (image.type != T::Filled || image.FillAmount() >= 1) {
        Quad(f, x0, y0, x1, y1, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, c);
        return;
    }
    const float fill = image.FillAmount();
    if (fill <= 0) return;
    using M = engine::Image::FillMethod;
    if (image.fillMethod == M::Horizontal || image.fillMethod == M::Vertical) {
        float a0 = x0, a1 = x1, b0 = y0, b1 = y1;
        float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        // Origin 1 keeps the right or top end fixed, other values the left or bottom end. Position
        // and texture are cut by the same fraction, so the image is revealed instead of squeezed:
        // 0.25 of a 200-unit width draws 50 units with the first quarter of the texture.
        bool fromEnd = image.fillOrigin == 1;
        if (image.fillMethod == M::Horizontal) {
            if (fromEnd) {
                a0 = x1 - d.width * fill;
                u0 = u1 - uv.width * fill;
            } else {
                a1 = x0 + d.width * fill;
                u1 = u0 + uv.width * fill;
            }
        } else {
            if (fromEnd) {
                b0 = y1 - d.height * fill;
                v0 = v1 - uv.height * fill;
            } else {
                b1 = y0 + d.height * fill;
                v1 = v0 + uv.height * fill;
            }
        }
        Quad(f, a0, b0, a1, b1, u0, v0, u1, v1, c);
        return;
    }
    // Radial fills: a fan from the centre (or edge / corner) out to the rectangle's border.
    const float pi = kTwoPi / 2;
    engine::Vector2 centre;
    float start = 0, sweep = 0;
    // Masking keeps the index within the four-entry tables below.
    const int o = image.fillOrigin & 3;
    const engine::Vector2 mid(x0 + d.width / 2, y0 + d.height / 2);
    if (image.fillMethod == M::Radial360) {
        centre = mid;
        sweep = kTwoPi;
        const float starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
        start = starts[o];
    } else if (image.fillMethod == M::Radial180) {
        sweep = pi;
        const engine::Vector2 centres[4] = {{mid.x, y0}, {x0, mid.y}, {mid.x, y1}, {x1, mid.y}};
        const float starts[4] = {pi, pi / 2, 0, -pi / 2};  // clockwise start of each half
        centre = centres[o];
        start = starts[o];
        if (!image.fillClockwise) start -= pi;
    } else {
        sweep = pi / 2;
        const engine::Vector2 centres[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float starts[4] = {pi / 2, 0, -pi / 2, pi};
        centre = centres[o];
        start = starts[o];
        if (!image.fillClockwise) start -= pi / 2;
    }
    // Angles grow counterclockwise from the positive x axis, so a clockwise sweep subtracts.
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    if (!image.fillClockwise && image.fillMethod != M::Radial360) start += sweep;  // ccw runs from the other end
    const float total = sweep * fill;
    // At most the start, four corners and the end are stored, six angles in all.
    float angles[8];
    int n = 0;
    angles[n++] = start;
    const engine::Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    float between[4];
    int m = 0;
    // A triangle spanning a corner would cut it off, so each corner inside the sweep becomes an
    // extra fan point. s is its distance from the start along the sweep, brought into 0 to two pi.
    // Clockwise from the bottom of a square with fill 0.25, the sweep is pi / 2 and the
    // bottom-left corner lies at pi / 4, so two triangles meet there. Corners at either end are
    // dropped as duplicates, and one coinciding with the centre has no direction.
    for (const auto& k : corners) {
        engine::Vector2 v = k - centre;
        if (glm::length(v) < 1e-5f) continue;
        float s = (std::atan2(v.y, v.x) - start) * dir;
        s = std::fmod(s, kTwoPi);
        if (s < 0) s += kTwoPi;
        if (s > 1e-5f && s < total - 1e-5f) between[m++] = s;
    }
    for (int i = 1; i < m; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && between[j] < between[j - 1]; --j) std::swap(between[j], between[j - 1]);
    for (int i = 0; i < m; ++i) angles[n++] = start + dir * between[i];
    angles[n++] = start + dir * total;
    const engine::Rect area{x0, y0, d.width, d.height};
    for (int i = 0; i + 1 < n; ++i)
        Tri(f, centre, RayToRect(centre, angles[i], area), RayToRect(centre, angles[i + 1], area), uv, area, c);
}

void UIRenderer::DrawText(const engine::UIDrawItem& item, engine::Text& text, const Frame& f) {
    const std::shared_ptr<engine::Font>& font = text.GetFont();
    if (!font || text.GetText().empty()) return;
    engine::Color c = text.color;
    c.a *= item.alpha;
    if (c.a <= 0) return;
    // Bake at the size the glyphs cover on screen.
    float scale = item.worldSpace ? 1.0f : glm::length(f.ax);
    // The scale is also a divisor in the bold offset further down, so zero must not get past here.
    if (scale <= 0) return;
    const float fontSize = static_cast<float>(text.FontSize());
    // Size 24 at scale 1.5 is baked at 36 pixels. The clamp bounds the glyph size the atlas is
    // asked for.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 256);
    // The lines are placed once into placed_, which every TextRun call below reads.
    text.GetPlacedLines(lineScratch_, placed_);
    // The effect goes first because later vertices cover earlier ones. Outline is tested as a
    // special case of Shadow and draws four diagonal copies instead of one.
    if (engine::Shadow* effect = text.GetEffect(); effect && effect->Enabled()) {
        engine::Color ec = effect->effectColor;
        if (effect->useGraphicAlpha) ec.a *= c.a;
        engine::Vector2 dist = effect->effectDistance;
        if (dynamic_cast<engine::Outline*>(effect)) {
            const engine::Vector2 offs[4] = {
                {dist.x, dist.y}, {-dist.x, dist.y}, {dist.x, -dist.y}, {-dist.x, -dist.y}};
            for (const auto& o : offs) TextRun(f, *font, text.GetText(), fontSize, pixelSize, o, ec, item);
        } else {
            TextRun(f, *font, text.GetText(), fontSize, pixelSize, dist, ec, item);
        }
    }
    TextRun(f, *font, text.GetText(), fontSize, pixelSize, {0, 0}, c, item);
    // The font has one weight: bold is the same glyphs once more, a pixel to the right.
    if (text.fontStyle == engine::Text::FontStyle::Bold || text.fontStyle == engine::Text::FontStyle::BoldAndItalic)
        TextRun(f, *font, text.GetText(), fontSize, pixelSize, {1.0f / scale, 0}, c, item);
}

void UIRenderer::TextRun(const Frame& f, const engine::Font& font, const std::string& s, float fontSize, int pixelSize,
                         engine::Vector2 offset, engine::Color c, const engine::UIDrawItem& item) {
    // Converts baked pixels back to local units: size 24 baked at 36 gives 2/3, so glyphs keep
    // their layout size whatever resolution they were baked at.
    const float k = fontSize / static_cast<float>(pixelSize);  // local units per baked pixel
    const std::string_view all(s);
    for (const engine::Text::PlacedLine& line : placed_) {
        float pen = line.baseline.x + offset.x;
        const float base = line.baseline.y + offset.y;
        size_t i = line.begin;
        while (i < line.end && i < all.size()) {
            // This call also moves i past the character, which may take several bytes; the loop
            // has no other increment.
            std::uint32_t cp = engine::Font::NextCodepoint(all, i);
            if (cp == '\n' || cp == '\r') continue;
            const GlyphAtlas::Glyph& g = atlas_.Get(font, cp, pixelSize);
            // A negative page means there is nothing to draw, but the pen still advances below.
            if (g.page >= 0) {
                // Glyphs may lie on different atlas pages, so the batch is checked for each one;
                // on the same page it simply continues.
                Begin(atlas_.PageTexture(g.page), item);
                float gx = pen + static_cast<float>(g.xOffset) * k;
                // yOffset counts downwards from the baseline, so a glyph rising above it has a
                // negative one.
                float top = base - static_cast<float>(g.yOffset) * k;
                Quad(f, gx, top - static_cast<float>(g.height) * k, gx + static_cast<float>(g.width) * k, top, g.u0,
                     g.v0, g.u1, g.v1, c);
            }
            // The advance uses the exact font size, not the rounded baked size, so rounding does
            // not add up along the line.
            pen += font.Advance(cp, fontSize);
        }
    }
}

}  // namespace render
