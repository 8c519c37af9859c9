#include "render/EffectShaders.h"

#include "render/PostShaders.h"

namespace render {

namespace {
// Radial blur towards a focus point: _FocusScreenPosition is an offset from the screen centre in
// pixels of a screen _ReferenceResolutionX wide; _FocusDetail samples along the ray, reaching
// _FocusPower percent of the way to the focus.
const char* kZoomBlur = R"(
uniform float _FocusPower;
uniform int _FocusDetail;
uniform vec4 _FocusScreenPosition;
uniform int _ReferenceResolutionX;
void main() {
    vec2 size = _MainTex_TexelSize.zw;
    float toScreen = size.x / float(max(_ReferenceResolutionX, 1));
    vec2 focusUv = (size * 0.5 + _FocusScreenPosition.xy * toScreen) / size;
    vec2 ray = (uv - focusUv) * (_FocusPower * 0.01);
    int samples = clamp(_FocusDetail, 1, 32);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 32; ++i) {
        if (i >= samples) break;
        sum += texture(_MainTex, uv - ray * (float(i) / float(samples)));
    }
    fragColor = sum / float(samples);
}
)";

// Edges towards _Color by its alpha: the falloff is uv.x*uv.y*(1-uv.x)*(1-uv.y) scaled by
// _Intensity and raised to _Smoothness (0 keeps the whole screen clear).
const char* kVignette = R"(
uniform float _Intensity;
uniform float _Smoothness;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, uv);
    vec2 q = uv * (1.0 - uv.yx);
    float clear = clamp(pow(max(q.x * q.y * _Intensity, 1e-6), _Smoothness), 0.0, 1.0);
    fragColor = vec4(mix(c.rgb, _Color.rgb, (1.0 - clear) * _Color.a), c.a);
}
)";
}  // namespace

void AddEffectShaders() {
    AddPostShader("PostEffect/ZoomBlur", kZoomBlur);
    AddPostShader("PostEffect/MMVignette", kVignette);
}

}  // namespace render
