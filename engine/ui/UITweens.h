#pragma once
// Tweens of UI values: a canvas group's alpha and an image's fill amount. The component is the
// tween's target, so killing its tweens (or destroying it) stops them.
#include "engine/tween/Tweens.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;

namespace Tweens {
Tween Fade(CanvasGroup* group, float alpha, float duration);
Tween FillAmount(Image* image, float fill, float duration);
Tween SliderValue(Slider* slider, float value, float duration);
}  // namespace Tweens
}  // namespace engine
