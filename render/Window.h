#pragma once
// The game window: SDL2 with an OpenGL context (desktop GL 3.3 core, or ES 3.0 where only that exists).
#include <string>
#include <vector>

namespace render {

class PlatformInput;

struct WindowConfig {
    int width = 1280;
    int height = 720;
    std::string title = "Marova";
    bool vsync = true;
};

enum class WindowEvent { None, Quit, FocusLost, FocusGained, Background };

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Open(const WindowConfig& config, std::string& error);
    void Close();
    // Handles pending platform events; returns false once the player closed the window.
    bool PumpEvents();
    // Every pumped event also goes to input (null: none).
    void SetInput(PlatformInput* input) { input_ = input; }
    // The app went to the background, lost focus or is closing since the last call: time to save.
    bool TakeBackgroundRequest();
    bool Focused() const { return focused_; }
    bool Minimized() const { return minimized_; }
    // Blocks until the next event while minimised, so a hidden game costs nothing.
    void WaitWhileMinimized();
    void BeginFrame(float r, float g, float b);
    void Present();
    int DrawableWidth() const { return drawableW_; }
    int DrawableHeight() const { return drawableH_; }
    // In window coordinates (points), which pointer events use.
    int WindowWidth() const { return windowW_; }
    int WindowHeight() const { return windowH_; }
    bool IsGles() const { return gles_; }
    // Swaps wait for the display; otherwise the loop caps its own rate.
    bool Vsync() const { return vsync_; }
    void ToggleFullscreen();
    // Writes the back buffer as PNG (call after drawing, before Present).
    bool SaveScreenshot(const std::string& file, std::string& error) const;
    // The back buffer's pixels, RGBA rows bottom-up (call after drawing, before Present).
    bool ReadPixels(std::vector<unsigned char>& rgba) const;
    // True for a real window (not the offscreen or dummy video driver): only then does focus pause the game.
    bool IsRealWindow() const;

private:
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool focused_ = true;
    bool minimized_ = false;
    bool gles_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    int drawableW_ = 0, drawableH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    PlatformInput* input_ = nullptr;
    bool background_ = false;
    void UpdateSizes();
};

}  // namespace render
