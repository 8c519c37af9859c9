/*
 * Builds tweens from a getter and setter pair per UI value, and returns an empty Tween for a null
 * component.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine::Tweens {

Tween Fade(CanvasGroup* group, float alpha, float duration) {
    if (!group) return {};
    // The lambdas hold a raw pointer, so the group must outlive their calls; passing it as the
    // last argument ties the tween to it.
    return To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration, group);
}

Tween FillAmount(Image* image, float fill, float duration) {
    if (!image) return {};
    return To([image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); }, fill, duration,
              image);
}

Tween SliderValue(Slider* slider, float value, float duration) {
    if (!slider) return {};
    return To([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, value, duration,
              slider);
}

}  // namespace engine::Tweens
