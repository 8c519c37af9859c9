#pragma once
// The game's screen-effect shaders, written here as full-screen bodies (see PostShaders.h) and
// registered under the names the effects' passes look for: "PostEffect/ZoomBlur" and
// "PostEffect/MMVignette". The renderer adds them when it starts.
namespace render {

void AddEffectShaders();

}  // namespace render
