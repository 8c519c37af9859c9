/*
 * Works out the pixel size afresh on each call: Query takes the Screen's size, lets an installed
 * provider overwrite it, then raises both sides to at least 1.
 */
#include "engine/camera/ScreenSize.h"

#include <algorithm>

#include "engine/ui/Screen.h"

namespace engine {

namespace {
// The size itself lives in Screen, so cameras and canvases never disagree.
struct State {
    std::function<void(int&, int&)> provider;
};
State& S() {
    static State s;
    return s;
}
void Query(int& w, int& h) {
    w = Screen::Width();
    h = Screen::Height();
    // The provider gets the Screen's size by reference, so a side it leaves untouched keeps that
    // value.
    if (S().provider) S().provider(w, h);
    w = std::max(w, 1);
    h = std::max(h, 1);
}
}  // namespace

int ScreenSize::Width() {
    int w, h;
    Query(w, h);
    return w;
}
int ScreenSize::Height() {
    int w, h;
    Query(w, h);
    return h;
}
void ScreenSize::Set(int width, int height) { Screen::SetSize(width, height); }
void ScreenSize::SetProvider(std::function<void(int&, int&)> provider) { S().provider = std::move(provider); }

}  // namespace engine
