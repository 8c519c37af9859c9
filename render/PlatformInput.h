#pragma once
// SDL input devices onto the engine's input paths: keys by physical position ("<Keyboard>/w",
// "<Keyboard>/upArrow", "<Keyboard>/space", ...), game controllers ("<Gamepad>/leftStick",
// "<Gamepad>/rightStick", "<Gamepad>/buttonSouth", "<Gamepad>/start", ...), and the mouse and fingers
// as pointer events of the UI event system, in screen pixels with the origin at the bottom-left.
// Window coordinates are scaled to the engine's screen size, which follows the drawable size (so
// high-DPI windows hit the same pixels they draw).
#include <string>
#include <vector>

union SDL_Event;

namespace render {

class Window;

class PlatformInput {
public:
    PlatformInput();
    ~PlatformInput();
    // One platform event (the window passes every event it pumps).
    void HandleEvent(const SDL_Event& e, const Window& window);
    // A lost focus lets go of every key and pointer.
    void ReleaseAll();
    // The key's control path (empty when the key has no name here).
    static std::string KeyPath(int sdlScancode);
    // The player asked for a screenshot (F12) since the last call.
    bool TakeScreenshotRequest();

private:
    int FingerSlot(long long fingerId, bool create);
    std::vector<void*> controllers_;  // SDL_GameController
    std::vector<long long> fingers_;  // SDL finger id per pointer slot (-1 free)
    bool screenshot_ = false;
};

}  // namespace render
