#pragma once
// Named full-screen shaders that render passes find through the shader registry (for example
// "PostEffect/Name"). A body is GLSL without a #version line; it gets `in vec2 uv;`,
// `uniform sampler2D _MainTex;`, `uniform vec4 _MainTex_TexelSize;` (1/w, 1/h, w, h) and
// `out vec4 fragColor;` declared, and sets the material's properties as uniforms of the same names
// (floats as float, ints as int, vectors and colours as vec4).
// Shaders added before the renderer starts are compiled and registered when it does; later ones at once.
#include <string>
#include <utility>
#include <vector>

namespace render {

void AddPostShader(const std::string& name, const std::string& fragmentBody);
const std::vector<std::pair<std::string, std::string>>& PostShaderSources();

}  // namespace render
