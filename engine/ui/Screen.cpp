/*
 * Keeps one screen size and density for the whole process, with a counter that lets readers detect
 * a resize cheaply.
 */
#include "engine/ui/Screen.h"

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 96.0f;
unsigned g_version = 1;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }
unsigned Screen::Version() { return g_version; }

void Screen::SetSize(int width, int height) {
    // Sizes below 1 become 1 before the comparison, so repeating a zero size does not bump the
    // version again.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (width == g_width && height == g_height) return;
    g_width = width;
    g_height = height;
    ++g_version;
}

void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 96.0f; }

}  // namespace engine
