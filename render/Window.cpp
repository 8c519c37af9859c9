/*
 * Owns the SDL window and its GL context, feeds events to the input handler and reads finished
 * frames back. Open tries context kinds in turn and keeps the first that works, then loads the GL
 * functions, which the frame and pixel methods depend on. Event handling keeps the sizes and the
 * focus, minimized and background flags current, and the other methods work from those stored
 * values.
 */
#include "render/Window.h"

#include "render/GL.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "engine/ui/Screen.h"
#include "render/PlatformInput.h"
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

Window::~Window() { Close(); }

bool Window::Open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Desktop GL 3.3 core first (it holds the ES 3.0 function set), then ES 3.0.
    struct Attempt {
        int profile, major, minor;
        bool gles;
    } attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    // MAROVA_GLES=1 tries ES 3.0 first (to check the ES path on a desktop).
    if (const char* es = SDL_getenv("MAROVA_GLES"); es && es[0] == '1') std::swap(attempts[0], attempts[1]);
    // The GL attributes must be set before the window is created, so each attempt makes a new
    // window and destroys it if no context follows.
    for (const auto& a : attempts) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags);
        if (!w) continue;
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (!ctx) {
            SDL_DestroyWindow(w);
            continue;
        }
        window_ = w;
        context_ = ctx;
        gles_ = a.gles;
        break;
    }
    if (!window_) {
        error = std::string("no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    // Creating the context also made it current, which loading the functions requires. On failure
    // Close undoes both.
    if (!LoadGL(error)) {
        Close();
        return false;
    }
    // Vsync when offered; the loop caps the frame rate otherwise.
    vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    UpdateSizes();
    return true;
}

// The two sizes differ on high-density displays, where a 1280 by 720 window may have a 2560 by
// 1440 drawable. A zero size leaves Screen at its last usable value.
void Window::UpdateSizes() {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &drawableW_, &drawableH_);
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &windowW_, &windowH_);
    // The engine's screen is the drawable: UI and cameras work in the pixels that are drawn.
    if (drawableW_ > 0 && drawableH_ > 0) engine::Screen::SetSize(drawableW_, drawableH_);
}

// Reading the request clears it, so several background events between two calls are reported once.
bool Window::TakeBackgroundRequest() {
    bool r = background_;
    background_ = false;
    return r;
}

void Window::Close() {
    // The context goes before the window it was created for. Clearing both pointers lets the
    // destructor call this again after an explicit Close or a failed Open.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = nullptr;
    window_ = nullptr;
}

// Empties the whole queue even after a quit event, and only then reports false.
bool Window::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                background_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING: background_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    background_ = true;
                    // Key releases go to another window once focus is lost, so held keys would
                    // otherwise stay down.
                    if (input_) input_->ReleaseAll();
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) minimized_ = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    ToggleFullscreen();
                break;
            default: break;
        }
        // Input comes after the window's own handling, so on a resize it already sees the new
        // sizes.
        if (input_) input_->HandleEvent(e, *this);
    }
    return open;
}

void Window::WaitWhileMinimized() {
    while (minimized_) {
        SDL_Event e;
        // Blocks without using the processor until something happens, then puts the event back so
        // that PumpEvents handles it like any other.
        if (!SDL_WaitEvent(&e)) return;
        SDL_PushEvent(&e);
        if (!PumpEvents()) {
            SDL_Event q;
            // PumpEvents has already consumed the quit event. A new one is queued so that the
            // caller's next PumpEvents also returns false.
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
            return;
        }
    }
}

void Window::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    // The desktop variant covers the screen without changing the display mode.
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::BeginFrame(float r, float g, float b) {
    gl.Viewport(0, 0, drawableW_, drawableH_);
    gl.ClearColor(r, g, b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Fills px with tightly packed RGBA rows, bottom row first. It reads the back buffer, whose
// contents are undefined after a swap, so call it before Present.
bool Window::ReadPixels(std::vector<unsigned char>& px) const {
    if (drawableW_ <= 0 || drawableH_ <= 0) return false;
    px.resize(static_cast<size_t>(drawableW_) * drawableH_ * 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return true;
}

bool Window::SaveScreenshot(const std::string& file, std::string& error) const {
    int w = drawableW_, h = drawableH_;
    if (w <= 0 || h <= 0) {
        error = "the window has no drawable area";
        return false;
    }
    // Widening before the multiplication keeps the byte count from overflowing int.
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows run bottom-up; PNG rows top-down.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    // Swaps each row with its mirror image through row. With five rows, 0 and 4 change places,
    // then 1 and 3, and the middle one stays.
    for (int y = 0; y < h / 2; ++y) {
        unsigned char* a = px.data() + static_cast<size_t>(y) * w * 4;
        unsigned char* b = px.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    if (!stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4)) {
        error = file + ": cannot write the screenshot";
        return false;
    }
    return true;
}

bool Window::IsRealWindow() const {
    // The driver name is null before video is initialised, which counts as no real window; the two
    // named drivers show nothing on a screen.
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, "offscreen") != 0 && std::strcmp(d, "dummy") != 0;
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace render
