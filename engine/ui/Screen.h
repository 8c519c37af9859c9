#pragma once
// Size of the game's screen (or window) in pixels. The runner and the window back end set it; UI
// canvases and screen-point conversions read it. Screen coordinates have their origin at the
// bottom-left corner with y up.
namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Bumps whenever the size changes, so canvases know to re-scale.
    static unsigned Version();
};

}  // namespace engine
