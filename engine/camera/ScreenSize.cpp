#include "engine/camera/ScreenSize.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    int width = 1280, height = 720;
    std::function<void(int&, int&)> provider;
};
State& S() {
    static State s;
    return s;
}
void Query(int& w, int& h) {
    w = S().width;
    h = S().height;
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
void ScreenSize::Set(int width, int height) {
    S().width = width;
    S().height = height;
}
void ScreenSize::SetProvider(std::function<void(int&, int&)> provider) { S().provider = std::move(provider); }

}  // namespace engine
