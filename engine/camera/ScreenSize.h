#pragma once
// The pixel size cameras render to: the Screen's size (default 1280x720), unless a provider
// redirects it.
#include <functional>

namespace engine {

class ScreenSize {
public:
    static int Width();
    static int Height();
    // Fixed size (used when no provider is set).
    static void Set(int width, int height);
    // Redirects the size to another source (an empty function goes back to the fixed size).
    static void SetProvider(std::function<void(int& width, int& height)> provider);
};

}  // namespace engine
