// SDL2 + OpenGL back end: window, drawing of the scene graph and the UI, input devices, audio.
namespace render {
const char* BackendName() { return "sdl2-gl"; }
}  // namespace render
